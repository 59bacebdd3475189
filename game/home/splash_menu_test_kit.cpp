// Compiled once for the home screen's tests: the fakes and the bed that
// installs the home menu are built here, not in every test file.
#include "game/home/splash_menu_test_kit.h"

#include "foundations/controllers/binding_extensions.h"

namespace Lettora::Scripts::Runtime::Menus::Splash::testkit {

LoadingCompleted::LoadingCompleted() = default;
LoadingCompleted::~LoadingCompleted() = default;
engine::rx::Disposable LoadingCompleted::SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) {
  // The subject replays, so a menu that subscribes after loading has ended still receives the
  // event.
  return done.SubscribeObserver(std::move(observer));
}

// Starts from a default MenuState, so there is a current value before a test calls Set.
MenuStates::MenuStates() : state{MenuState{}} {}
MenuStates::~MenuStates() = default;
engine::rx::Disposable MenuStates::SubscribeObserver(engine::rx::ObserverPtr<MenuState> observer) {
  return state.SubscribeObserver(std::move(observer));
}
void MenuStates::Set(MenuType previous, MenuType current, TransitionState transition) {
  state.SetValue(MenuState{previous, current, transition, false});
}

PopupQueue::PopupQueue() : state{GamePopupState{}} {}
PopupQueue::~PopupQueue() = default;
const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& PopupQueue::CurrentPopupState() const { return state; }
// Peeks at the front entry without removing it, so repeated calls give the same popup until the
// test changes waiting itself. The empty check comes first because front() on an empty deque is
// undefined.
Common::Optional<::Popups::WantToShowPopup<PopupType>> PopupQueue::NextPopup() const {
  if (waiting.empty()) return Common::Optionals::Empty<::Popups::WantToShowPopup<PopupType>>();
  return Common::Optionals::Of(::Popups::WantToShowPopup<PopupType>{waiting.front()});
}
// Goes straight to Opened with no transition states in between. It leaves waiting untouched, so a
// test that queued the same popup must take it out itself.
void PopupQueue::Show(PopupType type) {
  state.SetValue({::Popups::PopupClosingReason::NotClosedByUser, ::Popups::PopupTransitionState::Opened,
                  MenuType::SplashMenu, type});
}
void PopupQueue::Close() {
  // Works on a copy of the current state, so the popup type and menu of the last Show are kept.
  // Both changed fields are published in one SetValue, and observers never see Closed paired with
  // the old reason.
  GamePopupState closed = state.Value();
  closed.TransitionState = ::Popups::PopupTransitionState::Closed;
  closed.ClosingReason = ::Popups::PopupClosingReason::Close;
  state.SetValue(closed);
}

BackKey::BackKey() = default;
BackKey::~BackKey() = default;
engine::rx::Disposable BackKey::SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) {
  // A plain subject, unlike the loading end: a press sent before anyone subscribes is lost.
  return presses.SubscribeObserver(std::move(observer));
}

// Replays a single save, so a late subscriber gets just the newest one. After Publish(3) and
// Publish(7) it sees 7. Before the first Publish it gets nothing.
LastSave::LastSave() : saves{1} {}
LastSave::~LastSave() = default;
engine::rx::Disposable LastSave::SubscribeObserver(engine::rx::ObserverPtr<Save> observer) {
  return saves.SubscribeObserver(std::move(observer));
}
void LastSave::Publish(int32_t maxLevelIndexCompleted) {
  // A new object for each call, so a save that a subscriber still holds does not change under it.
  auto save = std::make_shared<::User::UserSaveData<float>>();
  save->MaxLevelIndexCompleted(maxLevelIndexCompleted);
  saves.OnNext(save);
}

void BindButtonLookFakes(engine::di::Container& c) {
  using B = Common::BindingExtensions;
  B::BindController<PlayButtonFake>(c);
  B::BindController<DailyButtonFake>(c);
  B::BindController<ProfileButtonFake>(c);
  B::BindController<ProfileTutorialFake>(c);
  B::BindController<LeaderboardButtonFake>(c);
  B::BindController<LeaderboardPresentationFake>(c);
  B::BindController<LeaderboardResultTutorialFake>(c);
  B::BindController<StopAdsButtonFake>(c);
  B::BindController<BundleOfferButtonFake>(c);
}

template <class S>
void HomeBed::Record(std::string name) {
  // The name is copied into the callback, since the parameter is gone when signals arrive. All
  // callbacks append to the same list, which keeps the order of emission across different signal
  // types.
  watches.push_back(container->Resolve<Common::IObservable<S>>()->Subscribe([this, name](const S&) { signals.push_back(name); }));
}

