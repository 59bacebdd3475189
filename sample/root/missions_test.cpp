/*
 * Exercises missions from the single object up to the saved preference: step counting and its
 * signals, level lookup, the controller that saves and forwards changes, and the reading of good
 * and damaged text. The controller tests run on MissionsBed, which joins a controller to in-memory
 * preferences and records both kinds of signal in one list, so that their relative order can be
 * checked. TwoMissions supplies the set that most of them start from.
 */
#include "sample/root/missions.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/core/log.h"
#include "sample/root/mission_level_data.h"

namespace {

using Payload = SampleGame::Scripts::Missions::Entities::MissionLevelConfigurationData;
using MissionOf = Missions::Entities::Mission<Payload>;
using IMissionOf = Missions::Entities::IMission<Payload>;
using Running = Missions::Entities::RunningMissions<Payload>;
using Controller = Missions::Controllers::MissionsController<Payload>;
using Updated = Missions::Signals::MissionUpdatedSignal<Payload>;
using Collected = Missions::Signals::MissionCollectedSignal<Payload>;

TEST(MissionLibrary, StepsAreCappedSignalledOnChangeAndGiveTheProgression) {
  // The arguments are configuration id, level id, reward and total steps, so this mission is
  // complete at 10.
  auto mission = std::make_shared<MissionOf>(1, 2, 30, 10);
  int updates = 0;
  auto listening = mission->Subscribe([&updates](const Updated&) { ++updates; });
  mission->SetCompletedSteps(int64_t{15});
  EXPECT_EQ(mission->CompletedSteps(), 10);
  EXPECT_EQ(updates, 1);
  // The change check looks at the argument before it is capped, so this call signals although the
  // stored count stays 10. The call with 10 below matches the stored count and stays silent.
  mission->SetCompletedSteps(int64_t{15});  // 15 differs from the stored 10
  EXPECT_EQ(updates, 2);
  mission->SetCompletedSteps(10);
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(mission->Completed());

  // Only the upper end is capped: -2 is stored as given, while the progression stops at 0 where -2
  // / 10 would be negative. This is the third update.
  mission->SetCompletedSteps(-2);
  EXPECT_EQ(mission->CompletedSteps(), -2);
  EXPECT_EQ(mission->GetProgression(), 0.0f);

  MissionOf four(1, 1, 1, 4);
  four.SetCompletedSteps(3);
  EXPECT_FLOAT_EQ(four.GetProgression(), 0.75f);
  EXPECT_FALSE(four.Completed());
  four.SetCompletedSteps(4);
  EXPECT_TRUE(four.Completed());

  // The first call moves the displayed count from 0 to -2 and signals, the fourth update; the
  // second finds nothing to change.
  mission->UpdateDisplayedCompletedSteps();
  mission->UpdateDisplayedCompletedSteps();
  EXPECT_EQ(mission->DisplayedCompletedSteps(), -2);
  EXPECT_EQ(updates, 4);
  listening.Dispose();
}

TEST(MissionLibrary, GetLevelFindsTheFirstLevelOfThatId) {
  // Id 2 appears twice, with rewards 10 and 99, so the reward tells which entry was found.
  Missions::Entities::MissionConfiguration<Payload> configuration{1, {{1, 5, 3, {}}, {2, 10, 6, {}}, {2, 99, 9, {}}}};
  ASSERT_TRUE(configuration.GetLevel(2).HasValue());
  EXPECT_EQ(configuration.GetLevel(2).Value().RewardAmount, 10);
  EXPECT_FALSE(configuration.GetLevel(7).HasValue());
}

// The preferences are declared before the controller because members are initialized in
// declaration order and the controller is built from them.
struct MissionsBed {
  std::shared_ptr<engine::io::MemoryPreferences> preferences = std::make_shared<engine::io::MemoryPreferences>();
  std::shared_ptr<Controller> controller = std::make_shared<Controller>(preferences);
  std::vector<std::string> order;
  engine::rx::CompositeDisposable listening;

