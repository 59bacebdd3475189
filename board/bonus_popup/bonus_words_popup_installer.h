#pragma once
/// The bonus words popup in a scene: a press of the bonus words button that
/// the board lets through asks the popup router for the popup, and the
/// popup's controller fills the scene view bound under "Popup/BonusWords".

#include <memory>

#include "board/bonus_popup/bonus_words_popup.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/component.h"
#include "meta/popups/streams/popup_streams.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The popup's view: its parts, set by the scene.
class BonusWordsPopupScript final : public engine::scene::Component {
 public:
  BonusWordsPopupExposer exposer;
};

/// A plain view of the board's presses (the router shares it).
class BonusWordsPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToOpenBonusWordPopup>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit BonusWordsPopupRequests(std::shared_ptr<Common::IObservable<WantToOpenBonusWordPopup>> presses);

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<GamePopup>> observer) override;

 private:
  std::shared_ptr<Common::IObservable<WantToOpenBonusWordPopup>> presses;
};

/// Runs the popup's controller over the scene's view for as long as the container lives.
class BonusWordsPopupBinding final : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"Popup/BonusWords", BonusWordsPopupScript>,
                                  Common::IObservable<BonusWordFoundSignal>, Common::IObservable<BonusWordsClearedSignal>,
                                  Common::IObservable<BonusWordsProgressTowardsNextStarSignal>,
                                  ::Popups::IPopupController<GamePopup>,
                                  ::Transitions::ILoadGameLevelStream<LevelConfigData, float>,
                                  engine::di::Optional<TimedDiscounts::ITimedDiscountStatusProperties>,
                                  engine::tween::TweenManager, engine::di::Optional<::Localization::ILocalizationManager>>;
  BonusWordsPopupBinding(const std::shared_ptr<BonusWordsPopupScript>& view,
                         std::shared_ptr<Common::IObservable<BonusWordFoundSignal>> found,
                         std::shared_ptr<Common::IObservable<BonusWordsClearedSignal>> cleared,
                         std::shared_ptr<Common::IObservable<BonusWordsProgressTowardsNextStarSignal>> progress,
                         std::shared_ptr<::Popups::IPopupController<GamePopup>> popups,
                         std::shared_ptr<::Transitions::ILoadGameLevelStream<LevelConfigData, float>> levels,
                         std::shared_ptr<TimedDiscounts::ITimedDiscountStatusProperties> discounts,
                         std::shared_ptr<engine::tween::TweenManager> tweens,
                         std::shared_ptr<::Localization::ILocalizationManager> localization);

  void Initialize() override { controller->Initialize(); }
  void Dispose() override { controller->Dispose(); }
  const BonusWordsPopupController& Controller() const { return *controller; }

 private:
  std::shared_ptr<BonusWordsPopupController> controller;
};

class BonusWordsPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::Proto
