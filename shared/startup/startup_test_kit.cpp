// Compiled once per test target: the kit's service graph is built here, not
// in every test file that includes the kit.
#include "shared/startup/startup_test_kit.h"

namespace Startup::testkit {

MenuStates::MenuStates() = default;
MenuStates::~MenuStates() = default;

engine::rx::Disposable MenuStates::SubscribeObserver(engine::rx::ObserverPtr<Transitions::MenuState> observer) {
  // The subject's buffer holds one state, so a late subscriber gets only the latest push, and
  // nothing if no state was pushed yet.
  return states_.SubscribeObserver(std::move(observer));
}

void MenuStates::Push(Transitions::MenuState state) { states_.OnNext(state); }

// Pushes the state the watchdog's loading-menu wait looks for; a test that never reaches it gets
// that error line after 10 s of real time.
void MenuStates::LoadingDone() {
  Push({Transitions::MenuType::LoadingMenu, Transitions::MenuType::LoadingMenu, Transitions::TransitionState::Done});
}

FakeUser::FakeUser() = default;
FakeUser::~FakeUser() = default;

AdsNeverAnswer::AdsNeverAnswer() = default;
AdsNeverAnswer::~AdsNeverAnswer() = default;

engine::rx::Disposable AdsNeverAnswer::SubscribeObserver(engine::rx::ObserverPtr<AdInitializedInfo> observer) {
  // Subscribing works as usual, but nothing in the class ever calls OnNext on this private
  // subject.
  return never_.SubscribeObserver(std::move(observer));
}

void BindChainInputs(engine::di::Container& c, engine::testing::TestBed& bed,
                     std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance,
                     std::shared_ptr<MenuStates> menuStates, std::shared_ptr<FakeUser> user) {
  c.Bind<engine::rx::MainThreadScheduler>().FromInstance(bed.SharedRx());
  c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(std::move(performance));
  c.Bind<Transitions::ICurrentMenuStateStream>().FromInstance(std::move(menuStates));
  c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(std::move(user));
}

// A flag set to false leaves its steps without an answerer, and the caller must then bind one or
// the chain waits there.
void BindEveryStandIn(engine::di::Container& c, bool withCrashAndTracking, bool withGdpr, bool withLocalization,
                      bool withLevelConfigurations, bool withDailySave) {
  using B = Common::BindingExtensions;
  // Default-constructed, so both of its options are on and it binds steps 16, 18 and 19; the calls
  // below add the others.
  c.Install<StartupStandInsInstaller>();
  BindAttributionAndTaggingStandIns(c);
  BindPremiumWheelAndCollectionsStandIns(c);
  BindCurrenciesStandIn(c);
  BindMissionsConfigurationStandIn(c);
  BindAchievementsStandIn(c);
  BindEndGameRewardsNoThemeStandIn(c);
  BindShopRemoteStandIn(c);
  B::BindController<QuizConfigurationStandIn>(c);
  if (withLocalization) B::BindController<LocalizationStandIn>(c);
  B::BindController<ConfigValuesStandIn>(c);
  if (withLevelConfigurations) {
    B::BindController<GameConfigurationStandIn>(c);
    B::BindController<DailyGameConfigurationStandIn>(c);
  }
  B::BindController<UserSaveDataStandIn>(c);
  if (withDailySave) B::BindController<DailyGameSaveDataStandIn>(c);
  // One flag covers both services, so a test that replaces one must bind the other too.
  if (withCrashAndTracking) {
    B::BindController<CrashlyticsStandIn>(c);
    B::BindController<TrackingStandIn>(c);
  }
  if (withGdpr) B::BindController<GdprStandIn>(c);
  c.Bind<Common::IObservable<AdInitializedInfo>>().FromInstance(std::make_shared<AdsNeverAnswer>());
}

StartupBed::StartupBed(std::function<void(engine::di::Container&, engine::testing::TestBed&)> extra,
                       bool crashAndTrackingStandIns, std::function<void(engine::scene::SceneBuilder&)> build,
                       bool gdprStandIn, bool localizationStandIn, bool levelConfigurationStandIns,
                       bool dailySaveStandIn)
    : performance(std::make_shared<engine::sdk::RecordingPerformanceMonitoring>()),
      menuStates(std::make_shared<MenuStates>()),
      user(std::make_shared<FakeUser>()) {
  bed.Log();
  bed.Load([&](engine::scene::SceneBuilder& b) {
             if (build) build(b);
           },
           [&](engine::di::Container& c) {
             container = &c;
             BindChainInputs(c, bed, performance, menuStates, user);
             // The flags are all plain bools, so swapping two of them would still compile; keep
             // this order the same as BindEveryStandIn's parameters.
             BindEveryStandIn(c, crashAndTrackingStandIns, gdprStandIn, localizationStandIn, levelConfigurationStandIns,
                              dailySaveStandIn);
             if (extra) extra(c, bed);
             c.Install<PluginInitializationOrderInstaller>();
           });
  bed.Log();  // capture from the start
  chain = container->Resolve<PluginInitializationOrderController>();
  requests = container->Resolve<PluginInitializationRequests>();
}

StartupBed::~StartupBed() = default;

// Reads the same recorder that was bound for the chain; names are copied in the recorder's order,
// and repeats are kept.
std::vector<std::string> StartupBed::MomentNames() const {
  std::vector<std::string> names;
  for (const auto& m : performance->Moments()) names.push_back(m.name);
  return names;
}

// Steps count from 1 and the counter ends one past the last: with 23 steps, 23 means the last
// answer is still awaited and 24 means complete.
bool StartupBed::Complete() const { return chain->CurrentStep() == kStartupStepCount + 1; }

}  // namespace Startup::testkit
