// Compiled once for the navigation's tests: the bed's sources and the
// installation of the nineteen streams are built here, not in every test file.
#include "app/navigation/navigation_test_kit.h"

namespace Lettora::Scripts::Runtime::Transitions::testkit {

// Only index, id, type, date and requireAd vary between levels; the other arguments are fixed. The
// category text depends on the type: a Classic level gets "cat", any other type an empty string.
// The index is stored as given, with no check against a level count or against other levels.
Level MakeLevel(int32_t index, std::string id, Common::LevelConfig::LevelType type, engine::core::DateTime date,
                bool requireAd) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<L>>(
      index, std::move(id), type == Common::LevelConfig::LevelType::Classic ? "cat" : "", type, date, 0, false,
      nullptr, requireAd, 0, false);
}


// Copies only the boolean rows of the built-in table. A row of another type is skipped, so asking
// for its key through GetBoolValue throws just as an unknown key does.
Switches::Switches() {
  for (const auto& row : DefaultConfig::BuiltInConfigValues()) {
    if (const bool* value = std::get_if<bool>(&row.value)) {
      // An interstitial switch starts on even when its built-in value is false; other switches
      // keep their built-in value. A test that needs one off writes to `values` after
      // construction.
      values[std::string(row.key)] = IsInterstitialSwitch(row.key) ? true : *value;
    }
  }
}
Switches::~Switches() = default;

// Works on a const object because `asked` is mutable. The lookup comes before the recording, so a
// key that is missing throws and leaves no trace in `asked`.
bool Switches::GetBoolValue(std::string_view key) const {
  const auto found = values.find(std::string(key));
  if (found == values.end()) throw std::out_of_range("no boolean value " + std::string(key));
  // Recorded whatever the answer, once per read and in order, repeats included.
  // FakeInterstitialAllowed reads the switch before its own `pacingAllows`, so a key is recorded
  // even when the pacing then refuses.
  if (IsInterstitialSwitch(key)) asked.emplace_back(key);
  return found->second;
}

// The loading counter starts at 1, not 0; the other properties keep their default values. A test
// that needs another count sets `loadings` itself.
Account::Account() : loadings{User::TotalLoadingCompleted{1}} {}
Account::~Account() = default;

MenuStates::MenuStates() : state{tr::MenuState{}} {}
MenuStates::~MenuStates() = default;
const engine::rx::IReadOnlyReactiveProperty<tr::MenuState>& MenuStates::CurrentMenuState() const { return state; }
// This is how a test moves the menu: TransitionToMenu only appends the wanted menu to
// `transitions` and leaves `state` as it was. The last field of the state is false for every call.
void MenuStates::Set(tr::MenuType previous, tr::MenuType current, tr::TransitionState transition) {
  state.SetValue(tr::MenuState{previous, current, transition, false});
}

PopupStates::PopupStates() : state{GamePopupState{}} {}
PopupStates::~PopupStates() = default;
const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& PopupStates::CurrentPopupState() const { return state; }
// Empty whatever Set was given, so code that looks for a waiting popup finds none.
Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> PopupStates::NextPopup() const {
  return Common::Optionals::Empty<::Popups::WantToShowPopup<Popups::PopupType>>();
}
// Subscribes to the same property that CurrentPopupState returns, so a reader of either contract
// follows the same Set calls.
engine::rx::Disposable PopupStates::SubscribeObserver(engine::rx::ObserverPtr<GamePopupState> observer) {
  return state.SubscribeObserver(std::move(observer));
}
void PopupStates::Set(Popups::PopupType popup, ::Popups::PopupTransitionState transition,
                      ::Popups::PopupClosingReason reason) {
  // The reason comes first in the aggregate although it is the last parameter here. The menu field
  // is SplashMenu in each state pushed, whatever menu MenuStates currently shows.
  state.SetValue(GamePopupState{reason, transition, tr::MenuType::SplashMenu, popup});
}

std::shared_ptr<GameConfiguration> MakeGameConfiguration(
    int32_t count, std::shared_ptr<Common::LevelConfig::test_kit::ScriptedVirtualLevels> virtualLevels) {
  std::vector<Level> levels;
  // Indices start at 1 and match the ids: a count of 3 gives L1, L2 and L3 with indices 1, 2 and
  // 3. A count of zero or less gives no levels.
  for (int32_t i = 1; i <= count; ++i) levels.push_back(MakeLevel(i, "L" + std::to_string(i)));
  // The category table is empty, so a test that looks categories up needs a configuration of its
  // own, passed to `gameConfiguration->Set`.
  return std::make_shared<GameConfiguration>("1", std::move(levels), GameConfiguration::CategoryTable{},
                                             std::move(virtualLevels), "en_US");
}


