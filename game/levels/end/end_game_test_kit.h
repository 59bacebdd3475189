#pragma once
/// Test kit of the end-of-level menu: its scene content on a canvas, the
/// controller installed with the stand-ins of its steps and neighbours (any
/// of which a test replaces by a scripted one), and the inputs it reads as
/// streams and states the test sets: the menu state, the popup state, the
/// level loads and results, the star-gain reports. For tests only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/config_values/built_in_values.h"
#include "board/state/time_scale_service.h"
#include "engine/di/container.h"
#include "engine/scene/event_system.h"
#include "engine/scene/scene.h"
#include "engine/tasks/completion_source.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "game/ingame/ad_free_star_multiplier_popup_stand_in.h"
#include "game/levels/end/end_game_installer.h"
#include "game/levels/end/end_game_progress_bars.h"
#include "game/levels/end/end_game_menu_scene.h"
#include "game/levels/end/game_completed_controller.h"
#include "game/levels/end/leaderboard_button_controller.h"
#include "game/levels/end/leaderboard_button_stand_in.h"
#include "game/levels/end/progress_bars_stand_in.h"
#include "game/levels/end/star_multiplier_neighbours_stand_in.h"
#include "game/levels/end/star_multiplier_stand_in.h"
#include "game/levels/end/tips_stand_in.h"
#include "meta/economy/end_game_offers_stand_in.h"
#include "meta/popups/end_game_popups_stand_in.h"
#include "meta/progress/missions_progression_stand_in.h"
#include "meta/quiz/quiz_progression_stand_in.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/animation_rewards_controller_stand_in.h"
#include "meta/themes/star_themes_stand_in.h"
#include "meta/themes/theme_unlock_stand_in.h"
#include "platform/config/game_configuration.h"
#include "platform/config/test_payloads.h"
#include "platform/localisation/localisation_test_kit.h"
#include "services/facade/offline_client_bundle.h"
#include "services/facade/offline_season_service.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::EndGame::testkit {

using L = Levels::LevelConfigData;
using Level = std::shared_ptr<GameLevel>;
using ::Transitions::MenuType;
using ::Transitions::testkit::PushStream;
using State = GameCompletedMenuState;

template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<T>{}, &object);
}

/// The end-of-level menu's objects under their canvas, as the shipped scene holds them.
inline EndGameMenuObjects BuildMenuOnCanvas(engine::scene::SceneBuilder& b) {
  auto& canvas = b.AddCanvas("EndGameMenu");
  return BuildEndGameMenuObjects(b, b.Ui("AnimationRoot", canvas.GetGameObject(), engine::scene::UiRect::Stretch()));
}

/// An English localisation manager over the text table `csv`, on the bed's clock.
inline std::shared_ptr<Localization::LocalizationManager> EnglishTexts(engine::testing::TestBed& bed,
                                                                      const std::string& csv = "Key,en_US\n") {
  auto localization = std::make_shared<Localization::LocalizationManager>(
      std::make_shared<Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<Localization::test_kit::GameLanguages>(), Borrow(bed.Clocks()));
  localization->LoadFromString("en_US", csv);
  return localization;
}

inline Level MakeLevel(int32_t index, Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<L>>(
      index, "L" + std::to_string(index), "cat", type, engine::core::DateTime(2026, 1, 1), 0, false, nullptr, false, 0,
      false);
}

/// The built-in table's integers and bools, any of which a test overrides.
class BuiltInValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  BuiltInValues() {
    for (const auto& row : DefaultConfig::BuiltInConfigValues()) {
      if (const int32_t* i = std::get_if<int32_t>(&row.value)) ints[std::string(row.key)] = *i;
      if (const bool* b = std::get_if<bool>(&row.value)) bools[std::string(row.key)] = *b;
    }
  }
  int32_t GetIntValue(std::string_view key) const override { return ints.at(std::string(key)); }
  bool GetBoolValue(std::string_view key) const override { return bools.at(std::string(key)); }
  std::string GetStringValue(std::string_view) const override { throw std::logic_error("not read"); }
  int64_t GetLongValue(std::string_view) const override { throw std::logic_error("not read"); }
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override { return ints.count(std::string(key)) != 0; }
  double GetDoubleValue(std::string_view) const override { throw std::logic_error("not read"); }
  double GetFloatValue(std::string_view) const override { throw std::logic_error("not read"); }
  std::map<std::string, int32_t> ints;
  std::map<std::string, bool> bools;
};

class MenuStates final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override {
    return state;
  }
  void TransitionToMenu(MenuType) override {}
  void Set(MenuType previous, MenuType current, ::Transitions::TransitionState transition) {
    state.SetValue(::Transitions::MenuState{previous, current, transition, false});
  }
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{::Transitions::MenuState{}};
};

