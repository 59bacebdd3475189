#pragma once
/// The home screen over its installer and its scene objects, with fakes of
/// what it reads: the loading end, the menu state, the popup queue, the back
/// key and the latest save. Every intent the controller emits is recorded by
/// name, in order.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/saves/user_save_data.h"
#include "app/scene_description/splash_menu.h"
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

template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

class LoadingCompleted final : public ::Loading::ILoadingCompletedStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return done.SubscribeObserver(std::move(observer));
  }
  engine::rx::ReplaySubject<engine::rx::Unit> done;
};

class MenuStates final : public ::Transitions::ICurrentMenuStateStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<MenuState> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }
  void Set(MenuType previous, MenuType current, TransitionState transition) {
    state.SetValue(MenuState{previous, current, transition, false});
  }
  engine::rx::ReactiveProperty<MenuState> state{MenuState{}};
};

/// The popup queue as the home screen reads it; tests open and close popups.
class PopupQueue final : public ::Popups::IPopupController<PopupType> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<PopupType>> NextPopup() const override {
    if (waiting.empty()) return Common::Optionals::Empty<::Popups::WantToShowPopup<PopupType>>();
    return Common::Optionals::Of(::Popups::WantToShowPopup<PopupType>{waiting.front()});
  }
  void Show(PopupType type) {
    state.SetValue({::Popups::PopupClosingReason::NotClosedByUser, ::Popups::PopupTransitionState::Opened,
                    MenuType::SplashMenu, type});
  }
  void Close() {
    GamePopupState closed = state.Value();
    closed.TransitionState = ::Popups::PopupTransitionState::Closed;
    closed.ClosingReason = ::Popups::PopupClosingReason::Close;
    state.SetValue(closed);
  }
  engine::rx::ReactiveProperty<GamePopupState> state{GamePopupState{}};
  std::deque<PopupType> waiting;
};

class BackKey final : public ::Transitions::IWantToBackStream {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return presses.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<engine::rx::Unit> presses;
};

class LastSave final : public ::User::ILastUserSaveDataStream<float> {
 public:
  using Save = std::shared_ptr<::User::IUserSaveData<float>>;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Save> observer) override {
    return saves.SubscribeObserver(std::move(observer));
  }
  void Publish(int32_t maxLevelIndexCompleted) {
    auto save = std::make_shared<::User::UserSaveData<float>>();
    save->MaxLevelIndexCompleted(maxLevelIndexCompleted);
    saves.OnNext(save);
  }
  engine::rx::ReplaySubject<Save> saves{1};
};

/// The home menu, loaded into a test scene with its installer.
class HomeBed {
 public:
  using Controller = SplashMenuController<float>;