template <class T>
void NavigationBed::BindSignal(engine::di::Container& c, const Ptr<Signal<T>>& signal) {
  // The contract is told apart by T alone, so two signals carrying the same T would bind the same
  // contract. Streams with an interface of their own, such as `playFromLeaderboard`, are bound by
  // that interface instead.
  c.Bind<Common::IObservable<T>>().FromInstance(signal);
}

// Members are built in the order the header declares them, not the order written here. `switches`
// must stay declared before `pacing`, which receives it in its constructor.
NavigationBed::NavigationBed()
    : switches(Make<Switches>()),
      pacing(std::make_shared<FakeInterstitialAllowed>(switches)),
      account(Make<Account>()),
      languageTutorial(Make<Popups::NoLanguageTutorialDue>()),
      menu(Make<MenuStates>()),
      popups(Make<PopupStates>()),
      themeBack(Make<FakeButton>()),
      pauseButton(Make<FakeButton>()),
      levelMenuButton(Make<FakeButton>()),
      levelMenuBack(Make<FakeButton>()),
      levelClicks(Make<LevelClicks>()),
      loadingCompleted(Make<PushStream<Loading::ILoadingCompletedStream>>()),
      backKey(Make<PushStream<tr::IWantToBackStream>>()),
      rewarded(Make<PushStream<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>>>()),
      backFromShop(Make<Signal<InGame::WantToBackFromShopMenu>>()),
      backFromOptions(Make<Signal<InGame::WantToBackFromOptionsMenu>>()),
      levelLeft(Make<Signal<InGame::WantToBackFromInGameMenu<L>>>()),
      shopIcon(Make<Signal<InGame::ForegroundShopIconClickedInfo>>()),
      endGameClosing(Make<Signal<EndGame::WantToHideEndGameMenu<L>>>()),
      backFromCollection(Make<Signal<Collection::WantToBackFromCollectionMenu>>()),
      quizClosing(Make<Signal<Quiz::WantToHideQuizMenu<L>>>()),
      dailyPopupClosing(Make<Signal<DailyPuzzle::WantToHideDailyPuzzlePopup<L>>>()),
      dailyPopupShow(Make<Signal<DailyPuzzle::WantToShowDailyPuzzlePopup<L>>>()),
      leaderboardLeft(Make<Signal<GameServices::Leaderboard::WantToQuitLeaderboardMenu>>()),
      profileLeft(Make<Signal<Profile::WantToQuitProfileMenu>>()),
      playFromSplash(Make<Signal<Menus::Splash::WantToPlayClassicFromSplashMenu>>()),
      dailyButton(Make<Signal<DailyButton>>()),
      optionsButton(Make<Signal<Menus::Splash::WantToDisplayOptionsMenuFromSplashMenu>>()),
      themeButton(Make<Signal<Menus::Splash::WantToDisplayThemeMenuFromSplashMenu>>()),
      store(Make<Signal<::Shop::IAPInitializedInfo>>()),
      postShopDiscount(Make<Signal<Shop::WantToOpenShopFromPostShopWithDiscountPopupSignal>>()),
      bankruptcies(Make<PushStream<::Currencies::Runtime::IBankruptcyNotification<Currencies::CurrencyType>>>()),
      playFromLeaderboard(Make<PushStream<tr::IWantToGoToInGameFromLeaderboardMenuStream<L>>>()),
      endGameTrigger(Make<PushStream<tr::IEndGameTriggerStream<L>>>()),
      resume(Make<PushStream<tr::IWantToResumeInGameStream<L, float>>>()),
      lastCompleted(std::make_shared<PushStream<User::IUserLastCompletedLevelStream<L>>>(true)),
      virtualLevels(Make<Common::LevelConfig::test_kit::ScriptedVirtualLevels>()),
      gameConfiguration(Make<GameConfigurationProperty>()),
      dailyConfiguration(Make<DailyConfigurationProperty>()),
      quizFlow(Make<Quiz::QuizFlowController>()) {}
NavigationBed::~NavigationBed() = default;

