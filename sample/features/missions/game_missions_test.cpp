/*
 * Checks the drawing on its own with fixed picks, then runs both controllers against a real
 * missions engine, in-memory preferences and a test clock. SampleMissionsBed wires them together
 * and stands in for the rest of the game with streams that a test pushes by hand. Most of its
 * tests call StartUp, which sends the request, runs a frame and completes the loading in the order
 * the controller needs, and then read the running set back from the engine.
 */
#include "sample/features/missions/game_missions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/rx/subject.h"
#include "engine/testing/test_bed.h"

namespace {

using namespace SampleGame::Scripts::Missions;
using SampleGame::Scripts::Levels::LevelConfigData;
using SampleGame::Scripts::Levels::RewardedAdSourceType;

// The sample's default configuration, in its JSON form.
constexpr const char* kDefaultMissions = R"({"Missions":[
  {"Id":1,"Levels":[
    {"LevelId":1,"RewardAmount":10,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":5},{"mincl":11,"maxcl":30,"ts":5},{"mincl":31,"maxcl":-1,"ts":5}]}},
    {"LevelId":2,"RewardAmount":40,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":10},{"mincl":11,"maxcl":30,"ts":10},{"mincl":31,"maxcl":-1,"ts":10}]}},
    {"LevelId":3,"RewardAmount":100,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":30}]}}]},
  {"Id":2,"Levels":[{"LevelId":1,"RewardAmount":10,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":-1,"ts":1}]}}]},
  {"Id":3,"Levels":[
    {"LevelId":2,"RewardAmount":40,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":3},{"mincl":11,"maxcl":30,"ts":3},{"mincl":31,"maxcl":-1,"ts":3}]}},
    {"LevelId":3,"RewardAmount":100,"TotalSteps":0,"Data":{"Variants":[{"mincl":0,"maxcl":10,"ts":5},{"mincl":11,"maxcl":30,"ts":5},{"mincl":31,"maxcl":-1,"ts":5}]}}]}]})";

/// kind@level/steps/reward of each drawn mission, in order.
std::vector<std::string> Describe(const RunningMissions& running) {
  // "1@2/10/40" is kind 1 at level 2 with 10 steps and a reward of 40. The list keeps the order of
  // assignment, so comparing it checks that order too.
  std::vector<std::string> out;
  for (const auto& m : running.Missions)
    out.push_back(std::to_string(m->MissionConfigurationId()) + "@" + std::to_string(m->LevelId()) + "/" +
                  std::to_string(m->TotalSteps()) + "/" + std::to_string(m->RewardAmount()));
  return out;
}

TEST(SampleMissionDrawing, EachKindAndEachMissionLevelGetsOneMissionWithTheStepsOfThePlayedLevels) {
  struct Case {
    const char* what;
    int32_t played;
    size_t pick;  // the index every random choice takes
    std::vector<std::string> drawn;
  };
  // For a beginner kind 2 is forced to level 1, then the pick decides whether kind 1 or kind 3
  // gets level 2. Ten played levels still fit the range 0 to 10. From 11 on, kind 1 loses level 3,
  // so it is forced to level 2 and kind 3 to level 3, and no pick is made.
  const std::vector<Case> cases = {
      {"a beginner, the first choice", 0, 0, {"2@1/1/10", "1@2/10/40", "3@3/5/100"}},
      {"a beginner, the other choice", 10, 1, {"2@1/1/10", "3@2/3/40", "1@3/30/100"}},
      {"past ten levels no level-3 finishing mission is left", 11, 0, {"2@1/1/10", "1@2/10/40", "3@3/5/100"}},
      {"the same whatever the choice", 40, 1, {"2@1/1/10", "1@2/10/40", "3@3/5/100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionsConfiguration configuration = ReadMissionsConfiguration(kDefaultMissions);
    // The configured TotalSteps are all 0, so the expected steps can come only from this call.
    ChooseTotalSteps(configuration, c.played);
    // Clamped to the last index, because a pick must stay below `count`.
    Helpers::MissionCreator creator([&c](size_t count) { return std::min(c.pick, count - 1); });
    const engine::core::DateTime end(2026, 1, 2);
    const auto drawn = creator.CreateNewMissions(configuration, c.played, end);
    ASSERT_TRUE(drawn.has_value());
    // Compared before the second drawing, which refills the same RunningMissions object.
    EXPECT_EQ(Describe(**drawn), c.drawn);
    EXPECT_EQ((*drawn)->EndTime, end);
    // A second drawing starts from the whole configuration again.
    const auto again = creator.CreateNewMissions(configuration, c.played, end);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(Describe(**again), c.drawn);
  }
}

TEST(SampleMissionDrawing, ABadConfigurationIsRefusedWithItsReason) {
  // In turn: text cut short, a "Missions" that is not a list, an id with a fraction, and a step
  // count of 2^32, which does not fit int32_t and would become 0 if it were simply narrowed.
  for (const char* text : {"{", R"({"Missions":{}})", R"({"Missions":[{"Id":1.5,"Levels":[]}]})",
                           R"({"Missions":[{"Id":1,"Levels":[{"LevelId":1,"RewardAmount":1,"TotalSteps":4294967296}]}]})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ReadMissionsConfiguration(text), std::invalid_argument);
  }
}

class MissionValues final : public ::DefaultConfig::Runtime::IConfigValuesService {
 public:
  // Answers every key with the same text, so the key the controller asks for is not checked here.
  std::string GetStringValue(std::string_view) const override { return text; }
  int64_t GetLongValue(std::string_view) const override { return 0; }
  bool HasStringValue(std::string_view) const override { return true; }
  bool HasIntValue(std::string_view) const override { return false; }
  int32_t GetIntValue(std::string_view) const override { return 0; }
  double GetDoubleValue(std::string_view) const override { return 0; }
  double GetFloatValue(std::string_view) const override { return 0; }
  bool GetBoolValue(std::string_view) const override { return false; }
  std::string text = kDefaultMissions;
};

template <class I, class T = typename I::ValueType>
class MissionPush final : public I {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  void Push(const T& value) { subject.OnNext(value); }
  engine::rx::Subject<T> subject;
};

using Completed = ::Transitions::IGameCompletedStream<LevelConfigData, float>;
using Rewarded = Common::Application::IAdRewardedResultStream<RewardedAdSourceType>;

struct SampleMissionsBed {
  engine::testing::TestBed bed;
  std::shared_ptr<MissionValues> values = std::make_shared<MissionValues>();
  std::shared_ptr<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>> save =
      std::make_shared<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>>(
          ::User::CurrentUserSaveData<float>{::User::UserSaveData<float>::CreateDefault()});
  std::shared_ptr<MissionPush<::Loading::ILoadingCompletedStream>> loaded = std::make_shared<MissionPush<::Loading::ILoadingCompletedStream>>();
  std::shared_ptr<MissionPush<Common::IObservable<::Startup::WantToInitializeMissionsInfo>>> requests =
      std::make_shared<MissionPush<Common::IObservable<::Startup::WantToInitializeMissionsInfo>>>();
  std::shared_ptr<MissionPush<Completed>> completed = std::make_shared<MissionPush<Completed>>();
  std::shared_ptr<MissionPush<Rewarded>> rewarded = std::make_shared<MissionPush<Rewarded>>();
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  // Built from `preferences` and `bed`, so it has to be declared after both. The member shares its
  // name with the namespace, but a name before :: is looked up only among namespaces and types, so
  // engine::rx still works in this struct.
  std::shared_ptr<MissionsEngine> engine = std::make_shared<MissionsEngine>(preferences, bed.SharedClocks());
  std::shared_ptr<GameMissionsController> controller;
  std::shared_ptr<GameMissionsProgressionController> progression;
  std::vector<bool> answers;
  engine::rx::Disposable listening;

  SampleMissionsBed() {
    engine->Initialize();
    // The null localization means no test here may ask this controller for a title. The null last
    // argument is the optional collect stream, which the controller then does not subscribe to.
    controller = std::make_shared<GameMissionsController>(values, save, loaded, engine, requests, nullptr, preferences,
                                                          bed.SharedClocks(), bed.SharedRx(), nullptr);
    // The first candidate wins each pick, so the bed draws the same set every time.
    controller->SetPick([](size_t) { return size_t{0}; });
    controller->Initialize();
    progression = std::make_shared<GameMissionsProgressionController>(rewarded, completed, engine);
    progression->Initialize();
    listening = controller->Subscribe([this](const ::Startup::MissionsInitializedInfo& info) { answers.push_back(info.Success); });
  }
  // The controllers go before the engine they use, and the listener, which writes to `answers`,
  // goes first.
  ~SampleMissionsBed() {
    listening.Dispose();
    progression->Dispose();
    controller->Dispose();
    engine->Dispose();
  }
  // The request must come before the loading signal: it reads the configuration, and without one
  // the loading would draw nothing. The frame between them delivers the posted answer.
  void StartUp() {
    requests->Push({});
    bed.RunFrames(1);
    loaded->Push(engine::rx::Unit{});
  }
  std::vector<std::string> Running() const {
    const auto& running = engine->RunningMissions().Value();
    return running.HasValue() ? Describe(*running.Value()) : std::vector<std::string>{};
  }
  // Needs a running set, since it reads the optional unchecked; a kind missing from the set gives
  // nullptr.
  std::shared_ptr<::Missions::Entities::IMission<MissionLevelConfigurationData>> Of(MissionType kind) const {
    for (const auto& m : engine->RunningMissions().Value().Value()->Missions)
      if (m->MissionConfigurationId() == static_cast<int32_t>(kind)) return m;
    return nullptr;
  }
};

TEST(SampleMissions, TheStartUpStepIsAnsweredAtTheNextDispatchAndTheFirstLoadingDrawsASet) {
  SampleMissionsBed s;
  s.requests->Push({});
  EXPECT_TRUE(s.answers.empty());
  s.bed.RunFrames(1);
  EXPECT_EQ(s.answers, (std::vector<bool>{false}));
  // With no save there is nothing to restore, and the request itself does not draw.
  EXPECT_TRUE(s.Running().empty());
  s.loaded->Push(engine::rx::Unit{});
  EXPECT_EQ(s.Running(), (std::vector<std::string>{"2@1/1/10", "1@2/10/40", "3@3/5/100"}));
  // Coming into the game completes at once, and the save follows.
  EXPECT_TRUE(s.Of(MissionType::ConnectToGame)->Completed());
  // Matches a stretch of the saved text, so it also depends on the order in which the fields are
  // written.
  EXPECT_NE(s.preferences->GetString("user_missions").find(R"("MissionConfigurationId":2,"LevelId":1,"RewardAmount":10,"TotalSteps":1,"DisplayedCompletedSteps":0,"CompletedSteps":1)"),
            std::string::npos);
}

TEST(SampleMissions, SavedMissionsComeBackAndAreRenewedADayLaterWhileTheGameRuns) {
  std::string saved;
  {
    SampleMissionsBed first;
    first.StartUp();
    first.Of(MissionType::CompletedLevels)->SetCompletedSteps(4);
    saved = first.preferences->GetString("user_missions");
  }
  SampleMissionsBed s;
  // Stored before StartUp because the save is read while the request is handled.
  s.preferences->SetString("user_missions", saved);
  s.StartUp();
  EXPECT_EQ(s.Of(MissionType::CompletedLevels)->CompletedSteps(), 4) << "restored, not drawn again";

  // The first move puts the time half a second past the set's end, as the end must be strictly in
  // the past. The second outlasts the renewal loop's one-second delay, so the loop wakes and
  // checks again.
  s.bed.SystemClock().AdvanceMs(MissionsDurationInSeconds * 1000 + 500);
  s.bed.Advance(engine::core::Seconds(1.5));
  EXPECT_EQ(s.Of(MissionType::CompletedLevels)->CompletedSteps(), 0) << "a new set was drawn";
}

TEST(SampleMissions, ADamagedSaveIsKeptAsideAndANewSetDrawn) {
  SampleMissionsBed s;
  s.preferences->SetString("user_missions", R"({"EndTime":"2026-01-02T00:00:00Z","Missions":[{"$type":"Elsewhere"}]})");
  s.StartUp();
  // The controller writes no backup itself; the copy comes from the mission library. With nothing
  // restored, the completed loading draws all three missions.
  EXPECT_EQ(s.preferences->GetString("user_missions.bak"), R"({"EndTime":"2026-01-02T00:00:00Z","Missions":[{"$type":"Elsewhere"}]})");
  EXPECT_EQ(s.Running().size(), 3u);
}

TEST(SampleMissions, OnlyWinsAndCompletedInGameVideosMoveTheirMissions) {
  SampleMissionsBed s;
  s.StartUp();
  using Status = ::User::UserLevelStatus;
  auto result = [](Status status) { return ::Transitions::EndGameResult<LevelConfigData, float>(status, nullptr, 0.0f, 0); };
  auto video = [](RewardedAdSourceType source, Common::Application::AdRewardedResultType type) {
    Common::Application::AdRewardedResult<RewardedAdSourceType> r;
    r.SourceInfo = source;
    r.ResultType = type;
    return r;
  };
  using Type = Common::Application::AdRewardedResultType;
  // Each of these five results misses one condition: the level was not won, the video was not
  // completed, or it was shown for another purpose.
  s.completed->Push(result(Status::Lose));
  s.completed->Push(result(Status::Started));
  s.rewarded->Push(video(RewardedAdSourceType::InGameHint, Type::Skipped));
  s.rewarded->Push(video(RewardedAdSourceType::InGameHint, Type::Error));
  s.rewarded->Push(video(RewardedAdSourceType::LevelUnlock, Type::Completed));
  EXPECT_EQ(s.Of(MissionType::CompletedLevels)->CompletedSteps(), 0);
  EXPECT_EQ(s.Of(MissionType::ShowInGameAd)->CompletedSteps(), 0);

  // The two ends of the range that counts as a win.
  s.completed->Push(result(Status::Win1Star));
  s.completed->Push(result(Status::WinPerfect));
  s.rewarded->Push(video(RewardedAdSourceType::InGameHint, Type::Completed));
  EXPECT_EQ(s.Of(MissionType::CompletedLevels)->CompletedSteps(), 2);
  EXPECT_EQ(s.Of(MissionType::ShowInGameAd)->CompletedSteps(), 1);

  // One step is already done, so ten more would make 11; the mission has 5 steps and stops there.
  for (int i = 0; i < 10; ++i) s.rewarded->Push(video(RewardedAdSourceType::InGameHint, Type::Completed));
  EXPECT_EQ(s.Of(MissionType::ShowInGameAd)->CompletedSteps(), 5) << "a completed mission takes no more steps";
}

}  // namespace