  HomeBed() {
    assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop()).Value();
    bed.Load(
        [](engine::scene::SceneBuilder& b) {
          engine::scene::Canvas& canvas = b.AddCanvas("SplashMenu");
          SceneDescription::BuildSplashMenu(b, canvas.GetGameObject());
        },
        [this](engine::di::Container& c) {
          container = &c;
          c.Bind<::Loading::ILoadingCompletedStream>().FromInstance(loading);
          c.Bind<::Transitions::ICurrentMenuStateStream>().FromInstance(menu);
          c.Bind<::Popups::IPopupController<PopupType>>().FromInstance(popups);
          c.Bind<InGame::IBurgerMenuStateController>().FromInstance(burger);
          c.Bind<::User::ILastUserSaveDataStream<float>>().FromInstance(save);
          c.Bind<Lettora::Scripts::Runtime::Popups::IGameLanguageTutorialController>().FromInstance(languageTutorial);
          c.BindInterfacesTo<DailyReward::DailyRewardValuesStandIn>().FromInstance(dailyReward);
          c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrow(bed.Rx()));
          c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
          c.Bind<engine::scene::SceneManager>().FromInstance(Borrow(bed.Scenes()));
          c.Bind<engine::io::IAssetLoader>().FromInstance(assets);
          ::Localization::test_kit::BindLocalisedTexts(c);
          c.Install<SplashMenuInstaller>();
        });
    controller = container->Resolve<Controller>();
    Record<WantToPlayClassicFromSplashMenu>("PlayClassic");
    Record<WantToPlayDailyPuzzleFromSplashMenu>("PlayDailyPuzzle");
    Record<WantToDisplayDailyPuzzleListMenuFromSplashMenu>("DailyPuzzleList");
    Record<WantToDisplayThemeMenuFromSplashMenu>("ThemeMenu");
    Record<WantToDisplayOptionsMenuFromSplashMenu>("OptionsMenu");
    Record<WantToShowLeaderboardMenuFromSplashMenu>("LeaderboardMenu");
    Record<WantToDisplayProfileMenuFromSplashMenu>("ProfileMenu");
    Record<WantToShowApplicationQuitPopupFromSplashMenu>("QuitPopup");
    Record<WantToShowLexicalIQPopupFromSplashMenu>("LexicalIQPopup");
    Record<WantToDisplayQuizListFromSplashMenu>("QuizList");
    Record<WantToShowAchievementsPopupFromSplashMenu>("Achievements");
    Record<WantToDisplayPrivacyPopupFromSplashMenu>("Privacy");
    Record<WantToShowDailyRewardPopupFromSplashMenu>("DailyRewardPopup");
    Record<DailyReward::WantToShowDailyRewardPresentationPopup>("DailyRewardPresentation");
    Record<WantToShowDailyPuzzlePresentationPopup>("DailyPuzzlePresentation");
    Record<WantToShowProfilePresentationPopupFromSplashMenu>("ProfilePresentation");
    Record<WantToShowLeaderboardPresentationPopupFromSplashMenu>("LeaderboardPresentation");
    Record<WantToShowPremiumDailyRewardPopupFromSplashMenu>("PremiumDailyReward");
  }
  ~HomeBed() {
    for (auto& watch : watches) watch.Dispose();
  }

  template <class T>
  std::shared_ptr<T> Get() {
    return container->Resolve<T>();
  }

  /// Loading ends, then the menu state machine opens the home menu from `from`
  /// and reaches Done; enough time passes for the opening animations.
  void OpenHome(MenuType from = MenuType::LoadingMenu, bool completeLoading = true) {
    if (completeLoading) loading->done.OnNext({});
    menu->Set(from, MenuType::SplashMenu, TransitionState::Closing | TransitionState::Opening);
    bed.RunFrames(3);
    menu->Set(from, MenuType::SplashMenu, TransitionState::Done);
    bed.Advance(2.0);
  }
  /// The home menu closes towards `to`, and then is no longer visible.
  void LeaveHome(MenuType to) {
    menu->Set(MenuType::SplashMenu, to, TransitionState::Closing | TransitionState::Opening);
    bed.RunFrames(2);
    menu->Set(MenuType::SplashMenu, to, TransitionState::Done);
    bed.RunFrames(2);
  }
  /// A click on the scene button bound under `id`.
  void Click(const std::string& id) {
    auto served = container->Resolve<Common::Component::Runtime::IButton>(id);
    ClickButton(*served);
  }
  static void ClickButton(Common::Component::Runtime::IButton& served) {
    auto& component = dynamic_cast<engine::scene::Component&>(served);
    auto* button = component.GetGameObject().GetComponent<engine::scene::Button>();
    engine::scene::PointerEventData data;
    button->OnPointerClick(data);
  }
  /// The popup queue opens `popup` at the next dispatch, as the router does after a signal.
  void ShowNextDispatch(PopupType popup) {
    bed.Loop().Post([queue = popups, popup] { queue->Show(popup); });
  }
  /// The names of the intents emitted since the last call.
  std::vector<std::string> TakeSignals() { return std::exchange(signals, {}); }

  engine::testing::TestBed bed;
  std::shared_ptr<engine::io::AssetLoader> assets;
  std::shared_ptr<LoadingCompleted> loading = std::make_shared<LoadingCompleted>();
  std::shared_ptr<MenuStates> menu = std::make_shared<MenuStates>();
  std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
  std::shared_ptr<InGame::BurgerMenuClosingStandIn> burger = std::make_shared<InGame::BurgerMenuClosingStandIn>();
  std::shared_ptr<LastSave> save = std::make_shared<LastSave>();
  std::shared_ptr<Lettora::Scripts::Runtime::Popups::NoLanguageTutorialDue> languageTutorial =
      std::make_shared<Lettora::Scripts::Runtime::Popups::NoLanguageTutorialDue>();
  std::shared_ptr<DailyReward::DailyRewardValuesStandIn> dailyReward = std::make_shared<DailyReward::DailyRewardValuesStandIn>();
  std::shared_ptr<BackKey> backKey = std::make_shared<BackKey>();
  engine::di::Container* container = nullptr;
  std::shared_ptr<Controller> controller;
  std::vector<std::string> signals;

 private:
  template <class S>
  void Record(std::string name) {
    watches.push_back(container->Resolve<Common::IObservable<S>>()->Subscribe([this, name](const S&) { signals.push_back(name); }));
  }
  std::vector<engine::rx::Disposable> watches;
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash::testkit
