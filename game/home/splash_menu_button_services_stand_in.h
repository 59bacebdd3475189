// Stand-in: leaves out the home buttons' looks, locks, tips and offers: refresh does nothing, nothing is unlocked or new, no tip or presentation is due and no button of theirs is ever clicked, unless a test sets it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/tasks/observable_await.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/home/splash_menu_button_services.h"
#include "platform/config/game_configuration_streams.h"
#include "shared/levels/level_config_data.h"
#include "ui/widgets/buttons/button_wrapper.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

namespace standin {
/// A click a test can give; the wait never ends otherwise.
struct Clicks {
  engine::tasks::Task<> Next(engine::tasks::CancellationToken token) {
    co_await engine::tasks::FirstValue(clicks.AsObservable(), token);
  }
  void Click() { clicks.OnNext(engine::rx::Unit{}); }
  engine::rx::Subject<engine::rx::Unit> clicks;
};
/// A tip, popup or purchase that the player ends a frame later.
inline engine::tasks::Task<> OneFrame(engine::tasks::CancellationToken token) {
  co_await engine::tasks::NextFrame(token);
}
}  // namespace standin

/// Leaves the label's level name out, but not a missing level configuration:
/// Play then writes why on its own label.
class SplashMenuPlayButtonServiceStandIn final : public ISplashMenuPlayButtonService {
 public:
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<Levels::LevelConfigData,
                                                                                Levels::CategoryConfigurationData>;
  using Inject = engine::di::Deps<engine::di::Optional<Configuration>,
                                  engine::di::Optional<Common::LevelConfig::IGameConfigurationLoadFailure>,
                                  engine::di::Optional<engine::di::Id<"SplashMenu/PlayButton", Common::Component::Runtime::IButton>>>;
  using Interfaces = engine::di::Interfaces<ISplashMenuPlayButtonService>;

  static constexpr std::string_view kNoLevel = "No level to play: the levels could not be loaded";

  SplashMenuPlayButtonServiceStandIn() = default;
  SplashMenuPlayButtonServiceStandIn(std::shared_ptr<Configuration> configuration,
                                     std::shared_ptr<Common::LevelConfig::IGameConfigurationLoadFailure> failure,
                                     std::shared_ptr<Common::Component::Runtime::IButton> playButton)
      : configuration(std::move(configuration)), failure(std::move(failure)), playButton(std::move(playButton)) {}

  void UpdateButtonText(int maxLevelCompletedIndex) override {
    ++updates;
    lastIndex = maxLevelCompletedIndex;
  }
  bool ExplainNoLevel() override {
    if (!configuration || configuration->Value()) return false;
    std::string why(kNoLevel);
    if (failure && !failure->LoadFailure().empty()) why += " (" + failure->LoadFailure() + ")";
    if (auto* label = Label()) label->SetText(why);
    engine::core::Log::Error("Home screen: " + why);
    return true;
  }
  int updates = 0;
  int lastIndex = -1;

 private:
  engine::scene::Text* Label() const {
    auto* wrapper = dynamic_cast<Common::Component::Runtime::ButtonWrapper*>(playButton.get());
    auto* button = wrapper ? wrapper->Button.Get() : nullptr;
    return button ? button->GetGameObject().GetComponentInChildren<engine::scene::Text>(true) : nullptr;
  }

  std::shared_ptr<Configuration> configuration;
  std::shared_ptr<Common::LevelConfig::IGameConfigurationLoadFailure> failure;
  std::shared_ptr<Common::Component::Runtime::IButton> playButton;
};

class SplashMenuDailyButtonServiceStandIn final : public ISplashMenuDailyButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuDailyButtonService>;
  bool IsUnlocked() const override { return unlocked; }
  bool IsNew() const override { return isNew; }
  void Refresh() override { ++refreshes; }
  bool unlocked = false;
  bool isNew = false;
  int refreshes = 0;
};