class PopupStates final : public ::Popups::IPopupController<Popups::PopupType>, public Common::IObservable<GamePopupState> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& CurrentPopupState() const override { return state; }
  Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> NextPopup() const override {
    if (waiting.empty()) return Common::Optionals::Empty<::Popups::WantToShowPopup<Popups::PopupType>>();
    return Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>>({waiting.front()}, true);
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GamePopupState> observer) override {
    return state.SubscribeObserver(std::move(observer));
  }
  void Set(Popups::PopupType popup, ::Popups::PopupTransitionState transition) {
    state.SetValue(GamePopupState{::Popups::PopupClosingReason::Close, transition, MenuType::EndGameMenu, popup});
  }
  engine::rx::ReactiveProperty<GamePopupState> state{GamePopupState{}};
  std::vector<Popups::PopupType> waiting;
};

using GameConfiguration = Common::LevelConfig::GameConfiguration<L, GameCategory>;
using GameConfigurationPtr = Common::LevelConfig::GameConfigurationPtr<L, GameCategory>;

class GameConfigurationProperty final : public Common::LevelConfig::IGameConfigurationReactiveProperty<L, GameCategory> {
 public:
  const GameConfigurationPtr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GameConfigurationPtr> observer) override {
    observer->OnNext(value);
    return {};
  }
  GameConfigurationPtr value;
};

/// `count` classic levels of indices 1..count, without generated levels.
inline GameConfigurationPtr MakeGameConfiguration(int32_t count) {
  std::vector<Level> levels;
  for (int32_t i = 1; i <= count; ++i) levels.push_back(MakeLevel(i));
  return std::make_shared<GameConfiguration>("1", std::move(levels), GameConfiguration::CategoryTable{},
                                             std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>(),
                                             "en_US");
}

class Balances final : public Currencies::ICurrenciesCurrentValueController {
 public:
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(Currencies::CurrencyType) const override {
    return stars;
  }
  const std::vector<Currencies::CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(Currencies::CurrencyType) const override { return "currency_5"; }
  std::string GetCurrencyName(Currencies::CurrencyType) const override { return "Stars"; }
  engine::rx::ReactiveProperty<int32_t> stars{0};
  std::vector<Currencies::CurrencyType> types{Currencies::CurrencyType::Stars};
};

/// The lexical IQ block prepared when the test says so.
class ScriptedLexicalIQ final : public LexicalIQ::ILexicalIQEndGameMenuContainerController {
 public:
  engine::tasks::Task<> PrepareLexicalIQ(int32_t levelIndex, engine::tasks::CancellationToken token) override {
    prepared.push_back(levelIndex);
    pending = std::make_shared<engine::tasks::TaskCompletionSource<void>>();
    co_await pending->Wait(token);
  }
  void Complete() { pending->SetResult(); }
  std::shared_ptr<engine::tasks::TaskCompletionSource<void>> pending;
  std::vector<int32_t> prepared;
};

/// Tips that answer the event the test gives, when it gives it.
class ScriptedTips final : public IEndGameTips {
 public:
  engine::tasks::Task<GameCompletedMenuEvent> DisplayTutorialsIfNeeded([[maybe_unused]] int32_t levelIndex, engine::tasks::CancellationToken token) override {
    pending = std::make_shared<engine::tasks::TaskCompletionSource<GameCompletedMenuEvent>>();
    co_return co_await pending->Wait(token);
  }
  void Answer(GameCompletedMenuEvent e) { pending->SetResult(e); }
  std::shared_ptr<engine::tasks::TaskCompletionSource<GameCompletedMenuEvent>> pending;
};

class ScriptedMissions final : public Missions::IMissionsV2ProgressionController {
 public:
  bool MissionsUnlocked(int32_t) const override { return unlocked; }
  Common::Optional<Missions::RunningMissionV2> RunningMission() const override {
    return Common::Optional<Missions::RunningMissionV2>(mission, running);
  }
  bool unlocked = true;
  bool running = true;
  Missions::RunningMissionV2 mission;
};

