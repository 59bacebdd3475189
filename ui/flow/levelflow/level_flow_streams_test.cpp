/*
 * Drives the level-flow streams with hand-pushed sources and checks what they emit. A Recorder
 * subscribes to the stream under test, the test pushes intents, menu states, saves or clicks, and
 * the assertions follow directly because values arrive during the push. LevelFlow supplies the
 * wired load stream that the load, resume and first-win tests share as their starting point. Push
 * order is part of each scenario: it decides whether an intent waits, loads at once or is dropped.
 */
#include "ui/flow/levelflow/level_flow_streams.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Transitions {
namespace {

using testkit::Level;
using testkit::MakeLevel;
using testkit::Payload;
using testkit::PushStream;
using User::UserLevelStatus;

using Loaded = LoadedLevelData<Payload, float>;
using Result = EndGameResult<Payload, float>;
using SaveRecord = std::shared_ptr<User::ILevelSaveData<float>>;

class Record final : public User::ILevelSaveData<float> {
 public:
  Record(UserLevelStatus status, float data) : status_(status), data_(data) {}
  UserLevelStatus LevelStatus() const override { return status_; }
  float SaveData() const override { return data_; }

 private:
  UserLevelStatus status_;
  float data_;
};

/// Only the lookup the level flow uses.
class RecordsOnlySave final : public User::IUserSaveData<float> {
 public:
  std::map<std::string, SaveRecord> records;
  std::string LastCompletedLevelId() const override { return ""; }
  void LastCompletedLevelId(std::string) override {}
  // An unknown id gives an empty optional, which is how these tests model a level with no record.
  Common::Optional<LevelSave> TryGetLevelSave(const std::string& id) const override {
    const auto found = records.find(id);
    if (found == records.end()) return Common::Optionals::Empty<LevelSave>();
    return Common::Optionals::Of(found->second);
  }
  std::vector<LevelSave> FilterSaveData(const std::function<bool(const User::ILevelSaveData<float>&)>&) const override {
    return {};
  }
  void SaveLevel(const std::string& id, LevelSave save) override { records[id] = std::move(save); }
  void ForceLastCompletedLevel(int32_t, const std::string&) override {}
  int32_t NbLevels() const override { return static_cast<int32_t>(records.size()); }
  int32_t MaxLevelIndexCompleted() const override { return 0; }
  void MaxLevelIndexCompleted(int32_t) override {}
  bool IsValid() const override { return true; }
};

// Collects what a stream emits from construction on. The lambda captures this, so a Recorder must
// stay where it was built; a copy or move would leave the lambda writing to the old object. The
// vector is declared first so that it exists when a replaying stream emits during Subscribe.
template <class T>
struct Recorder {
  std::vector<T> values;
  engine::rx::Disposable subscription;
  template <class S>
  explicit Recorder(S& stream) : subscription(stream.Subscribe([this](const T& value) { values.push_back(value); })) {}
};

// ---- the Play button of the home screen

struct SplashCase {
  const char* name;
  std::optional<int32_t> lastCompletedIndex;  // none: the stream holds an empty optional
  bool virtualAnswers;
  std::string expectedId;
};

// GoogleTest finds PrintTo by argument-dependent lookup and prints the case name in place of raw
// bytes.
void PrintTo(const SplashCase& c, std::ostream* os) { *os << c.name; }

class SplashPlay : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashPlay, StartsTheLevelAfterTheHighestCompletedOne) {
  const SplashCase& c = GetParam();
  auto virtualLevels = std::make_shared<Common::LevelConfig::test_kit::ScriptedVirtualLevels>();
  if (c.virtualAnswers) virtualLevels->answer = Common::LevelConfig::VirtualLevelInfo{"_v", 4, 2, true};
  auto configuration = testkit::MakeGameConfiguration(3, "en_US", virtualLevels);
  auto property = std::make_shared<testkit::GameConfigurationProperty>();
  property->Set(configuration);
  auto button = std::make_shared<testkit::FakeButton>();
  auto last = std::make_shared<PushStream<User::IUserLastCompletedLevelStream<Payload>>>(true);
  WantToGoToInGameFromSplashMenuStream<Payload, testkit::CategoryPayload> stream(button, last, property);
  Recorder<Level> played(stream);

  // No completed level is pushed as an empty optional; leaving out the push would drop the click
  // instead.
  last->Push(c.lastCompletedIndex ? Common::Optionals::Of(configuration->GetLevelConfiguration(*c.lastCompletedIndex))
                                  : Common::Optionals::Empty<Level>());
  button->Click();

  ASSERT_EQ(played.values.size(), 1u);
  EXPECT_EQ(played.values[0]->Id(), c.expectedId);
}

