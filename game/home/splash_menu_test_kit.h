#pragma once
/// The home screen over its installer and its scene objects, with fakes of
/// what it reads: the loading end, the menu state, the popup queue, the back
/// key and the latest save. Every intent the controller emits is recorded by
/// name, in order.

#include <deque>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "game/home/splash_menu.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/subject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/event_system.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/testing/test_bed.h"
#include "game/home/splash_menu_button_services_stand_in.h"
#include "game/home/splash_menu_controller.h"
#include "game/home/splash_menu_installer.h"
#include "game/ingame/burger_menu_stand_in.h"
#include "meta/popups/language_tutorial_stand_in.h"
#include "meta/rewards/daily_reward_stand_in.h"
#include "platform/localisation/localisation_test_kit.h"

namespace Lettora::Scripts::Runtime::Menus::Splash::testkit {

using ::Transitions::MenuState;
using ::Transitions::MenuType;
using ::Transitions::TransitionState;
using Popups::PopupType;
using GamePopupState = ::Popups::PopupState<PopupType>;

using engine::testing::Borrow;

class LoadingCompleted final : public ::Loading::ILoadingCompletedStream {
 public:
  LoadingCompleted();
  ~LoadingCompleted() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override;
  engine::rx::ReplaySubject<engine::rx::Unit> done;
};

class MenuStates final : public ::Transitions::ICurrentMenuStateStream {
 public:
  MenuStates();
  ~MenuStates() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<MenuState> observer) override;
  void Set(MenuType previous, MenuType current, TransitionState transition);
  engine::rx::ReactiveProperty<MenuState> state;
};

/// The popup queue as the home screen reads it; tests open and close popups.
class PopupQueue final : public ::Popups::IPopupController<PopupType> {
 public:
  PopupQueue();
  ~PopupQueue() override;
  const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& CurrentPopupState() const override;
  Common::Optional<::Popups::WantToShowPopup<PopupType>> NextPopup() const override;
  void Show(PopupType type);
  void Close();
  engine::rx::ReactiveProperty<GamePopupState> state;
  std::deque<PopupType> waiting;
};

class BackKey final : public ::Transitions::IWantToBackStream {
 public:
  BackKey();
  ~BackKey() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override;
  engine::rx::Subject<engine::rx::Unit> presses;
};

class LastSave final : public ::User::ILastUserSaveDataStream<float> {
 public:
  using Save = std::shared_ptr<::User::IUserSaveData<float>>;
  LastSave();
  ~LastSave() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Save> observer) override;
  void Publish(int32_t maxLevelIndexCompleted);
  engine::rx::ReplaySubject<Save> saves;
};

/// The looks' services as the menu's life sees them: tests set what they
/// answer and count what they are asked.
class PlayButtonFake final : public ISplashMenuPlayButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuPlayButtonService>;
  void UpdateButtonText(int maxLevelCompletedIndex) override {
    ++updates;
    lastIndex = maxLevelCompletedIndex;
  }
  int updates = 0;
  int lastIndex = -1;
};

class DailyButtonFake final : public ISplashMenuDailyButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuDailyButtonService>;
  bool IsUnlocked() const override { return unlocked; }
  bool IsNew() const override { return isNew; }
  void Refresh() override { ++refreshes; }
  bool unlocked = false;
  bool isNew = false;
  int refreshes = 0;
};

class ProfileButtonFake final : public ISplashMenuProfileButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuProfileButtonService>;
  void Refresh(engine::tasks::CancellationToken) override { ++refreshes; }
  int refreshes = 0;
};

class ProfileTutorialFake final : public ISplashMenuProfileTutorialService {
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

class LeaderboardButtonFake final : public ISplashMenuLeaderboardButtonService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuLeaderboardButtonService>;
  engine::tasks::Task<> Refresh(engine::tasks::CancellationToken) override {
    ++refreshes;
    co_return;
  }
  int refreshes = 0;
};

class LeaderboardPresentationFake final : public ISplashMenuLeaderboardPresentationService {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuLeaderboardPresentationService>;
  bool ShouldShowPresentationPopup() const override { return presentationDue; }
  bool presentationDue = false;
};

class LeaderboardResultTutorialFake final : public ISplashMenuLeaderboardResultTutorialService {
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

/// The offer buttons: a press a test gives, an action that ends a frame later.
class StopAdsButtonFake final : public ISplashMenuStopAdsButtonService {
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

class BundleOfferButtonFake final : public ISplashMenuBundleOfferButtonService {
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

/// Binds the fakes above in place of the looks' and the offer buttons' services.
void BindButtonLookFakes(engine::di::Container& c);

/// The home menu, loaded into a test scene with its installer (the looks' services faked).
class HomeBed {
 public:
  using Controller = SplashMenuController<float>;

  HomeBed();
  ~HomeBed();

  template <class T>
  std::shared_ptr<T> Get() {
    return container->Resolve<T>();
  }

  /// Loading ends, then the menu state machine opens the home menu from `from`
  /// and reaches Done; enough time passes for the opening animations.
  void OpenHome(MenuType from = MenuType::LoadingMenu, bool completeLoading = true);
  /// The home menu closes towards `to`, and then is no longer visible.
  void LeaveHome(MenuType to);
  /// A click on the scene button bound under `id`.
  void Click(const std::string& id);
  static void ClickButton(Common::Component::Runtime::IButton& served);
  /// The popup queue opens `popup` at the next dispatch, as the router does after a signal.
  void ShowNextDispatch(PopupType popup);
  /// The names of the intents emitted since the last call.
  std::vector<std::string> TakeSignals() { return std::exchange(signals, {}); }

  engine::testing::TestBed bed;
  std::shared_ptr<engine::io::AssetLoader> assets;
  std::shared_ptr<LoadingCompleted> loading;
  std::shared_ptr<MenuStates> menu;
  std::shared_ptr<PopupQueue> popups;
  std::shared_ptr<InGame::BurgerMenuClosingStandIn> burger;
  std::shared_ptr<LastSave> save;
  std::shared_ptr<Lettora::Scripts::Runtime::Popups::NoLanguageTutorialDue> languageTutorial;
  std::shared_ptr<DailyReward::DailyRewardValuesStandIn> dailyReward;
  std::shared_ptr<BackKey> backKey;
  engine::di::Container* container = nullptr;
  std::shared_ptr<Controller> controller;
  std::vector<std::string> signals;

 private:
  template <class S>
  void Record(std::string name);
  std::vector<engine::rx::Disposable> watches;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash::testkit