/// The three offers, each due when the test says, recording the order they open in.
class ScriptedOffers final : public Shop::IShopPresentBoxController,
                             public Shop::IStopAdsPopupDisplayController,
                             public Popups::IRateApplicationPopupShouldBeShownController,
                             public Popups::IRateTheGamePopupController {
 public:
  using Interfaces = engine::di::Interfaces<Shop::IShopPresentBoxController, Shop::IStopAdsPopupDisplayController,
                                            Popups::IRateApplicationPopupShouldBeShownController,
                                            Popups::IRateTheGamePopupController>;
  Common::Optional<Shop::WantToShowPresentBoxPopup> GetPresentBoxToShowIntention(int32_t) override {
    return Common::Optional<Shop::WantToShowPresentBoxPopup>({"box"}, presentBox);
  }
  void OpenPresentBox(const Shop::WantToShowPresentBoxPopup& intention) override { opened.push_back(intention.ProductId); }
  bool CanOpenPopupAtEndGame(int32_t) override { return stopAds; }
  void Open() override { opened.push_back("stopAds"); }
  bool ShouldBeShown(int32_t) override { return rating; }
  void Open(Popups::PopupType kind) override { opened.push_back("rating " + std::to_string(static_cast<int32_t>(kind))); }
  bool presentBox = true, stopAds = true, rating = true;
  std::vector<std::string> opened;
};

/// Every credit, in order.
class Credits final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override {
    credits.push_back({type, reason, amount});
  }
  struct Credit {
    Currencies::CurrencyType type;
    Currencies::CurrencyUpdateReason reason;
    int32_t amount;
  };
  std::vector<Credit> credits;
};

/// A no-theme table whose steps all span `stars` and give `coins` coins.
class EvenSteps final : public IEndGameRewardsService {
 public:
  EvenSteps(int32_t stars, int32_t coins) : stars(stars), coins(coins) {}
  Common::Optional<Step> GetCurrentStep(int32_t n) const override {
    return {Step{n / stars + 1, stars, {{100, std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Coins, coins)}}},
            true};
  }
  int32_t ZeroStarsFromNbStars(int32_t n) const override { return n - n % stars; }

 private:
  int32_t stars, coins;
};

using PresentBoxCompleted = PushStream<Common::IObservable<Shop::PresentBoxPopupFlowCompleted>>;
using StopAdsCompleted = PushStream<Common::IObservable<Shop::StopAdsPopupFlowCompleted>>;

/// The menu on a canvas, its controller, its stand-ins and every input it reads.
struct EndGameBed {
  using Hide = WantToHideEndGameMenu<L>;
  engine::testing::TestBed bed;
  EndGameMenuObjects menu;
  std::shared_ptr<MenuStates> menuStates = std::make_shared<MenuStates>();
  std::shared_ptr<PopupStates> popups = std::make_shared<PopupStates>();
  std::shared_ptr<PushStream<::Transitions::ILoadGameLevelStream<L, float>>> levelLoads =
      std::make_shared<PushStream<::Transitions::ILoadGameLevelStream<L, float>>>();
  std::shared_ptr<PushStream<::Transitions::IGameCompletedStream<L, float>>> results =
      std::make_shared<PushStream<::Transitions::IGameCompletedStream<L, float>>>();
  std::shared_ptr<PushStream<Leaderboard::ILeaderboardScoreIncreasedStream>> starGains =
      std::make_shared<PushStream<Leaderboard::ILeaderboardScoreIncreasedStream>>();
  std::shared_ptr<GameConfigurationProperty> configuration = std::make_shared<GameConfigurationProperty>();
  std::shared_ptr<BuiltInValues> values = std::make_shared<BuiltInValues>();
  std::shared_ptr<Balances> balances = std::make_shared<Balances>();
  std::shared_ptr<Localization::LocalizationManager> localization;
  std::shared_ptr<Proto::TimeScaleService> timeScale;
  std::shared_ptr<PresentBoxCompleted> presentBoxCompleted = std::make_shared<PresentBoxCompleted>();
  std::shared_ptr<StopAdsCompleted> stopAdsCompleted = std::make_shared<StopAdsCompleted>();
  /// Replacements, bound instead of their stand-ins when set.
  std::shared_ptr<ScriptedLexicalIQ> lexicalIQ;
  std::shared_ptr<ScriptedTips> tips;
  std::shared_ptr<ScriptedMissions> missions;
  std::shared_ptr<ScriptedOffers> offers;
  /// The real leaderboard button over the offline facade, instead of the hidden stand-in.
  bool offlineLeaderboardButton = false;
  /// The real bars over this no-theme table (no theme left), instead of the bars at rest.
  std::shared_ptr<IEndGameRewardsService> barsTable;
  std::shared_ptr<Credits> credits = std::make_shared<Credits>();

  std::shared_ptr<GameCompletedController> controller;
  std::vector<State> states;
  std::vector<Hide> hides;
  std::vector<bool> brainy;
  engine::rx::CompositeDisposable records;
  engine::di::Container* container = nullptr;

