/*
 * Builds levels, configurations and scripted sources and binds them in one container, so that a
 * test can drive the installed game as a player would. LoadLevelScene comes first, because
 * Service, Press and Open use the scene and the container it sets up. A level given to Load enters
 * through the scripted load stream, and its effects are read from the screen objects, from Service
 * or from the hidden list. The sources are held by the bed as the very instances it binds, so a
 * test can push to them or change their answers after the scene has loaded.
 */
#pragma once
/// Test kit of the sample level: the menu flow's scene with the in-game screen
/// and the end-of-level menu's content, the level installer over the real
/// level-flow streams it reads (current level, completed levels), and what
/// the test scripts: the loaded levels, the rewarded-ad results, the game and
/// daily configurations and the quiz answer. Presses go through the scene's
/// pointer input, down on one frame and up on the next. For tests only.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/testing/test_bed.h"
#include "foundations/optional/optional.h"
#include "platform/config/test_payloads.h"
#include "sample/root/game_installer.h"
#include "sample/root/game_screen_scene.h"
#include "sample/root/sample_level_data.h"
#include "ui/flow/levelflow/level_flow_streams.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "ui/flow/transitions/menu_flow_test_kit.h"

namespace SampleGame::Scripts::Game::testkit {

using Levels::CategoryConfigurationData;
using Levels::LevelConfigData;
using Level = ::Transitions::LevelConfigurationPtr<LevelConfigData>;
using Loaded = ::Transitions::LoadedLevelData<LevelConfigData, float>;
using Common::LevelConfig::LevelType;
using LoadStream = ::Transitions::testkit::PushStream<::Transitions::ILoadGameLevelStream<LevelConfigData, float>, Loaded>;
using RewardedResult = Common::Application::AdRewardedResult<Levels::RewardedAdSourceType>;
using RewardedStream = ::Transitions::testkit::PushStream<Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>, RewardedResult>;
using GameConfig = Common::LevelConfig::GameConfiguration<LevelConfigData, CategoryConfigurationData>;
using DailyConfig = Common::LevelConfig::DailyGameConfiguration<LevelConfigData>;
using Hide = WantToHideEndGameMenu<LevelConfigData>;

// Only a classic level gets the "cat" argument; other types get an empty string. The payload is a
// default one with an empty Name. Each call makes a new object, so a test that must load the same
// level twice keeps the pointer.
inline Level MakeLevel(int32_t index, std::string id, LevelType type = LevelType::Classic,
                       engine::core::DateTime date = engine::core::DateTime(2026, 1, 1)) {
  return std::make_shared<Common::LevelConfig::LevelConfiguration<LevelConfigData>>(
      index, std::move(id), type == LevelType::Classic ? "cat" : "", type, date, 0, false,
      std::make_shared<const LevelConfigData>(), false, 0, false);
}
// The index is 0 and the id is built from the date: 2024, 3, 2 gives "D20240302".
inline Level MakeDaily(int year, int month, int day) {
  const engine::core::DateTime date(year, month, day);
  return MakeLevel(0, "D" + engine::core::FormatDateTime(date, "yyyyMMdd"), LevelType::DailyPuzzle, date);
}

/// `count` classic levels "L1".."Ln"; `virtualLevels` answers past the end.
inline std::shared_ptr<GameConfig> MakeGameConfiguration(
    int32_t count, std::shared_ptr<Common::LevelConfig::test_kit::ScriptedVirtualLevels> virtualLevels = nullptr) {
  std::vector<Level> levels;
  // Indices start at 1 and match the ids, so a count of 3 gives L1, L2 and L3, and a count of 0
  // leaves the list empty.
  for (int32_t i = 1; i <= count; ++i) levels.push_back(MakeLevel(i, "L" + std::to_string(i)));
  if (!virtualLevels) virtualLevels = std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>();
  return std::make_shared<GameConfig>("1", std::move(levels), GameConfig::CategoryTable{}, std::move(virtualLevels), "en_US");
}
inline std::shared_ptr<DailyConfig> MakeDailyConfiguration(const std::vector<Level>& days) {
  DailyConfig::LevelTable table;
  // Keyed by id, which two levels made by MakeDaily for the same date would share. The pointers
  // must not be null.
  for (const Level& day : days) table.Add(day->Id(), day);
  return std::make_shared<DailyConfig>("en_US", "1", std::move(table));
}

// A property whose value a test sets directly. HasValue is true even while the value is still
// default-constructed, so a reader may then be handed an empty one.
template <class I, class P>
class Property final : public I {
 public:
  const P& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<P> observer) override {
    // The observer hears the value once, at subscription, and nothing later: a change made
    // afterwards reaches callers of Value but not those already subscribed.
    observer->OnNext(value);
    return engine::rx::Disposable();
  }
  P value;
};
using GameConfigurationProperty =
    Property<Common::LevelConfig::IGameConfigurationReactiveProperty<LevelConfigData, CategoryConfigurationData>,
             Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>>;
using DailyProperty = Property<Common::LevelConfig::IDailyLevelReactiveProperty<LevelConfigData>,
                               Common::LevelConfig::DailyGameConfigurationPtr<LevelConfigData>>;

