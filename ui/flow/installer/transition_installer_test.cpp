/*
 * Installs the transition installer into a loaded menu scene, beside fakes for what the game would
 * bind, and checks both the bindings and the behaviour. InstalledBed keeps a handle to the fakes
 * the tests drive, and the container gets the same instances, so a push or a click in a test
 * reaches the installed objects. Load must run before anything else is used, as it binds the
 * fakes, installs the library and sets the container pointer. After that a test pushes input, runs
 * frames and reads what came out.
 */
#include "ui/flow/installer/transition_installer.h"

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "foundations/scenes/scene_test_kit.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace Transitions {
namespace {

using testkit::CategoryPayload;
using testkit::Payload;
using testkit::PushStream;
using Loaded = LoadedLevelData<Payload, float>;

/// No advert ever plays.
class NoRunningAd final : public AdsPackageToTemplateWrapper::IRunningAdController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAd() const override { return playing; }
  engine::rx::ReactiveProperty<bool> playing{false};
};

// Returns the level it was given with a fixed perfect win. It is there so that the game service
// resolves; no test here pushes an end-of-level trigger.
class NoResult final : public IGameService<Payload, float> {
 public:
  EndGameResult<Payload, float> ComputeGameResult(const LevelConfigurationPtr<Payload>& level) override {
    return EndGameResult<Payload, float>(User::UserLevelStatus::WinPerfect, level, 100.0f, 1);
  }
};

// A save that is valid yet holds nothing: lookups come back empty, counts are 0 and writes are
// dropped. IsValid is true, so the streams see a usable save without progress, not a broken one.
class EmptySave final : public User::IUserSaveData<float> {
 public:
  std::string LastCompletedLevelId() const override { return ""; }
  void LastCompletedLevelId(std::string) override {}
  Common::Optional<LevelSave> TryGetLevelSave(const std::string&) const override {
    return Common::Optionals::Empty<LevelSave>();
  }
  std::vector<LevelSave> FilterSaveData(const std::function<bool(const User::ILevelSaveData<float>&)>&) const override {
    return {};
  }
  void SaveLevel(const std::string&, LevelSave) override {}
  void ForceLastCompletedLevel(int32_t, const std::string&) override {}
  int32_t NbLevels() const override { return 0; }
  int32_t MaxLevelIndexCompleted() const override { return 0; }
  void MaxLevelIndexCompleted(int32_t) override {}
  bool IsValid() const override { return true; }
};

/// The menu scene with the transition installer and what the game binds beside it.
struct InstalledBed {
  testkit::MenuScene scene;
  testkit::MenuRequests requests;
  // Declared before the keyboard, whose initializer takes the bed's loop, and after scene and
  // requests, which therefore outlive the bed that is loaded from them.
  engine::testing::TestBed bed;
  std::shared_ptr<testkit::Connectivity> connectivity = std::make_shared<testkit::Connectivity>();
  std::shared_ptr<testkit::ScriptedInterstitials> ads = std::make_shared<testkit::ScriptedInterstitials>();
  std::shared_ptr<testkit::BurgerMenu> burger = std::make_shared<testkit::BurgerMenu>();
  std::shared_ptr<Common::testkit::FakeKeyboardInput> keyboard =
      std::make_shared<Common::testkit::FakeKeyboardInput>(bed.Loop());
  std::shared_ptr<NoRunningAd> runningAd = std::make_shared<NoRunningAd>();
  std::shared_ptr<RecordingApplicationQuitter> quitter = std::make_shared<RecordingApplicationQuitter>();
  std::shared_ptr<PushStream<Common::IObservable<WantToQuitApplicationSignal>>> quit =
      std::make_shared<PushStream<Common::IObservable<WantToQuitApplicationSignal>>>();
  std::shared_ptr<PushStream<IWantToPlaySelectedLevelStream<Payload>>> playSelected =
      std::make_shared<PushStream<IWantToPlaySelectedLevelStream<Payload>>>();
  std::shared_ptr<PushStream<IEndGameTriggerStream<Payload>>> endGame =
      std::make_shared<PushStream<IEndGameTriggerStream<Payload>>>();
  std::shared_ptr<testkit::FakeButton> play = std::make_shared<testkit::FakeButton>();
  std::shared_ptr<PushStream<User::IUserLastCompletedLevelStream<Payload>>> lastCompleted =
      std::make_shared<PushStream<User::IUserLastCompletedLevelStream<Payload>>>(true);
  std::shared_ptr<testkit::GameConfigurationProperty> configuration = std::make_shared<testkit::GameConfigurationProperty>();
  // Not owned, and null until Load's binding callback has run. State and the tests dereference it
  // without a check.
  engine::di::Container* container = nullptr;