  void Load() {
    configuration->value = MakeGameConfiguration(20);
    localization = std::make_shared<Localization::LocalizationManager>(
        std::make_shared<Localization::test_kit::RecordingLanguageService>(),
        std::make_shared<Localization::test_kit::GameLanguages>(), Borrow(bed.Clocks()));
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
          c.Bind<Localization::ILocalizationManager>().FromInstance(localization);
          c.Bind<Currencies::ICurrenciesCurrentValueController>().FromInstance(balances);
          c.Bind<engine::io::IPreferences>().FromInstance(bed.Preferences());
          BindSteps(c);
          c.Install<GameCompletedInstaller>();
        });
    controller = container->Resolve<GameCompletedController>();
    records.Add(static_cast<IGameCompletedMenuStateProperty&>(*controller).Subscribe([this](State s) { states.push_back(s); }));
    records.Add(static_cast<Common::IObservable<Hide>&>(*controller).Subscribe([this](const Hide& h) { hides.push_back(h); }));
    records.Add(static_cast<Common::IObservable<LexicalIQEndGameBrainyVisibility>&>(*controller).Subscribe(
        [this](const LexicalIQEndGameBrainyVisibility& v) { brainy.push_back(v.Visible); }));
  }

  void BindSteps(engine::di::Container& c) {
    if (barsTable) {
      c.BindInterfacesAndSelfTo<EndGameProgressBars>().AsSingle();
      c.Bind<IEndGameRewardsService>().WithId("EndGameRewards/NoThemes").FromInstance(barsTable);
      c.Bind<IEndGameRewardsService>().WithId("EndGameRewards/Themes").To<Themes::EveryStarThemeUnlocked>().AsCached();
      c.BindInterfacesTo<Themes::EveryStarThemeUnlocked>().AsSingle();
      c.BindInterfacesTo<Animations::NoRewardAnimationShown>().AsSingle();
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
    c.BindInterfacesTo<Themes::NoThemeToUnlock>().AsSingle();
    if (lexicalIQ) {
      c.Bind<LexicalIQ::ILexicalIQEndGameMenuContainerController>().FromInstance(lexicalIQ);
    } else {
      c.BindInterfacesTo<LexicalIQ::EmptyLexicalIQBlock>().AsSingle();
    }
    c.BindInterfacesTo<Quiz::NoQuizAfterLevels>().AsSingle();
    if (missions) c.Bind<Missions::IMissionsV2ProgressionController>().FromInstance(missions);
    else c.BindInterfacesTo<Missions::NoMissions>().AsSingle();
    if (offers) {
      c.BindInterfacesTo<ScriptedOffers>().FromInstance(offers);
      c.Bind<Common::IObservable<Shop::PresentBoxPopupFlowCompleted>>().FromInstance(presentBoxCompleted);
      c.Bind<Common::IObservable<Shop::StopAdsPopupFlowCompleted>>().FromInstance(stopAdsCompleted);
    } else {
      c.BindInterfacesTo<Shop::NoEndGameOffersDue>().AsSingle();
      c.BindInterfacesTo<Popups::NoRatingRequestDue>().AsSingle();
    }
    c.BindInterfacesTo<Popups::UnrefreshedRemainingTimeTexts>().AsSingle();
    c.BindInterfacesTo<InGame::NoAdFreeStarMultiplierOffer>().AsSingle();
  }

  State Now() const { return controller->Value(); }
  void Click(engine::scene::Button* button) {
    engine::scene::PointerEventData data;
    button->OnPointerClick(data);
  }
  /// The level `index` is loaded, played, and its stars reported: the menu opens.
  void WinLevel(int32_t index, int32_t stars = 3) {
    Level level = MakeLevel(index);
    levelLoads->Push({level, {}});
    menuStates->Set(MenuType::LevelMenu, MenuType::InGameMenu, ::Transitions::TransitionState::Done);
    results->Push(GameResult(User::UserLevelStatus::WinPerfect, level, 100.0f, stars));
    Leaderboard::LeaderboardScoreIncreased gain;
    gain.Reason = Leaderboard::LeaderboardScoreIncreaseReason::EndGameStars;
    gain.IncreaseAmount = {Currencies::CurrencyUpdateReason::EndGameStars, Currencies::CurrencyType::Stars, stars, 10 + stars};
    starGains->Push(gain);
  }
  /// The navigation's move to the end-of-level menu, settled.
  void OpenMenu() {
    menuStates->Set(MenuType::InGameMenu, MenuType::EndGameMenu,
                    ::Transitions::TransitionState::Closing | ::Transitions::TransitionState::Opening);
    menuStates->Set(MenuType::InGameMenu, MenuType::EndGameMenu, ::Transitions::TransitionState::Done);
  }
  bool RunUntil(State state, int maxFrames = 2000) {
    return bed.RunUntil([&] { return Now() == state; }, maxFrames, std::chrono::microseconds(0));
  }
};

}  // namespace Lettora::Scripts::Runtime::EndGame::testkit
