// Compiled once for the end-of-level menu's tests: the fakes, the bed and its
// container bindings are built here, not in every test file.
#include "game/levels/end/end_game_test_kit.h"

#include "engine/tasks/waits.h"

#include "engine/core/clocks.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/localisation/remaining_time_text_controller.h"

namespace Lettora::Scripts::Runtime::EndGame::testkit {

EndGameMenuObjects BuildMenuOnCanvas(engine::scene::SceneBuilder& b) {
  auto& canvas = b.AddCanvas("EndGameMenu");
  return BuildEndGameMenuObjects(b, b.Ui("AnimationRoot", canvas.GetGameObject(), engine::scene::UiRect::Stretch()));
}


std::shared_ptr<::Localization::LocalizationManager> EnglishTexts(engine::testing::TestBed& bed, const std::string& csv) {
  auto localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), Borrow(bed.Clocks()));
  localization->LoadFromString("en_US", csv);
  return localization;
}


// Only the index and type vary; the name follows the index, as "L5" for 5. Each call makes a new
// object, so two levels with the same index and type are equal in content but not as pointers.
Level MakeLevel(int32_t index, Common::LevelConfig::LevelType type) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<L>>(
      index, "L" + std::to_string(index), "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, nullptr, false, 0,
      false);
}


// Copies the int and bool rows of the built-in config, so tests run on those defaults, and skips
// rows of other types.
BuiltInValues::BuiltInValues() {
  for (const auto& row : DefaultConfig::BuiltInConfigValues()) {
    if (const int32_t* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
    if (const bool* b = std::get_if<bool>(&row.value)) bools[std::string(row.key)] = *b;
  }
}
BuiltInValues::~BuiltInValues() = default;
// A key with no int row throws std::out_of_range from at(), and so does a key whose row is a bool,
// so a misspelt or wrongly typed read ends the test and is not taken for zero.
int32_t BuiltInValues::GetIntValue(std::string_view key) const { return ints.at(std::string(key)); }
bool BuiltInValues::GetBoolValue(std::string_view key) const { return bools.at(std::string(key)); }
// The getters for types that the constructor does not copy throw, so a new read of such a value
// shows up as an error at once.
std::string BuiltInValues::GetStringValue(std::string_view) const { throw std::logic_error("not read"); }
int64_t BuiltInValues::GetLongValue(std::string_view) const { throw std::logic_error("not read"); }
bool BuiltInValues::HasIntValue(std::string_view key) const { return ints.count(std::string(key)) != 0; }
double BuiltInValues::GetDoubleValue(std::string_view) const { throw std::logic_error("not read"); }
double BuiltInValues::GetFloatValue(std::string_view) const { throw std::logic_error("not read"); }

MenuStates::MenuStates() : state{::Transitions::MenuState{}} {}
MenuStates::~MenuStates() = default;
const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& MenuStates::CurrentMenuState() const {
  return state;
}
void MenuStates::Set(MenuType previous, MenuType current, ::Transitions::TransitionState transition) {
  state.SetValue(::Transitions::MenuState{previous, current, transition, false});
}

PopupStates::PopupStates() : state{GamePopupState{}} {}
PopupStates::~PopupStates() = default;
const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& PopupStates::CurrentPopupState() const { return state; }
// Shows the front of `waiting` without removing it, so repeated calls give the same popup until
// the test changes the queue.
Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> PopupStates::NextPopup() const {
  if (waiting.empty()) return Common::Optionals::Empty<::Popups::WantToShowPopup<Popups::PopupType>>();
  return Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>>({waiting.front()}, true);
}
engine::rx::Disposable PopupStates::SubscribeObserver(engine::rx::ObserverPtr<GamePopupState> observer) {
  return state.SubscribeObserver(std::move(observer));
}
// The popup and its transition are the test's choice; the closing reason is Close and the menu
// EndGameMenu each time, even while a popup opens.
void PopupStates::Set(Popups::PopupType popup, ::Popups::PopupTransitionState transition) {
  state.SetValue(GamePopupState{::Popups::PopupClosingReason::Close, transition, MenuType::EndGameMenu, popup});
}

GameConfigurationProperty::GameConfigurationProperty() = default;
GameConfigurationProperty::~GameConfigurationProperty() = default;
// Hands over the value once, during the call, and keeps no observer. A value set later is not
// heard, so it has to be in place before anything subscribes.
engine::rx::Disposable GameConfigurationProperty::SubscribeObserver(
    engine::rx::ObserverPtr<GameConfigurationPtr> observer) {
  observer->OnNext(value);
  return {};
}

// Levels run from 1 to `count` with no gaps, so 20 gives L1 to L20 and 0 gives an empty list.
GameConfigurationPtr MakeGameConfiguration(int32_t count) {
  std::vector<Level> levels;
  for (int32_t i = 1; i <= count; ++i) levels.push_back(MakeLevel(i));
  return std::make_shared<GameConfiguration>("1", std::move(levels), GameConfiguration::CategoryTable{},
                                             std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>(),
                                             "en_US");
}


Balances::Balances() : stars{0}, types{Currencies::CurrencyType::Stars} {}
Balances::~Balances() = default;
// Ignores the currency asked for and answers with the stars, so any currency reads as the same
// number.
const engine::rx::IReadOnlyReactiveProperty<int32_t>& Balances::CurrencyCurrentValue(Currencies::CurrencyType) const {
  return stars;
}

engine::tasks::Task<> LexicalIQBlockNextFrame::PrepareLexicalIQ([[maybe_unused]] int32_t levelIndex,
                                                                engine::tasks::CancellationToken token) {
  co_await engine::tasks::NextFrame(token);
}

ScriptedLexicalIQ::ScriptedLexicalIQ() = default;
ScriptedLexicalIQ::~ScriptedLexicalIQ() = default;
engine::tasks::Task<> ScriptedLexicalIQ::PrepareLexicalIQ(int32_t levelIndex, engine::tasks::CancellationToken token) {
  // Records the level before it waits, so a test can see that the request was made while it is
  // still open. Each call makes a new pending source, and Complete ends the latest one, so it
  // needs a request first.
  prepared.push_back(levelIndex);
  pending = std::make_shared<engine::tasks::TaskCompletionSource<void>>();
  co_await pending->Wait(token);
}
void ScriptedLexicalIQ::Complete() { pending->SetResult(); }

ScriptedTips::ScriptedTips() = default;
ScriptedTips::~ScriptedTips() = default;
engine::tasks::Task<GameCompletedMenuEvent> ScriptedTips::DisplayTutorialsIfNeeded([[maybe_unused]] int32_t levelIndex,
                                                                                   engine::tasks::CancellationToken token) {
  pending = std::make_shared<engine::tasks::TaskCompletionSource<GameCompletedMenuEvent>>();
  // The tips stay open until Answer gives the event that this call returns; Answer likewise needs
  // a call to have come first.
  co_return co_await pending->Wait(token);
}
void ScriptedTips::Answer(GameCompletedMenuEvent e) { pending->SetResult(e); }

ScriptedMissions::ScriptedMissions() = default;
ScriptedMissions::~ScriptedMissions() = default;
Common::Optional<Missions::RunningMissionV2> ScriptedMissions::RunningMission() const {
  // The mission is held with `running` as its has-value flag, so a test can turn it off and keep
  // its data.
  return Common::Optional<Missions::RunningMissionV2>(mission, running);
}

ScriptedOffers::ScriptedOffers() = default;
ScriptedOffers::~ScriptedOffers() = default;
Common::Optional<Shop::WantToShowPresentBoxPopup> ScriptedOffers::GetPresentBoxToShowIntention(int32_t) {
  return Common::Optional<Shop::WantToShowPresentBoxPopup>({"box"}, presentBox);
}
// The present box, stop-ads and rating all write to the one `opened` list, so a test can check
// which were shown and in what order.
void ScriptedOffers::OpenPresentBox(const Shop::WantToShowPresentBoxPopup& intention) {
  opened.push_back(intention.ProductId);
}
void ScriptedOffers::Open() { opened.push_back("stopAds"); }
void ScriptedOffers::Open(Popups::PopupType kind) {
  opened.push_back("rating " + std::to_string(static_cast<int32_t>(kind)));
}

Credits::Credits() = default;
Credits::~Credits() = default;
// Records the request and does nothing more: no balance changes and no amount is refused.
void Credits::TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) {
  credits.push_back({type, reason, amount});
}