  // Binds a new stream to which no handle is kept, for play intents that have to resolve but that
  // no test fires. An intent a test wants to push needs a member instead, as playSelected has.
  template <class I>
  void Intent(engine::di::Container& c) {
    c.Bind<I>().FromInstance(std::make_shared<PushStream<I>>());
  }

  void Load() {
    // The configuration and the empty save are set before the scene loads, so they are already in
    // place when the installed objects are created.
    configuration->Set(testkit::MakeGameConfiguration(3));
    auto lastSave = std::make_shared<PushStream<User::ILastUserSaveDataStream<float>>>(true);
    lastSave->Push(std::make_shared<EmptySave>());
    auto showHide = testkit::PackagedShowHide(bed.Loop());
    bed.Load([&](engine::scene::SceneBuilder& b) { scene.Build(b, showHide); },
             [&](engine::di::Container& c) {
               // Kept for the tests, which resolve from the container after Load has returned.
               container = &c;
               c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
                   bed.SharedRx());
               c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(
                   std::make_shared<engine::sdk::RecordingPerformanceMonitoring>());
               c.Bind<Common::Web::IInternetAvailableController>().FromInstance(connectivity);
               requests.Bind(c);
               requests.BindExtraInterstitial(c);
               // One object serves both advert contracts, so the readiness and the results come
               // from the same script.
               c.Bind<AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController>().FromInstance(ads);
               c.Bind<AdsPackageToTemplateWrapper::IAdInterstitialResultStream>().FromInstance(ads);
               c.Bind<AdsPackageToTemplateWrapper::IRunningAdController>().FromInstance(runningAd);
               c.Bind<Common::IObservable<BurgerMenuInfos>>().FromInstance(burger);
               c.Bind<Common::IKeyboardInput>().FromInstance(keyboard);
               c.Bind<IApplicationQuitter>().FromInstance(quitter);
               c.Bind<Common::IObservable<WantToQuitApplicationSignal>>().FromInstance(quit);
               // Buttons share one contract and are told apart by their scene id. The play button
               // is kept as a member because a test clicks it; the resume button only has to
               // exist.
               c.Bind<Common::Component::Runtime::IButton>().WithId("SplashMenu/PlayButton").FromInstance(play);
               c.Bind<Common::Component::Runtime::IButton>()
                   .WithId("PauseMenu/ResumeButton")
                   .FromInstance(std::make_shared<testkit::FakeButton>());
               c.Bind<User::IUserLastCompletedLevelStream<Payload>>().FromInstance(lastCompleted);
               c.Bind<User::ILastUserSaveDataStream<float>>().FromInstance(lastSave);
               c.Bind<Common::LevelConfig::IGameConfigurationReactiveProperty<Payload, CategoryPayload>>().FromInstance(
                   configuration);
               c.Bind<IEndGameTriggerStream<Payload>>().FromInstance(endGame);
               c.Bind<IGameService<Payload, float>>().FromInstance(std::make_shared<NoResult>());
               Intent<IWantToGoToInGameFromLeaderboardMenuStream<Payload>>(c);
               Intent<IWantToRetryLastCompletedLevelStream<Payload>>(c);
               Intent<IWantToRetryCurrentLevelStream<Payload>>(c);
               Intent<IWantToPlayNextLevelStream<Payload>>(c);
               c.Bind<IWantToPlaySelectedLevelStream<Payload>>().FromInstance(playSelected);
               Intent<IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<Payload>>(c);
               // Installed last, after the contracts its objects depend on. The first two
               // arguments are the level and category payloads; the two floats are the result and
               // save data, matching IGameService<Payload, float> and EmptySave.
               c.Install<TransitionInstaller<Payload, CategoryPayload, float, float>>();
             });
  }
  const MenuState& State() { return container->Resolve<ICurrentMenuStateController>()->CurrentMenuState().Value(); }
  bool RunUntilDone() {
    // The state is read afresh at each check because it changes as frames run. The outcome is
    // returned so that a test can assert that the transition did finish.
    return bed.RunUntil([&] { return State().TransitionState == TransitionState::Done; }, 400,
                        std::chrono::microseconds(0));
  }
};

// Resolves the contract twice: the cast shows that the expected class stands behind it, and the
// equal pointers show that it is a single instance. Where both arguments are the same class the
// cast proves little, and the check is about being bound once. A failed ASSERT leaves only this
// helper, so the calling test goes on to its next binding.
template <class Contract, class Concrete>
void ExpectBound(engine::di::Container& c) {
  const auto object = c.Resolve<Contract>();
  ASSERT_TRUE(object) << typeid(Contract).name();
  EXPECT_NE(dynamic_cast<Concrete*>(object.get()), nullptr) << typeid(Concrete).name();
  EXPECT_EQ(object, c.Resolve<Contract>()) << "one instance: " << typeid(Concrete).name();
}

