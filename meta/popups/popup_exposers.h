#pragma once
/// The scene parts that popup views share: each is filled by the scene and
/// read by the popup controllers, which never create them.

#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/particles.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Popups {

/// The popups' buttons: the IButton over a scene button.
using PopupButton = Common::Component::Runtime::ButtonWrapper;

class EmptyPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::GameObject> Root;
};

/// A popup's back button and tap-to-continue area, and their timelines.
class PopupWithBackButtonExposer : public EmptyPopupExposer {
 public:
  int TimeBeforeBackAppearInMilliseconds = 1000;
  engine::scene::Ref<PopupButton> BackButton;
  engine::scene::Ref<engine::scene::PlayableDirector> BackButtonAppearTimeline;
  engine::scene::Ref<engine::scene::PlayableDirector> BackButtonDisappearTimeline;
  engine::scene::Ref<engine::scene::Button> TapToContinueButton;
  engine::scene::Ref<engine::scene::Text> TapToContinueText;
  engine::scene::Ref<engine::scene::PlayableDirector> TapToContinueAppearTimeline;
  engine::scene::Ref<engine::scene::PlayableDirector> TapToContinueDisappearTimeline;
};

class BannerPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> BackButtonExposer;  // its back controls
  engine::scene::Ref<PopupButton> Button;
  engine::scene::Ref<engine::scene::PlayableDirector> ButtonBumpTimeline;
  bool UseBump = false;
  engine::scene::Ref<engine::scene::GameObject> IconBackgroundAndParticleSystemRoot;
  engine::scene::Ref<engine::scene::ParticleSystem> ParticleSystem;
};

/// A feature's presentation: a title, an unlock line, three sections, a
/// more-info button (its address is a localised text) and a close button.
class PresentationPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Text> TitleText;
  engine::scene::Ref<engine::scene::Text> UnlockText;
  engine::scene::Ref<engine::scene::Text> Section1TitleText;
  engine::scene::Ref<engine::scene::Text> Section1DescriptionText;
  engine::scene::Ref<engine::scene::Text> Section2TitleText;
  engine::scene::Ref<engine::scene::Text> Section2DescriptionText;
  engine::scene::Ref<engine::scene::Text> Section3TitleText;
  engine::scene::Ref<engine::scene::Text> Section3DescriptionText;
  engine::scene::Ref<PopupButton> MoreInfoButton;
  engine::scene::Ref<PopupButton> CloseButton;
  std::string MoreInfoUrlLocalizationKey;
};

/// The reward view shared by the triple-stars and flash-sale popups.
class GenericPopupExposer : public EmptyPopupExposer {
 public:
  engine::scene::Ref<engine::scene::GameObject> iconTripleStars;
  engine::scene::Ref<engine::scene::GameObject> iconFlashSales;
  engine::scene::Ref<engine::scene::Text> textTitle;
  engine::scene::Ref<engine::scene::Text> textMultiplier;
  engine::scene::Ref<engine::scene::Text> textNbCurrency;
  engine::scene::Ref<engine::scene::Text> textTimerFlashSales;
  engine::scene::Ref<engine::scene::Text> textDesc;
  engine::scene::Ref<engine::scene::Text> textButton;
  engine::scene::Ref<engine::scene::Text> textFlashSalesRewardDuration;
  engine::scene::Ref<PopupButton> buttonClose;
  engine::scene::Ref<engine::scene::ParticleSystem> tripleStarsParticleSystem;
  engine::scene::Ref<engine::scene::ParticleSystem> flashSalesParticleSystem;
};

/// The grey layer behind popups, with its two opacities.
class BackgroundPopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::GameObject> Root;
  engine::scene::Ref<engine::scene::CanvasGroup> CanvasGroup;
  engine::scene::Ref<engine::scene::Image> GreyBackGroundImage;
  float BackgroundAlphaHeavy = 0.8f;
  float BackgroundAlphaLight = 0.3f;
};

}  // namespace Lettora::Scripts::Runtime::Popups