// The stream asks for the level after the given index, so 2 gives L3. After 3 there is no real
// level left, and the scripted answer decides between the virtual level L2_v and the return to L1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplashPlay,
    ::testing::Values(SplashCase{"NothingCompleted", std::nullopt, false, "L1"},
                      SplashCase{"SecondCompleted", 2, false, "L3"},
                      SplashCase{"LastCompletedGivesTheVirtualLevel", 3, true, "L2_v"},
                      SplashCase{"LastCompletedWithoutVirtualLevelGivesTheFirst", 3, false, "L1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each stream starts without one input: the first has a last-level value but no configuration, the
// second a source that has pushed nothing.
TEST(SplashPlay, AClickBeforeTheLastCompletedLevelOrTheConfigurationIsKnownStartsNothing) {
  auto property = std::make_shared<testkit::GameConfigurationProperty>();
  auto button = std::make_shared<testkit::FakeButton>();
  auto last = std::make_shared<PushStream<User::IUserLastCompletedLevelStream<Payload>>>(true);
  WantToGoToInGameFromSplashMenuStream<Payload, testkit::CategoryPayload> stream(button, last, property);
  Recorder<Level> played(stream);

  last->Push(Common::Optionals::Empty<Level>());
  button->Click();
  EXPECT_TRUE(played.values.empty()) << "no configuration yet";

  auto fresh = std::make_shared<PushStream<User::IUserLastCompletedLevelStream<Payload>>>(true);
  WantToGoToInGameFromSplashMenuStream<Payload, testkit::CategoryPayload> early(button, fresh, property);
  Recorder<Level> earlyPlayed(early);
  property->Set(testkit::MakeGameConfiguration(3));
  button->Click();
  EXPECT_TRUE(earlyPlayed.values.empty()) << "no last completed level yet";
  // One and not two: the click made without a configuration was dropped, not kept until one
  // arrived.
  EXPECT_EQ(played.values.size(), 1u);
}

// ---- the level to load

MenuState State(MenuType previous, MenuType current, TransitionState state) {
  return MenuState{previous, current, state, false};
}
const MenuState kSplashDone = State(MenuType::LoadingMenu, MenuType::SplashMenu, TransitionState::Done);
// The in-game menu is already current here, so a load that checked the menu but not the Opening
// flag would fire too early.
const MenuState kInGameInterstitial =
    State(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::TryingToShowInterstitial);
// Opening is set along with Closing, so a load that compared the whole state with Opening would
// miss it.
const MenuState kInGameOpening =
    State(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Closing | TransitionState::Opening);
const MenuState kInGameDone = State(MenuType::SplashMenu, MenuType::InGameMenu, TransitionState::Done);

// Wires one LoadGameLevelStream to pushable sources, built afresh in each test that uses it. The
// intents do not replay, so a test must subscribe before pushing them; menu state and save do, so
// they may be pushed first.
struct LevelFlow {
  template <class I>
  using Intent = PushStream<I>;
  std::shared_ptr<Intent<IWantToGoToInGameFromSplashMenuStream<Payload>>> fromSplash =
      std::make_shared<Intent<IWantToGoToInGameFromSplashMenuStream<Payload>>>();
  std::shared_ptr<Intent<IWantToGoToInGameFromLeaderboardMenuStream<Payload>>> fromLeaderboard =
      std::make_shared<Intent<IWantToGoToInGameFromLeaderboardMenuStream<Payload>>>();
  std::shared_ptr<Intent<IWantToRetryLastCompletedLevelStream<Payload>>> retryLast =
      std::make_shared<Intent<IWantToRetryLastCompletedLevelStream<Payload>>>();
  std::shared_ptr<Intent<IWantToRetryCurrentLevelStream<Payload>>> retryCurrent =
      std::make_shared<Intent<IWantToRetryCurrentLevelStream<Payload>>>();
  std::shared_ptr<Intent<IWantToPlayNextLevelStream<Payload>>> playNext =
      std::make_shared<Intent<IWantToPlayNextLevelStream<Payload>>>();
  std::shared_ptr<Intent<IWantToPlaySelectedLevelStream<Payload>>> playSelected =
      std::make_shared<Intent<IWantToPlaySelectedLevelStream<Payload>>>();
  std::shared_ptr<Intent<IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<Payload>>> firstLaunch =
      std::make_shared<Intent<IWantToGoToInGameFromLoadingMenuAtFirstGameLaunchStream<Payload>>>();
  std::shared_ptr<PushStream<ICurrentMenuStateStream>> menuState =
      std::make_shared<PushStream<ICurrentMenuStateStream>>(true);
  std::shared_ptr<PushStream<User::ILastUserSaveDataStream<float>>> lastSave =
      std::make_shared<PushStream<User::ILastUserSaveDataStream<float>>>(true);
  std::shared_ptr<RecordsOnlySave> save = std::make_shared<RecordsOnlySave>();

  // Must stay below the sources: members are initialized in declaration order and this one reads
  // their pointers.
  std::shared_ptr<LoadGameLevelStream<Payload, float>> load = std::make_shared<LoadGameLevelStream<Payload, float>>(
      fromSplash, fromLeaderboard, retryLast, retryCurrent, playNext, playSelected, firstLaunch, menuState, lastSave);

  // Starts on the home screen with a losing record for L2 and none for L1. The save is filled but
  // not published; loads go through once a test pushes it to lastSave.
  LevelFlow() {
    menuState->Push(kSplashDone);
    save->SaveLevel("L2", std::make_shared<Record>(UserLevelStatus::Lose, 10.0f));
  }
};

// L1 waits until L2 replaces it. The interstitial state fails the filter, the opening emits L2
// with its Lose record, and Done adds nothing because the wait has ended.
TEST(LoadGameLevel, TheLastIntentBeforeTheInGameMenuOpensIsLoadedWithItsRecord) {
  LevelFlow flow;
  flow.lastSave->Push(flow.save);
  Recorder<Loaded> loaded(*flow.load);

  flow.fromSplash->Push(MakeLevel(1, "L1"));
  flow.playSelected->Push(MakeLevel(2, "L2"));
  flow.menuState->Push(kInGameInterstitial);
  EXPECT_TRUE(loaded.values.empty()) << "an interstitial try is not the opening";
  flow.menuState->Push(kInGameOpening);
  flow.menuState->Push(kInGameDone);

  ASSERT_EQ(loaded.values.size(), 1u);
  EXPECT_EQ(loaded.values[0].LevelConfiguration->Id(), "L2");
  ASSERT_TRUE(loaded.values[0].LevelSaveData.HasValue());
  EXPECT_EQ(loaded.values[0].LevelSaveData.Value()->LevelStatus(), UserLevelStatus::Lose);
}

TEST(LoadGameLevel, AnIntentWhileTheInGameMenuIsOpeningLoadsAtOnceWithoutARecord) {
  LevelFlow flow;
  flow.lastSave->Push(flow.save);
  Recorder<Loaded> loaded(*flow.load);
  // Pushed before the intent, so the wait that the intent starts finds the opening as the held
  // state.
  flow.menuState->Push(kInGameOpening);

  flow.firstLaunch->Push(MakeLevel(1, "L1"));

  ASSERT_EQ(loaded.values.size(), 1u);
  EXPECT_EQ(loaded.values[0].LevelConfiguration->Id(), "L1");
  EXPECT_FALSE(loaded.values[0].LevelSaveData.HasValue());
}

// The menu does open, but the wait finds no save to pair with it.
TEST(LoadGameLevel, NothingIsLoadedBeforeASaveIsPublished) {
  LevelFlow flow;
  Recorder<Loaded> loaded(*flow.load);
  flow.playNext->Push(MakeLevel(1, "L1"));
  flow.menuState->Push(kInGameOpening);
  EXPECT_TRUE(loaded.values.empty());
}

TEST(LoadGameLevel, EachOpeningLoadsOnlyTheIntentsBeforeIt) {
  LevelFlow flow;
  flow.lastSave->Push(flow.save);
  Recorder<Loaded> loaded(*flow.load);
  CurrentLevelStream<Payload, float> current(flow.load);
  // Comes before the first push: the load stream is hot and would not repeat L1 or L2 to a current
  // stream that connected later.
  current.Initialize();

  flow.retryCurrent->Push(MakeLevel(1, "L1"));
  flow.menuState->Push(kInGameOpening);
  flow.menuState->Push(kInGameDone);
  flow.menuState->Push(kInGameOpening);  // a second opening with no new intent loads nothing
  flow.retryLast->Push(MakeLevel(2, "L2"));  // loads at once: the held state is the opening
  // L1 comes from the first opening and L2 from the intent made during the second.
  ASSERT_EQ(loaded.values.size(), 2u);
  EXPECT_EQ(loaded.values[1].LevelConfiguration->Id(), "L2");

  Recorder<Level> late(current);
  ASSERT_EQ(late.values.size(), 1u) << "the current level is replayed to a late subscriber";
  EXPECT_EQ(late.values[0]->Id(), "L2");
  current.Dispose();
}

TEST(ResumeInGame, ClicksGiveTheLatestLoadedLevelAndNothingBeforeOne) {
  LevelFlow flow;
  flow.lastSave->Push(flow.save);
  auto resume = std::make_shared<testkit::FakeButton>();
  WantToResumeInGameStream<Payload, float> stream(resume, flow.load);
  Recorder<Loaded> resumed(stream);
  flow.load->Initialize();

  // With no level loaded, this click is lost for good; the count of two at the end shows that the
  // later load does not revive it.
  resume->Click();
  EXPECT_TRUE(resumed.values.empty());
  flow.menuState->Push(kInGameOpening);
  flow.fromLeaderboard->Push(MakeLevel(2, "L2"));
  resume->Click();
  resume->Click();
  ASSERT_EQ(resumed.values.size(), 2u);
  EXPECT_EQ(resumed.values[1].LevelConfiguration->Id(), "L2");
  flow.load->Dispose();
}

// ---- finished levels

class ScriptedGameService final : public IGameService<Payload, float> {
 public:
  UserLevelStatus status = UserLevelStatus::WinPerfect;
  // Echoes the level and uses fixed numbers, so a test can rebuild the expected Result and compare
  // it whole.
  Result ComputeGameResult(const Level& currentLevel) override { return Result(status, currentLevel, 100.0f, 7); }
};

struct NewWinCase {
  const char* name;
  std::optional<UserLevelStatus> saved;  // the loaded level's record
  UserLevelStatus result;
  bool emitted;
};

void PrintTo(const NewWinCase& c, std::ostream* os) { *os << c.name; }

class NewLevelCompleted : public ::testing::TestWithParam<NewWinCase> {};

TEST_P(NewLevelCompleted, EmitsOnlyAWinOfALevelNotWonBefore) {
  const NewWinCase& c = GetParam();
  LevelFlow flow;
  // Saved ahead of the load, since that is when the record is looked up.
  if (c.saved) flow.save->SaveLevel("L3", std::make_shared<Record>(*c.saved, 50.0f));
  flow.lastSave->Push(flow.save);
  auto trigger = std::make_shared<PushStream<IEndGameTriggerStream<Payload>>>();
  auto service = std::make_shared<ScriptedGameService>();
  service->status = c.result;
  auto completed = std::make_shared<GameCompletedStream<Payload, float>>(trigger, service);
  NewLevelCompletedStream<Payload, float, float> newWins(completed, flow.load);
  Recorder<Result> all(*completed);
  Recorder<Result> wins(newWins);
  newWins.Initialize();
  flow.load->Initialize();

  const Level level = MakeLevel(3, "L3");
  // The opening is held first so that the intent loads L3 at once. The load must precede the
  // trigger, or a win would be dropped whatever the record says.
  flow.menuState->Push(kInGameOpening);
  flow.playSelected->Push(level);
  trigger->Push(level);

  ASSERT_EQ(all.values.size(), 1u) << "every finished level is a completed game";
  EXPECT_EQ(all.values[0], Result(c.result, level, 100.0f, 7));
  EXPECT_EQ(wins.values.size(), c.emitted ? 1u : 0u);
  newWins.Dispose();
  flow.load->Dispose();
}

// LoseResult is stopped by the first filter, on the result's status, and SavedWin by the second,
// on the record. The other three pass both, as an absent, lost or started record is not a win.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewLevelCompleted,
    ::testing::Values(NewWinCase{"NoRecord", std::nullopt, UserLevelStatus::Win1Star, true},
                      NewWinCase{"SavedLose", UserLevelStatus::Lose, UserLevelStatus::WinPerfect, true},
                      NewWinCase{"SavedStarted", UserLevelStatus::Started, UserLevelStatus::Win3Stars, true},
                      NewWinCase{"SavedWin", UserLevelStatus::Win2Stars, UserLevelStatus::WinPerfect, false},
                      NewWinCase{"LoseResult", std::nullopt, UserLevelStatus::Lose, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The scripted service answers WinPerfect by default, so the result passes the win filter and it
// is the missing load that drops it.
TEST(NewLevelCompleted, AWinBeforeAnyLoadedLevelIsDropped) {
  LevelFlow flow;
  auto trigger = std::make_shared<PushStream<IEndGameTriggerStream<Payload>>>();
  auto completed = std::make_shared<GameCompletedStream<Payload, float>>(trigger, std::make_shared<ScriptedGameService>());
  NewLevelCompletedStream<Payload, float, float> newWins(completed, flow.load);
  Recorder<Result> wins(newWins);
  trigger->Push(MakeLevel(1, "L1"));
  EXPECT_TRUE(wins.values.empty());
}

// Runs from -1 to 9 to cover both edges: 0 and 5 must fail, 1 and 4 must pass.
TEST(EndGameStatusHelper, OnlyOneToFourAreWins) {
  for (int32_t value = -1; value <= 9; ++value) {
    EXPECT_EQ(EndGameStatusHelper::IsWinningStatus(static_cast<UserLevelStatus>(value)), value >= 1 && value <= 4)
        << value;
  }
}

}  // namespace
}  // namespace Transitions