  MissionsBed() {
    controller->Initialize();
    // The controller serves as both an updated and a collected stream; the cast selects which of
    // the two is subscribed to.
    listening.Add(static_cast<Missions::Streams::Contracts::IMissionUpdatedStream<Payload>&>(*controller).Subscribe(
        [this](const Updated& signal) { order.push_back("updated " + std::to_string(signal.Mission->MissionConfigurationId())); }));
    listening.Add(static_cast<Missions::Streams::Contracts::IMissionCollectedStream<Payload>&>(*controller).Subscribe(
        [this](const Collected& signal) { order.push_back("collected " + std::to_string(signal.Mission->MissionConfigurationId())); }));
  }
  ~MissionsBed() {
    // The handlers hold a pointer to this object and append to its list, so they are ended before
    // the controller is disposed and the members go.
    listening.Dispose();
    controller->Dispose();
  }
  std::string Saved() const { return preferences->GetString("user_missions"); }
};

// Each call builds new mission objects, so two results have equal contents but count as different
// sets.
std::shared_ptr<Running> TwoMissions() {
  auto running = std::make_shared<Running>();
  running->EndTime = engine::core::DateTime(2026, 1, 2, 3, 4, 5, 0, engine::core::DateTimeKind::Utc);
  running->Missions = {std::make_shared<MissionOf>(1, 2, 30, 10), std::make_shared<MissionOf>(3, 1, 5, 1)};
  return running;
}

TEST(MissionLibrary, TheRunningMissionsAreWrittenInTheirFixedFormAfterEveryChange) {
  MissionsBed bed;
  auto running = TwoMissions();
  bed.controller->SetRunningMissions(running);
  const std::string type =
      R"("$type":"Missions.Entities.Mission`1[[SampleGame.Scripts.Missions.Entities.MissionLevelConfigurationData, SampleGame]], Missions")";
  // Setting the missions is enough to write them; no step has changed yet.
  EXPECT_EQ(bed.Saved(),
            R"({"EndTime":"2026-01-02T03:04:05Z","Missions":[{)" + type +
                R"(,"MissionConfigurationId":1,"LevelId":2,"RewardAmount":30,"TotalSteps":10,"DisplayedCompletedSteps":0,"CompletedSteps":0,"Collected":false},{)" +
                type +
                R"(,"MissionConfigurationId":3,"LevelId":1,"RewardAmount":5,"TotalSteps":1,"DisplayedCompletedSteps":0,"CompletedSteps":0,"Collected":false}]})");

  // The new text is already stored when this call returns. The list then holds one entry, which
  // also shows that setting the missions signalled nothing.
  running->Missions[0]->SetCompletedSteps(4);
  EXPECT_NE(bed.Saved().find(R"("CompletedSteps":4)"), std::string::npos);
  EXPECT_EQ(bed.order, (std::vector<std::string>{"updated 1"}));

  // Collecting: first the update (and its write with Collected), then the collected signal.
  bed.controller->Collect(running->Missions[1]);
  EXPECT_EQ(bed.order, (std::vector<std::string>{"updated 1", "updated 3", "collected 3"}));
  EXPECT_NE(bed.Saved().find(R"("Collected":true)"), std::string::npos);
  // Neither a mission collected before nor one outside the running set, here id 9, adds a signal,
  // so the count stays at 3.
  bed.controller->Collect(running->Missions[1]);
  bed.controller->Collect(std::make_shared<MissionOf>(9, 1, 1, 1));
  EXPECT_EQ(bed.order.size(), 3u);
}

TEST(MissionLibrary, ANewSetEndsTheListeningToTheOldOne) {
  MissionsBed bed;
  auto first = TwoMissions();
  bed.controller->SetRunningMissions(first);
  bed.controller->SetRunningMissions(first);  // the same set again: listened to once, written again
  first->Missions[0]->SetCompletedSteps(1);
  // A second subscription to the same set would have recorded "updated 1" twice.
  EXPECT_EQ(bed.order, (std::vector<std::string>{"updated 1"}));

  auto second = TwoMissions();
  bed.controller->SetRunningMissions(second);
  // Taken after the second set is in place, so any later write caused by the old set would show as
  // a difference.
  const std::string written = bed.Saved();
  first->Missions[0]->SetCompletedSteps(2);
  EXPECT_EQ(bed.order.size(), 1u);
  EXPECT_EQ(bed.Saved(), written);
  EXPECT_THROW(bed.controller->SetRunningMissions(nullptr), std::invalid_argument);
}

TEST(MissionLibrary, TheSavedTextReadsBackWithExtremeValues) {
  Running running;
  running.EndTime = engine::core::DateTime(9999, 12, 31, 23, 59, 59, 999, engine::core::DateTimeKind::Utc);
  auto extreme = std::make_shared<MissionOf>(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), -1,
                                             std::numeric_limits<int64_t>::max());
  // One below the total, so the cap leaves it alone. The value has no exact double form, so a
  // round trip through floating point would change it.
  extreme->SetCompletedSteps(std::numeric_limits<int64_t>::max() - 1);
  extreme->UpdateDisplayedCompletedSteps();
  extreme->SetAsCollected();
  running.Missions = {extreme};
  const auto back = Missions::RunningMissionsText<Payload>::Read(Missions::RunningMissionsText<Payload>::Write(running));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->EndTime, running.EndTime);
  ASSERT_EQ(back->Missions.size(), 1u);
  const IMissionOf& m = *back->Missions[0];
  EXPECT_EQ(m.MissionConfigurationId(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(m.LevelId(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(m.RewardAmount(), -1);
  EXPECT_EQ(m.TotalSteps(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(m.CompletedSteps(), std::numeric_limits<int64_t>::max() - 1);
  EXPECT_EQ(m.DisplayedCompletedSteps(), std::numeric_limits<int64_t>::max() - 1);
  EXPECT_TRUE(m.Collected());
}

TEST(MissionLibrary, ADamagedSaveIsKeptAsideAndTheMissionsStartAfresh) {
  const std::string good = Missions::RunningMissionsText<Payload>::Write(*TwoMissions());
  // Each text fails for a different reason: broken syntax, an unreadable end time, no mission
  // list, a foreign type name and a number out of range. The last is made from the good text by
  // swapping the 11 characters of the first mission's level; 4294967296 is 2^32, which would
  // become 0 if merely cut to 32 bits.
  const std::vector<std::string> damaged = {
      "{not json",
      R"({"EndTime":"yesterday","Missions":[]})",
      R"({"EndTime":"2026-01-02T03:04:05Z"})",
      // Another mission type than the game's.
      R"({"EndTime":"2026-01-02T03:04:05Z","Missions":[{"$type":"Other","MissionConfigurationId":1,"LevelId":1,"RewardAmount":1,"TotalSteps":1,"DisplayedCompletedSteps":0,"CompletedSteps":0,"Collected":false}]})",
      // A count past 32 bits.
      std::string(good).replace(good.find(R"("LevelId":2)"), 11, R"("LevelId":4294967296)"),
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    // Fresh preferences for each text, so a backup left by the previous one cannot satisfy the
    // checks.
    engine::io::MemoryPreferences preferences;
    preferences.SetString("user_missions", text);
    engine::core::ScopedLogCapture log;
    EXPECT_FALSE(Missions::ReadSavedRunningMissions<Payload>(preferences).has_value());
    // The damaged text moves to the backup key unchanged and leaves the main one, with one log
    // entry for the event.
    EXPECT_FALSE(preferences.HasKey("user_missions"));
    EXPECT_EQ(preferences.GetString("user_missions.bak"), text);
    EXPECT_EQ(log->Entries().size(), 1u);
  }
  engine::io::MemoryPreferences preferences;
  // With nothing saved there is also no value. The final check on the backup key covers this read
  // as well as the good one.
  EXPECT_FALSE(Missions::ReadSavedRunningMissions<Payload>(preferences).has_value());
  preferences.SetString("user_missions", good);
  const auto read = Missions::ReadSavedRunningMissions<Payload>(preferences);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Missions.size(), 2u);
  EXPECT_FALSE(preferences.HasKey("user_missions.bak"));
}

}  // namespace