EvenSteps::EvenSteps(int32_t stars, int32_t coins) : stars(stars), coins(coins) {}
EvenSteps::~EvenSteps() = default;
// Steps of equal length without end. With 10 stars a step, 9 stars are in step 9 / 10 + 1 = 1 and
// 10 stars in step 2, so a total on a boundary belongs to the next step. The division needs
// `stars` to be other than zero.
Common::Optional<Step> EvenSteps::GetCurrentStep(int32_t n) const {
  return {Step{n / stars + 1, stars, {{100, std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Coins, coins)}}},
          true};
}

// Makes the services but wires nothing. Load reads barsTable, tips, lexicalIQ, missions, offers
// and offlineLeaderboardButton when it binds, so a test has to set those between construction and
// Load.
EndGameBed::EndGameBed()
    : menuStates(std::make_shared<MenuStates>()),
      popups(std::make_shared<PopupStates>()),
      levelLoads(std::make_shared<PushStream<::Transitions::ILoadGameLevelStream<L, float>>>()),
      results(std::make_shared<PushStream<::Transitions::IGameCompletedStream<L, float>>>()),
      starGains(std::make_shared<PushStream<Leaderboard::ILeaderboardScoreIncreasedStream>>()),
      configuration(std::make_shared<GameConfigurationProperty>()),
      values(std::make_shared<BuiltInValues>()),
      balances(std::make_shared<Balances>()),
      presentBoxCompleted(std::make_shared<PresentBoxCompleted>()),
      stopAdsCompleted(std::make_shared<StopAdsCompleted>()),
      credits(std::make_shared<Credits>()) {}