void NavigationBed::Load() {
  // Set before the scene loads, because the property hands its current value to each new
  // subscriber at once and reports HasValue as true even before any Set. A stream subscribing
  // earlier would first receive a default-constructed pointer.
  gameConfiguration->Set(MakeGameConfiguration(3, virtualLevels));
  bed.Load([](engine::scene::SceneBuilder&) {}, [this](engine::di::Container& c) {
    BindSharedSources(c);
    // The bed's own object, so a test can change `pacing->pacingAllows` after loading. It starts
    // false: with a switch on, the answer is true && false, so no interstitial is allowed until
    // the test changes it.
    c.Bind<Ads::IInterstitialAllowedService>().FromInstance(pacing);
    c.Bind<Popups::IGameLanguageTutorialController>().FromInstance(languageTutorial);
    c.Bind<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>>().FromInstance(rewarded);
    BindSignal(c, backFromShop);
    BindSignal(c, backFromOptions);
    BindSignal(c, levelLeft);
    BindSignal(c, shopIcon);
    BindSignal(c, endGameClosing);
    BindSignal(c, backFromCollection);
    BindSignal(c, quizClosing);
    BindSignal(c, dailyPopupClosing);
    BindSignal(c, dailyPopupShow);
    BindSignal(c, leaderboardLeft);
    BindSignal(c, profileLeft);
    BindSignal(c, playFromSplash);
    BindSignal(c, dailyButton);
    BindSignal(c, optionsButton);
    BindSignal(c, themeButton);
    BindSignal(c, store);
    BindSignal(c, postShopDiscount);
    c.Bind<tr::IWantToGoToInGameFromLeaderboardMenuStream<L>>().FromInstance(playFromLeaderboard);
    c.Bind<Quiz::QuizFlowController>().FromInstance(quizFlow);
    c.Bind<AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<Ads::RewardedAdSourceType>>()
        .FromInstance(Make<NoRewardedRequests>());
    c.Install<LettoraTransitionInstaller<L, Cat, float, float>>();
  });
}

// The members `playFromSplash`, `dailyButton`, `optionsButton`, `themeButton`, `pacing` and
// `languageTutorial` are not bound by this load, so pushing or changing them does not reach the
// streams. Tests that need them use Load.
void NavigationBed::LoadWithStandIns() {
  gameConfiguration->Set(MakeGameConfiguration(3, virtualLevels));
  bed.Load([](engine::scene::SceneBuilder&) {}, [this](engine::di::Container& c) {
    BindSharedSources(c);
    // The aliasing constructor with an empty owner gives a pointer that neither counts nor
    // deletes: the scheduler stays the property of `bed`, and must not be used through the
    // container after the bed is gone.
    c.Bind<engine::rx::MainThreadScheduler>().FromInstance(Ptr<engine::rx::MainThreadScheduler>(Ptr<void>(), &bed.Rx()));
    // No member keeps this stream; a test that wants to push on it gets it through Resolve.
    c.Bind<AdsPackageToTemplateWrapper::IWantToShowInterstitialStream>().FromInstance(
        Make<PushStream<AdsPackageToTemplateWrapper::IWantToShowInterstitialStream>>());
    // The end-of-level menu is not installed here either: its closing comes from the test.
    BindSignal(c, endGameClosing);
    // Nor is the shop: the store's readiness, the shop icon and the way back come from the test.
    BindSignal(c, store);
    BindSignal(c, shopIcon);
    BindSignal(c, backFromShop);
    BindSignal(c, postShopDiscount);
    // Nor is the quiz: its flow status and its closing come from the test.
    c.Bind<Quiz::QuizFlowController>().FromInstance(quizFlow);
    BindSignal(c, quizClosing);
    // Nor is the daily puzzle calendar: its show requests and its closing come from the test.
    BindSignal(c, dailyPopupClosing);
    BindSignal(c, dailyPopupShow);
    // Nor is the leaderboard menu: its quit and its Play come from the test.
    BindSignal(c, leaderboardLeft);
    c.Bind<tr::IWantToGoToInGameFromLeaderboardMenuStream<L>>().FromInstance(playFromLeaderboard);
    // Nor are the profile and collection menus: their ways back come from the test.
    BindSignal(c, profileLeft);
    BindSignal(c, backFromCollection);
    c.Install<StandIns::StandInsInstaller>();
    // Nor are the ads: their pacing refuses every interstitial, no placement asks for a rewarded ad, and rewarded
    // results come from the test.
    c.Bind<Ads::IInterstitialAllowedService>().FromInstance(std::make_shared<FakeInterstitialAllowed>(switches));
    c.Bind<AdsPackageToTemplateWrapper::IWantToPrepareForShowRewardedStream<Ads::RewardedAdSourceType>>()
        .FromInstance(Make<NoRewardedRequests>());
    c.Bind<Common::Application::IAdRewardedResultStream<Ads::RewardedAdSourceType>>().FromInstance(rewarded);
    // The options and in-game menus are not installed here either: their ways back come from the test.
    BindSignal(c, backFromOptions);
    BindSignal(c, levelLeft);
    // The language tutorial is the main scene's own: here it is never due.
    c.BindInterfacesTo<Popups::NoLanguageTutorialDue>().AsSingle();
    // The home screen is not installed here: its four signals stay silent.
    c.BindInterfacesTo<Menus::Splash::NoSplashMenuSignals>().AsSingle();
    // The same installer with the same type arguments as in Load: the two loads differ in the
    // sources, not in the navigation streams under test.
    c.Install<LettoraTransitionInstaller<L, Cat, float, float>>();
  });
}