class ScriptedQuiz final : public Lettora::Scripts::Runtime::Quiz::IQuizProgressionService {
 public:
  bool ShouldShowQuizMenuAfterLevelIndex(int32_t levelIndex) const override {
    asked.push_back(levelIndex);
    return answer;
  }
  bool answer = false;
  // Mutable because the const query records each index it was asked about, in call order.
  mutable std::vector<int32_t> asked;
};

struct SampleLevelBed : ::Transitions::testkit::MenuFlowBed {
  GameScreenObjects game;
  EndGameMenuObjects endMenu;
  std::shared_ptr<LoadStream> loads = std::make_shared<LoadStream>();
  std::shared_ptr<RewardedStream> rewarded = std::make_shared<RewardedStream>();
  std::shared_ptr<GameConfigurationProperty> gameConfiguration = std::make_shared<GameConfigurationProperty>();
  std::shared_ptr<DailyProperty> daily = std::make_shared<DailyProperty>();
  std::shared_ptr<ScriptedQuiz> quiz = std::make_shared<ScriptedQuiz>();
  std::vector<Hide> hidden;
  // Declared after hidden, so it is destroyed before the list its callback appends to.
  engine::rx::Disposable listening;

  void LoadLevelScene() {
    // Set before the container is built, as subscribers hear only the value present when they
    // subscribe.
    gameConfiguration->value = MakeGameConfiguration(10);
    auto showHide = ::Transitions::testkit::PackagedShowHide(bed.Loop());
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          scene.Build(b, showHide);
          game = BuildGameScreen(b, showHide, 100);
          // Comes after scene.Build, which makes the end-of-level menu whose animator object is
          // looked up here.
          endMenu = BuildEndGameMenuContent(b, scene.Of(::Transitions::MenuType::EndGameMenu).root.animator->GetGameObject());
        },
        [&](engine::di::Container& c) {
          // Kept as a plain pointer for use after bed.Load returns; Service and the lines below it
          // read through this pointer.
          container = &c;
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
              bed.SharedRx());
          c.Bind<engine::sdk::IPerformanceMonitoring>().FromInstance(monitoring);
          c.Bind<Common::Web::IInternetAvailableController>().FromInstance(connectivity);
          requests.Bind(c);
          // One object stands behind both ad interfaces, so readiness and results come from the
          // same source.
          c.Bind<AdsPackageToTemplateWrapper::IAdIsInterstitialReadyController>().FromInstance(ads);
          c.Bind<AdsPackageToTemplateWrapper::IAdInterstitialResultStream>().FromInstance(ads);
          requests.BindExtraInterstitial(c);
          c.Bind<Common::IObservable<::Transitions::BurgerMenuInfos>>().FromInstance(burger);
          ::Transitions::testkit::InstallMenuFlow(c);
          c.Bind<::Transitions::ILoadGameLevelStream<LevelConfigData, float>>().FromInstance(loads);
          c.Bind<Common::Application::IAdRewardedResultStream<Levels::RewardedAdSourceType>>().FromInstance(rewarded);
          c.Bind<Common::LevelConfig::IGameConfigurationReactiveProperty<LevelConfigData, CategoryConfigurationData>>().FromInstance(gameConfiguration);
          c.Bind<Common::LevelConfig::IDailyLevelReactiveProperty<LevelConfigData>>().FromInstance(daily);
          c.Bind<Lettora::Scripts::Runtime::Quiz::IQuizProgressionService>().FromInstance(quiz);
          Common::BindingExtensions::BindStream<::Transitions::CurrentLevelStream<LevelConfigData, float>>(c);
          Common::BindingExtensions::BindStream<::Transitions::GameCompletedStream<LevelConfigData, float>>(c);
          c.Install<GameInstaller<LevelConfigData, float, float>>();
        });
    machine = container->Resolve<::Transitions::CurrentMenuStateController>();
    listening = container->Resolve<Common::IObservable<Hide>>()->Subscribe([this](const Hide& hide) { hidden.push_back(hide); });
  }

  GameService<LevelConfigData, float>& Service() { return *container->Resolve<GameService<LevelConfigData, float>>(); }
  void Load(const Level& level) { loads->Push({level, {}}); }

  /// Down on one frame, up on the next, at the button's centre on the screen.
  void Press(engine::scene::Button& button) {
    const engine::scene::RectTransform& rect = *button.GetRectTransform();
    const engine::scene::Canvas* canvas = rect.GetGameObject().GetComponentInParent<engine::scene::Canvas>();
    const auto at = engine::scene::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, rect.WorldCenter());
    // Down and up use the same point, computed once, so the release lands where the press did. Two
    // frames pass per press, so ten score presses take twenty frames.
    bed.GetInput().PointerDown(at, 0);
    bed.RunFrames(1);
    bed.GetInput().PointerUp(at, 0);
    bed.RunFrames(1);
  }
  /// Opens `menu` through the menu flow and waits for it to settle.
  bool Open(::Transitions::MenuType menu) {
    // A bare Request leaves the transition under way; the returned flag lets a test stop when the
    // flow does not settle.
    requests.Request(menu);
    return RunUntilDone();
  }
};

}  // namespace SampleGame::Scripts::Game::testkit