EndGameBed::~EndGameBed() = default;

void EndGameBed::Load() {
  // Has to come before the container is built, because GameConfigurationProperty gives its value
  // once, to whoever subscribes.
  configuration->value = MakeGameConfiguration(20);
  localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), Borrow(bed.Clocks()));
  localization->LoadFromString("en_US", "Key,en_US\nEndGameMenu_NextLevel_LevelName,Level {0}\n");
  timeScale = std::make_shared<Proto::TimeScaleService>(Borrow(bed.Loop()));
  bed.Load(
      [this](engine::scene::SceneBuilder& b) {
        menu = BuildMenuOnCanvas(b);
      },
      [this](engine::di::Container& c) {
        container = &c;
        c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens()));
        c.Bind<Proto::ITimeScaleService>().FromInstance(timeScale);
        c.Bind<::Transitions::ICurrentMenuStateController>().FromInstance(menuStates);
        c.Bind<::Popups::IPopupController<Popups::PopupType>>().FromInstance(popups);
        c.Bind<Common::IObservable<GamePopupState>>().FromInstance(popups);
        c.Bind<::Transitions::ILoadGameLevelStream<L, float>>().FromInstance(levelLoads);
        c.Bind<::Transitions::IGameCompletedStream<L, float>>().FromInstance(results);
        c.Bind<Leaderboard::ILeaderboardScoreIncreasedStream>().FromInstance(starGains);
        c.Bind<Common::LevelConfig::IGameConfigurationReactiveProperty<L, GameCategory>>().FromInstance(configuration);
        c.Bind<::DefaultConfig::Runtime::IConfigValuesService>().FromInstance(values);
        c.Bind<::Localization::ILocalizationManager>().FromInstance(localization);
        c.Bind<Currencies::ICurrenciesCurrentValueController>().FromInstance(balances);
        c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
        BindSteps(c);
        c.Install<GameCompletedInstaller>();
      });
  // The binding callback has set `container` by now. Subscribing comes after Resolve, so `states`
  // starts from the controller's state at this point and not from earlier changes.
  controller = container->Resolve<GameCompletedController>();
  records.Add(static_cast<IGameCompletedMenuStateProperty&>(*controller).Subscribe([this](State s) { states.push_back(s); }));
  records.Add(static_cast<Common::IObservable<Hide>&>(*controller).Subscribe([this](const Hide& h) { hides.push_back(h); }));
  records.Add(static_cast<Common::IObservable<LexicalIQEndGameBrainyVisibility>&>(*controller).Subscribe(
      [this](const LexicalIQEndGameBrainyVisibility& v) { brainy.push_back(v.Visible); }));
}