HomeBed::HomeBed()
    : loading(std::make_shared<LoadingCompleted>()),
      menu(std::make_shared<MenuStates>()),
      popups(std::make_shared<PopupQueue>()),
      burger(std::make_shared<InGame::BurgerMenuClosingStandIn>()),
      save(std::make_shared<LastSave>()),
      languageTutorial(std::make_shared<Lettora::Scripts::Runtime::Popups::NoLanguageTutorialDue>()),
      dailyReward(std::make_shared<DailyReward::DailyRewardValuesStandIn>()),
      backKey(std::make_shared<BackKey>()) {
  // Loaded before the scene because the binding callback below hands this loader to the container.
  assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop()).Value();
  bed.Load(
      [](engine::scene::SceneBuilder& b) {
        engine::scene::Canvas& canvas = b.AddCanvas("SplashMenu");
        SceneDescription::BuildSplashMenu(b, canvas.GetGameObject());
      },
      [this](engine::di::Container& c) {
        // Keeps the address beyond this callback: Get, Click and the Record calls resolve through
        // it later.
        container = &c;
        c.Bind<::Loading::ILoadingCompletedStream>().FromInstance(loading);
        c.Bind<::Transitions::ICurrentMenuStateStream>().FromInstance(menu);
        c.Bind<::Popups::IPopupController<PopupType>>().FromInstance(popups);
        c.Bind<InGame::IBurgerMenuStateController>().FromInstance(burger);
        c.Bind<::User::ILastUserSaveDataStream<float>>().FromInstance(save);
        c.Bind<Lettora::Scripts::Runtime::Popups::IGameLanguageTutorialController>().FromInstance(languageTutorial);
        c.BindInterfacesTo<DailyReward::DailyRewardValuesStandIn>().FromInstance(dailyReward);
        c.Bind<::Transitions::IWantToBackStream>().FromInstance(backKey);
        // The scheduler, tweens and scenes are the bed's own instances, so the menu runs on the
        // same ones that the bed drives when a test runs frames or advances time.
        c.Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrow(bed.Rx()));
        c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
        c.Bind<engine::scene::SceneManager>().FromInstance(Borrow(bed.Scenes()));
        c.Bind<engine::io::IAssetLoader>().FromInstance(assets);
        ::Localization::test_kit::BindLocalisedTexts(c);
        SplashMenuInstaller::InstallMenu(c);
        // Runs after the installer and supplies the button services as fakes that tests can set
        // and count.
        BindButtonLookFakes(c);
      });
  // Has to follow Load, which sets container. The recorders start after this too, so signals holds
  // what is emitted once the menu stands.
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
HomeBed::~HomeBed() {
  // The callbacks write to signals through this, so they are ended while the members are still
  // alive.
  for (auto& watch : watches) watch.Dispose();
}

void HomeBed::OpenHome(MenuType from, bool completeLoading) {
  // Sent before the menu state, so the home menu opens with loading already over. Pass false to
  // open it while loading is pending, or to reopen it without a second event.
  if (completeLoading) loading->done.OnNext({});
  // Both flags are set together, as one menu closes while the other opens. Three frames pass in
  // this state before Done.
  menu->Set(from, MenuType::SplashMenu, TransitionState::Closing | TransitionState::Opening);
  bed.RunFrames(3);
  menu->Set(from, MenuType::SplashMenu, TransitionState::Done);
  bed.Advance(2.0);
}
void HomeBed::LeaveHome(MenuType to) {
  menu->Set(MenuType::SplashMenu, to, TransitionState::Closing | TransitionState::Opening);
  bed.RunFrames(2);
  menu->Set(MenuType::SplashMenu, to, TransitionState::Done);
  // Gives the menu's waits two more frames to react to Done before the test goes on.
  bed.RunFrames(2);
}
void HomeBed::Click(const std::string& id) {
  auto served = container->Resolve<Common::Component::Runtime::IButton>(id);
  ClickButton(*served);
}
void HomeBed::ClickButton(Common::Component::Runtime::IButton& served) {
  // The cast to a reference throws std::bad_cast when the served button is not a scene component.
  // The click then goes to the Button on the same game object, so it takes the scene's own click
  // path and not a shortcut through IButton.
  auto& component = dynamic_cast<engine::scene::Component&>(served);
  auto* button = component.GetGameObject().GetComponent<engine::scene::Button>();
  engine::scene::PointerEventData data;
  button->OnPointerClick(data);
}
void HomeBed::ShowNextDispatch(PopupType popup) {
  // Posted and not called directly, so the code that just emitted a signal finishes its step
  // before the popup opens. The callback copies the shared pointer, which keeps the queue alive
  // until it runs.
  bed.Loop().Post([queue = popups, popup] { queue->Show(popup); });
}

}  // namespace Lettora::Scripts::Runtime::Menus::Splash::testkit
