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

#include "shared/config_values/built_in_values.h"
#include "board/state/time_scale_service.h"
#include "engine/di/container.h"
#include "engine/scene/event_system.h"
#include "engine/scene/scene.h"
#include "engine/tasks/completion_source.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/end/ad_free_offer_stand_in.h"
#include "monetisation/ads/rewarded_requests.h"
#include "monetisation/ads/rewarded_fake.h"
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
#include "meta/popups/end_game_popups.h"
#include "meta/progress/missions_test_kit.h"
#include "meta/quiz/quiz_progression.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/rewards/animation/animation_rewards_test_kit.h"
#include "meta/themes/themes_test_kit.h"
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

using engine::testing::Borrow;

/// The end-of-level menu's objects under their canvas, as the shipped scene holds them.
EndGameMenuObjects BuildMenuOnCanvas(engine::scene::SceneBuilder& b);

/// An English localisation manager over the text table `csv`, on the bed's clock.
std::shared_ptr<::Localization::LocalizationManager> EnglishTexts(engine::testing::TestBed& bed,
                                                               const std::string& csv = "Key,en_US\n");

Level MakeLevel(int32_t index, Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::Classic);

/// The built-in table's integers and bools, any of which a test overrides.
class BuiltInValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  BuiltInValues();
  ~BuiltInValues() override;
  int32_t GetIntValue(std::string_view key) const override;
  bool GetBoolValue(std::string_view key) const override;
  std::string GetStringValue(std::string_view) const override;
  int64_t GetLongValue(std::string_view) const override;
  bool HasStringValue(std::string_view) const override { return false; }
  bool HasIntValue(std::string_view key) const override;
  double GetDoubleValue(std::string_view) const override;
  double GetFloatValue(std::string_view) const override;
  std::map<std::string, int32_t> ints;
  std::map<std::string, bool> bools;
};

class MenuStates final : public ::Transitions::ICurrentMenuStateController {
 public:
  MenuStates();
  ~MenuStates() override;
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override;
  void TransitionToMenu(MenuType) override {}
  void Set(MenuType previous, MenuType current, ::Transitions::TransitionState transition);
  engine::rx::ReactiveProperty<::Transitions::MenuState> state;
};

class PopupStates final : public ::Popups::IPopupController<Popups::PopupType>, public Common::IObservable<GamePopupState> {
 public:
  PopupStates();
  ~PopupStates() override;
  const engine::rx::IReadOnlyReactiveProperty<GamePopupState>& CurrentPopupState() const override;
  Common::Optional<::Popups::WantToShowPopup<Popups::PopupType>> NextPopup() const override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GamePopupState> observer) override;
  void Set(Popups::PopupType popup, ::Popups::PopupTransitionState transition);
  engine::rx::ReactiveProperty<GamePopupState> state;
  std::vector<Popups::PopupType> waiting;
};

using GameConfiguration = Common::LevelConfig::GameConfiguration<L, GameCategory>;
using GameConfigurationPtr = Common::LevelConfig::GameConfigurationPtr<L, GameCategory>;

class GameConfigurationProperty final : public Common::LevelConfig::IGameConfigurationReactiveProperty<L, GameCategory> {
 public:
  GameConfigurationProperty();
  ~GameConfigurationProperty() override;
  const GameConfigurationPtr& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<GameConfigurationPtr> observer) override;
  GameConfigurationPtr value;
};

/// `count` classic levels of indices 1..count, without generated levels.
GameConfigurationPtr MakeGameConfiguration(int32_t count);

class Balances final : public Currencies::ICurrenciesCurrentValueController {
 public:
  Balances();
  ~Balances() override;
  void Init() override {}
  const engine::rx::IReadOnlyReactiveProperty<int32_t>& CurrencyCurrentValue(Currencies::CurrencyType) const override;
  const std::vector<Currencies::CurrencyType>& CurrencyTypes() const override { return types; }
  std::string GetBalancePrefKey(Currencies::CurrencyType) const override { return "currency_5"; }
  std::string GetCurrencyName(Currencies::CurrencyType) const override { return "Stars"; }
  engine::rx::ReactiveProperty<int32_t> stars;
  std::vector<Currencies::CurrencyType> types;
};

/// The quiz follows no level: for tests that do not look at it.
class QuizNeverFollows final : public Quiz::IQuizProgressionService {
 public:
  using Interfaces = engine::di::Interfaces<Quiz::IQuizProgressionService>;
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t) const override { return false; }
};

/// The lexical IQ block prepared empty, a frame later: for tests that do not look at it.
class LexicalIQBlockNextFrame final : public LexicalIQ::ILexicalIQEndGameMenuContainerController {
 public:
  using Interfaces = engine::di::Interfaces<LexicalIQ::ILexicalIQEndGameMenuContainerController>;
  engine::tasks::Task<> PrepareLexicalIQ(int32_t levelIndex, engine::tasks::CancellationToken token) override;
};