void EndGameBed::BindSteps(engine::di::Container& c) {
  // With a table the real bars run, and `credits` is bound to take the rewards they grant; without
  // one, BarsAtRest takes their place and `credits` is not bound at all.
  if (barsTable) {
    c.BindInterfacesAndSelfTo<EndGameProgressBars>().AsSingle();
    c.Bind<IEndGameRewardsService>().WithId("EndGameRewards/NoThemes").FromInstance(barsTable);
    c.Bind<IEndGameRewardsService>().WithId("EndGameRewards/Themes").To<Themes::test_kit::EveryStarThemeUnlocked>().AsCached();
    c.BindInterfacesTo<Themes::test_kit::EveryStarThemeUnlocked>().AsSingle();
    c.BindInterfacesTo<Animations::test_kit::InstantRewardAnimations>().AsSingle();
    c.BindInterfacesTo<NoAdFreeBoosterRunning>().AsSingle();
    c.Bind<Currencies::ICurrenciesBalanceController>().FromInstance(credits);
  } else {
    c.BindInterfacesTo<BarsAtRest>().AsSingle();
  }
  if (tips) c.Bind<IEndGameTips>().FromInstance(tips); else c.BindInterfacesTo<NoTipsDue>().AsSingle();
  c.BindInterfacesTo<HiddenStarMultiplier>().AsSingle();
  if (offlineLeaderboardButton) {
    c.BindInterfacesTo<ClientBundle::OfflineIndividualLeaderboardService>().AsSingle();
    c.BindInterfacesTo<ClientBundle::OfflineConfigurationService>().AsSingle();
    c.BindInterfacesTo<GameCompletedLeaderboardButtonController>().AsSingle();
  } else {
    c.BindInterfacesTo<HiddenLeaderboardButton>().AsSingle();
  }
  c.BindInterfacesTo<Themes::test_kit::NoThemeToUnlock>().AsSingle();
  if (lexicalIQ) {
    c.Bind<LexicalIQ::ILexicalIQEndGameMenuContainerController>().FromInstance(lexicalIQ);
  } else {
    c.BindInterfacesTo<LexicalIQBlockNextFrame>().AsSingle();
  }
  c.BindInterfacesTo<QuizNeverFollows>().AsSingle();
  if (missions) c.Bind<Missions::IMissionsV2ProgressionController>().FromInstance(missions);
  else c.BindInterfacesTo<Missions::test_kit::LockedMissions>().AsSingle();
  if (offers) {
    // The offers and their two completion streams go in together, so these streams take part only
    // when a test has set `offers`.
    c.BindInterfacesTo<ScriptedOffers>().FromInstance(offers);
    c.Bind<Common::IObservable<Shop::PresentBoxPopupFlowCompleted>>().FromInstance(presentBoxCompleted);
    c.Bind<Common::IObservable<Shop::StopAdsPopupFlowCompleted>>().FromInstance(stopAdsCompleted);
  } else {
    c.BindInterfacesTo<Shop::NoEndGameOffersDue>().AsSingle();
    // The rating request is its own feature's: here it is never due.
    auto noRating = std::make_shared<ScriptedOffers>();
    noRating->rating = false;
    c.Bind<Popups::IRateApplicationPopupShouldBeShownController>().FromInstance(noRating);
    c.Bind<Popups::IRateTheGamePopupController>().FromInstance(noRating);
  }
  c.Bind<engine::core::Clocks>().FromInstance(bed.SharedClocks());
  Common::BindingExtensions::BindController<::Localization::RemainingTimeTextController>(c);
  c.BindInterfacesTo<AdFreeOfferClosesUnbought>().AsSingle();
  c.Bind<engine::rx::MainThreadScheduler>().FromInstance(bed.SharedRx());
  // Made here and kept in `ads`, so a test can drive the same object that is bound for the menu,
  // but only once Load has run.
  ads = std::make_shared<AdsPackageToTemplateWrapper::RewardedFakeController>(bed.SharedRx());
  c.BindInterfacesTo<AdsPackageToTemplateWrapper::RewardedFakeController>().FromInstance(ads);
  c.BindInterfacesTo<Ads::RewardedRequestsOf<WantToShowRewardedDoubleEndGameStarsSignal, Ads::RewardedAdSourceType::EndGame>>()
      .AsSingle()
      .NonLazy();
}

State EndGameBed::Now() const { return controller->Value(); }
// Calls the button's handler directly with default pointer data, so the button's place on screen
// and what covers it play no part.
void EndGameBed::Click(engine::scene::Button* button) {
  engine::scene::PointerEventData data;
  button->OnPointerClick(data);
}
// Sends the events of a won level in order: the level loads, the game menu is shown, the result
// arrives, then the stars are added. The end menu is not opened here, so OpenMenu comes next.
void EndGameBed::WinLevel(int32_t index, int32_t stars) {
  Level level = MakeLevel(index);
  levelLoads->Push({level, {}});
  menuStates->Set(MenuType::LevelMenu, MenuType::InGameMenu, ::Transitions::TransitionState::Done);
  results->Push(GameResult(User::UserLevelStatus::WinPerfect, level, 100.0f, stars));
  Leaderboard::LeaderboardScoreIncreased gain;
  gain.Reason = Leaderboard::LeaderboardScoreIncreaseReason::EndGameStars;
  // The total takes 10 stars as held before the win, so 3 stars give 13. The Balances object is
  // not changed by this.
  gain.IncreaseAmount = {Currencies::CurrencyUpdateReason::EndGameStars, Currencies::CurrencyType::Stars, stars, 10 + stars};
  starGains->Push(gain);
}
void EndGameBed::OpenMenu() {
  // One menu closes while the other opens, so both flags are set at once; the second call marks
  // the change as finished. No frame is run between them.
  menuStates->Set(MenuType::InGameMenu, MenuType::EndGameMenu,
                  ::Transitions::TransitionState::Closing | ::Transitions::TransitionState::Opening);
  menuStates->Set(MenuType::InGameMenu, MenuType::EndGameMenu, ::Transitions::TransitionState::Done);
}
// False when the frame limit passes first. It checks the current state alone, so a state entered
// and left between checks is missed here, though `states` still has it.
bool EndGameBed::RunUntil(State state, int maxFrames) {
  return bed.RunUntil([&] { return Now() == state; }, maxFrames, std::chrono::microseconds(0));
}

}  // namespace Lettora::Scripts::Runtime::EndGame::testkit