void NavigationBed::BindSharedSources(engine::di::Container& c) {
  // Kept for Resolve, which dereferences it unchecked: one of the two loads must run before any
  // Resolve. The bed does not own the container.
  container = &c;
  using Button = Common::Component::Runtime::IButton;
  // The four buttons share one contract and differ only by id, so each id must match, letter for
  // letter, the one its reader asks for.
  c.Bind<Button>().WithId("Menu/Themes/BackButton").FromInstance(themeBack);
  c.Bind<Button>().WithId("InGameMenu/PauseButton").FromInstance(pauseButton);
  c.Bind<Button>().WithId("SplashMenu/LevelMenuButton").FromInstance(levelMenuButton);
  c.Bind<Button>().WithId("LevelMenu/BackButton").FromInstance(levelMenuBack);
  c.Bind<Levels::ILevelClickedController<L>>().FromInstance(levelClicks);
  // Non-owning pointer again: the clocks belong to `bed`, so a test that moves them there moves
  // them for the streams too.
  c.Bind<engine::core::Clocks>().FromInstance(Ptr<engine::core::Clocks>(Ptr<void>(), &bed.Clocks()));
  // The same object the pacing reads, so a stream's direct switch read and one made through the
  // pacing end up in the same `asked` list.
  c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(switches);
  c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(account);
  c.Bind<tr::ICurrentMenuStateController>().FromInstance(menu);
  // One object under two contracts, here and on the next line: a single Set reaches both those who
  // read the current popup state and those who subscribe to it.
  c.Bind<GamePopupController>().FromInstance(popups);
  c.Bind<Common::IObservable<GamePopupState>>().FromInstance(popups);
  c.Bind<Loading::ILoadingCompletedStream>().FromInstance(loadingCompleted);
  c.Bind<tr::IWantToBackStream>().FromInstance(backKey);
  c.Bind<::Currencies::Runtime::IBankruptcyNotification<Currencies::CurrencyType>>().FromInstance(bankruptcies);
  c.Bind<tr::IEndGameTriggerStream<L>>().FromInstance(endGameTrigger);
  c.Bind<tr::IWantToResumeInGameStream<L, float>>().FromInstance(resume);
  c.Bind<User::IUserLastCompletedLevelStream<L>>().FromInstance(lastCompleted);
  c.Bind<Common::LevelConfig::IGameConfigurationReactiveProperty<L, Cat>>().FromInstance(gameConfiguration);
  // Neither load gives this property a value, so a subscriber first receives a default-constructed
  // pointer until the test calls Set.
  c.Bind<Common::LevelConfig::IDailyLevelReactiveProperty<L>>().FromInstance(dailyConfiguration);
}

// Hands over the record and starts a new one: after two reads of one interstitial switch the first
// call returns that key twice, and a second call straight after returns an empty list.
std::vector<std::string> NavigationBed::TakeAsked() {
  auto asked = std::move(switches->asked);
  // A moved-from vector is valid but its content is unspecified; clearing it guarantees that the
  // next record starts empty.
  switches->asked.clear();
  return asked;
}

}  // namespace Lettora::Scripts::Runtime::Transitions::testkit