/// The lexical IQ block prepared when the test says so.
class ScriptedLexicalIQ final : public LexicalIQ::ILexicalIQEndGameMenuContainerController {
 public:
  ScriptedLexicalIQ();
  ~ScriptedLexicalIQ() override;
  engine::tasks::Task<> PrepareLexicalIQ(int32_t levelIndex, engine::tasks::CancellationToken token) override;
  void Complete();
  std::shared_ptr<engine::tasks::TaskCompletionSource<void>> pending;
  std::vector<int32_t> prepared;
};

/// Tips that answer the event the test gives, when it gives it.
class ScriptedTips final : public IEndGameTips {
 public:
  ScriptedTips();
  ~ScriptedTips() override;
  engine::tasks::Task<GameCompletedMenuEvent> DisplayTutorialsIfNeeded(int32_t levelIndex,
                                                                       engine::tasks::CancellationToken token) override;
  void Answer(GameCompletedMenuEvent e);
  std::shared_ptr<engine::tasks::TaskCompletionSource<GameCompletedMenuEvent>> pending;
};

class ScriptedMissions final : public Missions::IMissionsV2ProgressionController {
 public:
  ScriptedMissions();
  ~ScriptedMissions() override;
  bool MissionsUnlocked(int32_t) const override { return unlocked; }
  Common::Optional<Missions::RunningMissionV2> RunningMission() const override;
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
  ScriptedOffers();
  ~ScriptedOffers() override;
  Common::Optional<Shop::WantToShowPresentBoxPopup> GetPresentBoxToShowIntention(int32_t) override;
  void OpenPresentBox(const Shop::WantToShowPresentBoxPopup& intention) override;
  bool CanOpenPopupAtEndGame(int32_t) override { return stopAds; }
  void Open() override;
  bool ShouldBeShown(int32_t) override { return rating; }
  void Open(Popups::PopupType kind) override;
  bool presentBox = true, stopAds = true, rating = true;
  std::vector<std::string> opened;
};

/// Every credit, in order.
class Credits final : public Currencies::ICurrenciesBalanceController {
 public:
  Credits();
  ~Credits() override;
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override;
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
  EvenSteps(int32_t stars, int32_t coins);
  ~EvenSteps() override;
  Step FirstStep() const override { return GetCurrentStep(0).Value(); }
  Common::Optional<Step> GetCurrentStep(int32_t n) const override;
  Common::Optional<Step> GetNextStep(int32_t id) const override { return GetCurrentStep(id * stars); }
  int32_t ZeroStarsFromNbStars(int32_t n) const override { return n - n % stars; }
  int32_t MaxStarsStepFromStars(int32_t n) const override { return ZeroStarsFromNbStars(n) + stars; }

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
  std::shared_ptr<MenuStates> menuStates;
  std::shared_ptr<PopupStates> popups;
  std::shared_ptr<PushStream<::Transitions::ILoadGameLevelStream<L, float>>> levelLoads;
  std::shared_ptr<PushStream<::Transitions::IGameCompletedStream<L, float>>> results;
  std::shared_ptr<PushStream<Leaderboard::ILeaderboardScoreIncreasedStream>> starGains;
  std::shared_ptr<GameConfigurationProperty> configuration;
  std::shared_ptr<BuiltInValues> values;
  std::shared_ptr<Balances> balances;
  std::shared_ptr<::Localization::LocalizationManager> localization;
  std::shared_ptr<Proto::TimeScaleService> timeScale;
  std::shared_ptr<PresentBoxCompleted> presentBoxCompleted;
  std::shared_ptr<StopAdsCompleted> stopAdsCompleted;
  /// Replacements, bound instead of their stand-ins when set.
  std::shared_ptr<ScriptedLexicalIQ> lexicalIQ;
  std::shared_ptr<ScriptedTips> tips;
  std::shared_ptr<ScriptedMissions> missions;
  std::shared_ptr<ScriptedOffers> offers;
  /// The real leaderboard button over the offline facade, instead of the hidden stand-in.
  bool offlineLeaderboardButton = false;
  /// The real bars over this no-theme table (no theme left), instead of the bars at rest.
  std::shared_ptr<IEndGameRewardsService> barsTable;
  std::shared_ptr<Credits> credits;
  /// The rewarded adverts: none ready unless a test says so.
  std::shared_ptr<AdsPackageToTemplateWrapper::RewardedFakeController> ads;

  std::shared_ptr<GameCompletedController> controller;
  std::vector<State> states;
  std::vector<Hide> hides;
  std::vector<bool> brainy;
  engine::rx::CompositeDisposable records;
  engine::di::Container* container = nullptr;

  EndGameBed();
  ~EndGameBed();
  void Load();
  void BindSteps(engine::di::Container& c);
  State Now() const;
  void Click(engine::scene::Button* button);
  /// The level `index` is loaded, played, and its stars reported: the menu opens.
  void WinLevel(int32_t index, int32_t stars = 3);
  /// The navigation's move to the end-of-level menu, settled.
  void OpenMenu();
  bool RunUntil(State state, int maxFrames = 2000);
};

}  // namespace Lettora::Scripts::Runtime::EndGame::testkit
