#pragma once
/// The lexical IQ popup (LexicalIQProfile, 39): the lexical IQ and, for each
/// dimension, its score, the player's total and today's statistic, and a bar
/// towards the next score point. Asked for by the home screen and the
/// end-of-level menu; closed by its back button or the back key once its
/// controls have appeared. Refreshed whenever it opens and whenever the
/// statistics change, once they are initialised.
#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/scene/component.h"
#include "engine/scene/text.h"
#include "foundations/streams/hot_streams.h"
#include "game/home/splash_menu_signals.h"
#include "game/lexical_iq/lexical_iq_controllers.h"
#include "meta/popups/popup_exposers.h"
#include "meta/popups/popup_with_back_button.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/popups/streams/signal_popup_requests.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::LexicalIQ {

struct WantToShowLexicalIQProfilePopup {
  bool operator==(const WantToShowLexicalIQProfilePopup&) const = default;
};
/// The end-of-level menu's request, as the composition root relays it (the menu lies above this feature).
struct WantToShowLexicalIQProfileFromEndGameRelay {
  bool operator==(const WantToShowLexicalIQProfileFromEndGameRelay&) const = default;
};

class WantToShowLexicalIQProfilePopupStream final : public Common::AbstractHotStream<WantToShowLexicalIQProfilePopup> {
 public:
  using FromHome = Common::IObservable<Menus::Splash::WantToShowLexicalIQPopupFromSplashMenu>;
  using FromEndGame = Common::IObservable<WantToShowLexicalIQProfileFromEndGameRelay>;
  using Inject = engine::di::Deps<engine::di::Optional<FromHome>, engine::di::Optional<FromEndGame>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowLexicalIQProfilePopup>>;
  WantToShowLexicalIQProfilePopupStream(std::shared_ptr<FromHome> home, std::shared_ptr<FromEndGame> endGame)
      : home(std::move(home)), endGame(std::move(endGame)) {}

 protected:
  engine::rx::Observable<WantToShowLexicalIQProfilePopup> Describe() override;

 private:
  std::shared_ptr<FromHome> home;
  std::shared_ptr<FromEndGame> endGame;
};

/// One dimension's section of the popup.
class ProfilePopupLexicalIQSectionV2Exposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Text> mainTitle;
  /// The dimension's part of the localisation keys, set in the scene.
  std::string lexicalIQKey;
  engine::scene::Ref<engine::scene::Text> scoreTitle;
  engine::scene::Ref<engine::scene::Text> scoreValue;
  engine::scene::Ref<engine::scene::Text> currentTodayTitle;
  engine::scene::Ref<engine::scene::Text> currentTodayValue;
  engine::scene::Ref<engine::scene::Text> currentTotalTitle;
  engine::scene::Ref<engine::scene::Text> currentTotalValue;
  engine::scene::Ref<engine::scene::Text> progressBarBonusText;
  engine::scene::Ref<Common::Component::DoubleColorProgressBarScript> doubleColorProgressBarScript;
};

class LexicalIQProfilePopupExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::RectTransform> Root;
  engine::scene::Ref<Popups::PopupWithBackButtonExposer> PopupWithBackButtonExposer;
  engine::scene::Ref<engine::scene::Text> LexicalIQTotalText;
  engine::scene::Ref<ProfilePopupLexicalIQSectionV2Exposer> BrainActivityExposer;
  engine::scene::Ref<ProfilePopupLexicalIQSectionV2Exposer> LexicalAgigilityExposer;
  engine::scene::Ref<ProfilePopupLexicalIQSectionV2Exposer> VisualizationExposer;
  engine::scene::Ref<ProfilePopupLexicalIQSectionV2Exposer> VocabularyExposer;
};

/// A play time in the localised unit letters: two units, or one (rounded up when asked).
std::string GetDurationInText(const ::Localization::ILocalizationManager& localization, float seconds, bool onlyOne, bool ceil);

using LexicalIQProfilePopupRequests =
    Popups::Streams::SignalPopupRequests<WantToShowLexicalIQProfilePopup, Popups::PopupType::LexicalIQProfile>;

class LexicalIQProfilePopupController final : public Popups::PopupWithBackButtonAbstractController {
  using Base = Popups::PopupWithBackButtonAbstractController;

 public:
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::PopupType>>;
  struct Dependencies {
    std::shared_ptr<::Transitions::IWantToBackStream> wantToBackStream;
    std::shared_ptr<Popups::BackButtonPopupController> backButtonPopupController;
    std::shared_ptr<PopupStates> popupCurrentStateStream;
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
    std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics;
    std::shared_ptr<LocalizationReady> localizationReady;
    std::shared_ptr<Localisation> localization;
    engine::di::Id<"Popup/LexicalIQProfile", LexicalIQProfilePopupExposer> exposer;
  };

  explicit LexicalIQProfilePopupController(Dependencies deps);
  void UpdateStatistics();

 protected:
  void InitializeController() override;
  void SetUpBackOptions() override {
    useBackButton = true;
    useTapToContinue = false;
  }

 private:
  void SetVisualValue(ProfilePopupLexicalIQSectionV2Exposer& section, int32_t score, float cumul, float next,
                      const std::string& progressText);

  std::shared_ptr<LexicalIQCurrentIQStatisticsValuesController> statistics;
  std::shared_ptr<LocalizationReady> localizationReady;
  std::shared_ptr<Localisation> localization;
  std::shared_ptr<LexicalIQProfilePopupExposer> exposer;
  engine::rx::Disposable refreshing;
};

/// The popup's controller, its request stream and its view "Popup/LexicalIQProfile/Root".
class LexicalIQPopupInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::LexicalIQ