class SplashMenuDailyRewardButtonServiceStandIn final : public ISplashMenuDailyRewardButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuDailyRewardButtonService>;
  void Refresh() override { ++refreshes; }
  bool IsEligible() const override { return eligible; }
  bool IsFreeSpinAvailable() const override { return freeSpin; }
  bool ShouldShowTutorial() const override { return tutorialDue; }
  engine::tasks::Task<> ShowTutorial(engine::tasks::CancellationToken token) override {
    tutorialDue = false;
    ++tutorials;
    return standin::OneFrame(token);
  }
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override { return button.Next(token); }
  bool eligible = false;
  bool freeSpin = false;
  bool tutorialDue = false;
  int refreshes = 0;
  int tutorials = 0;
  standin::Clicks button;
};

class SplashMenuLexicalIQContainerServiceStandIn final : public ISplashMenuLexicalIQContainerService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuLexicalIQContainerService>;
  void UpdateContainer() override { ++updates; }
  int updates = 0;
};

class SplashMenuProfileButtonServiceStandIn final : public ISplashMenuProfileButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuProfileButtonService>;
  void Refresh(engine::tasks::CancellationToken) override { ++refreshes; }
  int refreshes = 0;
};

class SplashMenuProfileTutorialServiceStandIn final : public ISplashMenuProfileTutorialService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuProfileTutorialService>;
  bool ShouldShowTutorial() const override { return tutorialDue; }
  bool ShouldShowPresentation() const override { return presentationDue; }
  engine::tasks::Task<> ShowTutorial(engine::tasks::CancellationToken token) override {
    tutorialDue = false;
    ++tutorials;
    return standin::OneFrame(token);
  }
  bool tutorialDue = false;
  bool presentationDue = false;
  int tutorials = 0;
};

class SplashMenuLeaderboardButtonServiceStandIn final : public ISplashMenuLeaderboardButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuLeaderboardButtonService>;
  engine::tasks::Task<> Refresh(engine::tasks::CancellationToken) override {
    ++refreshes;
    co_return;
  }
  int refreshes = 0;
};

class SplashMenuLeaderboardPresentationServiceStandIn final : public ISplashMenuLeaderboardPresentationService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuLeaderboardPresentationService>;
  bool ShouldShowPresentationPopup() const override { return presentationDue; }
  bool presentationDue = false;
};

class SplashMenuLeaderboardResultTutorialServiceStandIn final : public ISplashMenuLeaderboardResultTutorialService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuLeaderboardResultTutorialService>;
  void UpdateTutorialStatus(engine::tasks::CancellationToken) override { ++updates; }
  /// Known at once: due only when a test says so, and then once.
  engine::tasks::Task<BoolOrException> ShouldShowTutorial(engine::tasks::CancellationToken) override {
    co_return BoolOrException::Ok(tutorialDue);
  }
  engine::tasks::Task<ExceptionResult> ShowTutorial(engine::tasks::CancellationToken token) override {
    tutorialDue = false;
    ++tutorials;
    co_await engine::tasks::NextFrame(token);
    co_return tutorialFails ? ExceptionResult::Err(std::make_exception_ptr(std::runtime_error("tip failed")))
                            : ExceptionResult::Ok();
  }
  bool tutorialDue = false;
  bool tutorialFails = false;
  int updates = 0;
  int tutorials = 0;
};

class SplashMenuStopAdsButtonServiceStandIn final : public ISplashMenuStopAdsButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuStopAdsButtonService>;
  void Refresh() override { ++refreshes; }
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override { return button.Next(token); }
  engine::tasks::Task<> PurchaseStopAds(engine::tasks::CancellationToken token) override {
    ++purchases;
    return standin::OneFrame(token);
  }
  int refreshes = 0;
  int purchases = 0;
  standin::Clicks button;
};

class SplashMenuBundleOfferButtonServiceStandIn final : public ISplashMenuBundleOfferButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuBundleOfferButtonService>;
  void Refresh() override { ++refreshes; }
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token) override { return button.Next(token); }
  engine::tasks::Task<> OpenPresentBoxPopup(engine::tasks::CancellationToken token) override {
    ++openings;
    return standin::OneFrame(token);
  }
  int refreshes = 0;
  int openings = 0;
  standin::Clicks button;
};

/// Stand-in: the daily puzzle presentation popup is not built. Its controller
/// fills nothing and the popup has no view, so a tap on the locked daily puzzle
/// button asks for a popup that never shows: the tap does nothing visible.
class DailyPuzzlePresentationPopupControllerStandIn final : public Common::AbstractController {
 protected:
  void InitializeController() override {}
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