TEST(TransitionInstaller, BindsTheLevelFlowTheMenusTheBackKeyAndQuitting) {
  InstalledBed b;
  b.Load();
  auto& c = *b.container;
  ExpectBound<ICurrentLevelStream<Payload>, CurrentLevelStream<Payload, float>>(c);
  ExpectBound<IGameCompletedStream<Payload, float>, GameCompletedStream<Payload, float>>(c);
  ExpectBound<IWantToGoToInGameFromSplashMenuStream<Payload>,
              WantToGoToInGameFromSplashMenuStream<Payload, CategoryPayload>>(c);
  ExpectBound<IWantToResumeInGameStream<Payload, float>, WantToResumeInGameStream<Payload, float>>(c);
  ExpectBound<ILoadGameLevelStream<Payload, float>, LoadGameLevelStream<Payload, float>>(c);
  ExpectBound<INewLevelCompletedStream<Payload, float>, NewLevelCompletedStream<Payload, float, float>>(c);
  ExpectBound<MenuCanvasAndCamerasVisibilityController, MenuCanvasAndCamerasVisibilityController>(c);
  ExpectBound<DailyPuzzleMenuAnimationRootController, DailyPuzzleMenuAnimationRootController>(c);
  ExpectBound<AdvertisementMenuAnimationRootController, AdvertisementMenuAnimationRootController>(c);
  ExpectBound<QuitApplicationController, QuitApplicationController>(c);
  ExpectBound<ProfileMenuAnimationRootController, ProfileMenuAnimationRootController>(c);
  // The menu state machine is reached through two contracts, one for the current state and one for
  // its stream, so each is checked against the same class.
  ExpectBound<ICurrentMenuStateController, CurrentMenuStateController>(c);
  ExpectBound<ICurrentMenuStateStream, CurrentMenuStateController>(c);
  ExpectBound<IWantToBackStream, WantToBackStream>(c);
}

TEST(TransitionInstaller, ThePlayButtonsLevelReachesTheInGameMenuAsItOpens) {
  InstalledBed b;
  b.Load();
  // Lets the scene's opening transition finish first; otherwise the wait further down could not be
  // put down to the in-game menu requested here.
  ASSERT_TRUE(b.RunUntilDone());
  std::vector<Loaded> loaded;
  // Subscribed before any intent is pushed, so the vector also shows an emission that comes too
  // early or twice.
  auto subscription = b.container->Resolve<ILoadGameLevelStream<Payload, float>>()->Subscribe(
      [&](const Loaded& level) { loaded.push_back(level); });
  std::vector<LevelConfigurationPtr<Payload>> current;
  auto currentSubscription = b.container->Resolve<ICurrentLevelStream<Payload>>()->Subscribe(
      [&](const LevelConfigurationPtr<Payload>& level) { current.push_back(level); });

  // An empty optional: no level has been completed yet. It is pushed ahead of the click, so that
  // the splash menu's play stream has this answer when the button fires.
  b.lastCompleted->Push(Common::Optionals::Empty<LevelConfigurationPtr<Payload>>());
  b.play->Click();
  // Comes after the click on purpose. Two play intents are now pending, and the load must carry
  // the later one, L3; with the two lines swapped the selected level would be the earlier intent.
  b.playSelected->Push(testkit::MakeLevel(3, "L3"));
  b.requests.Request(MenuType::InGameMenu);
  // No frame has run since the request, so this and the next check require the menu to start
  // opening, and the level to be emitted, within the Request call itself.
  EXPECT_TRUE(b.State().IsOpening(MenuType::InGameMenu));
  ASSERT_EQ(loaded.size(), 1u) << "emitted as the in-game menu starts opening";
  EXPECT_EQ(loaded[0].LevelConfiguration->Id(), "L3") << "the later play intent wins";
  ASSERT_TRUE(b.RunUntilDone());
  // Still one after the transition is done: reaching the end of the opening must not load the
  // level again.
  EXPECT_EQ(loaded.size(), 1u);
  ASSERT_EQ(current.size(), 1u);
  EXPECT_EQ(current[0]->Id(), "L3");
}

TEST(TransitionInstaller, TheBackKeyAndTheQuitSignalWorkInTheScene) {
  InstalledBed b;
  b.Load();
  int backs = 0;
  auto subscription =
      b.container->Resolve<IWantToBackStream>()->Subscribe([&](const engine::rx::Unit&) { ++backs; });
  // Held through four frames, yet one value is expected, since only the frame of the press counts.
  b.keyboard->Hold(true);
  b.bed.RunFrames(4);
  EXPECT_EQ(backs, 1);

  b.quit->Push({});
  b.quit->Push({});
  // The pushes alone must not quit; both calls arrive with the next frame, one for each signal.
  EXPECT_EQ(b.quitter->calls, 0);
  b.bed.RunFrames(1);
  EXPECT_EQ(b.quitter->calls, 2);
}

}  // namespace
}  // namespace Transitions
