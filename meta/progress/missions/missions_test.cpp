/*
 * Checks the daily missions from the bottom up: configuration text to parsed missions, rules that
 * pick a mission and its end date, the gain from a player action, step bookkeeping, the saved
 * text, and last the progression controller over a whole run. The controller tests share the
 * Progression fixture, which is built with a clock time and a configuration text, and whose test
 * bed holds preferences, log and time. Order matters there: saves and early subscriptions are put
 * in place before Start, since starting restores the saved mission. After that a level load may
 * start a mission, found words and advanced time feed it, and the published updates and saved text
 * are compared. Dates are days of January 2026, where the 5th is a Monday.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/log.h"
#include "engine/testing/test_bed.h"
#include "meta/progress/missions/missions_configuration.h"
#include "meta/progress/missions/missions_progression_controller.h"
#include "meta/progress/missions/saved_mission.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "platform/testing/platform_test_kit.h"
#include "meta/progress/missions/missions_test_kit.h"

namespace Lettora::Scripts::Runtime::Missions {
namespace missions_test {

using namespace test_kit;

using engine::core::DateTime;
using engine::core::DayOfWeek;
using Kind = MissionEvent::Kind;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;

TEST(MissionsConfiguration, ReadsMissionsInFileOrderWithTheirDaysStepsAndRewards) {
  // The day list mixes a number and a name on purpose, as both forms are accepted in one array.
  // The third mission has an empty step array and no "d" key, and still parses.
  const auto parsed = Parse(Config({Mission(2, R"([1,"Tuesday"])", {Step(5), Step(10)}), Mission(4, "[3]", {Step(650)}),
                                    R"({"mt":3,"s":[]})"}));
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->Missions.size(), 3u);
  const MissionV2Configuration& bonus = parsed->Missions[0];
  EXPECT_EQ(bonus.MissionType, MissionV2Type::CollectBonusWords);
  EXPECT_EQ(bonus.Days, (std::vector<DayOfWeek>{DayOfWeek::Monday, DayOfWeek::Tuesday}));
  // The goal is the sum of the step counts, 5 + 10 = 15, not the count of the last step.
  EXPECT_EQ(bonus.TotalStep(), 15);
  ASSERT_TRUE(bonus.Steps[1].RewardCoins && bonus.Steps[1].RewardCollection);
  EXPECT_TRUE(parsed->Missions[2].Days.empty()) << "a mission without days runs on none";
  EXPECT_EQ(parsed->ToString(),
            "Mission configurations : \nMission type : CollectBonusWords, days : Monday,Tuesday, step count : 2"
            "\nMission type : PlayDuration, days : Wednesday, step count : 1"
            "\nMission type : CompleteLevels, days : , step count : 0");
}

// Parsing is all or nothing: a fault in a later mission also discards the good ones before it, so
// callers never get a partly filled set.
TEST(MissionsConfiguration, OneBadRowRefusesTheWholeSet) {
  struct Case {
    const char* what;
    std::string text;
    std::string reason;
  };
  // The rows sit close to what is accepted. Weekday 7 and mission type 7 are one past the last
  // legal value, 6. The step count 4294967296 is 2^32, which would become 0 if it were cut to 32
  // bits instead of being refused. A missing "s" is an error, while an empty one is not.
  const std::vector<Case> cases{
      {"the second step's rcol is an unknown reward", Config({Mission(1, "[1]", {Step(5), Step(5, 99)})}),
       "Error with RewardCollection"},
      {"a step without rcoins", Config({Mission(1, "[1]", {R"({"sc":5,"rcol":{"rt":1}})"})}), "Error with RewardCoins"},
      {"a step whose rcoins has no type", Config({Mission(1, "[1]", {R"({"sc":5,"rcoins":{},"rcol":{"rt":1}})"})}),
       "Error with RewardCoins"},
      {"a good mission then one without steps", Config({Mission(1, "[1]", {Step(5)}), R"({"mt":2,"d":[2]})"}), "\"s\""},
      {"no mission array", R"({"missions":[]})", "\"m\""},
      {"a weekday out of range", Config({Mission(1, "[7]", {Step(5)})}), "weekday"},
      {"a mission type no listener counts", Config({Mission(7, "[1]", {Step(5)})}), "unknown mission type 7"},
      {"an unknown weekday name", Config({Mission(1, R"(["Funday"])", {Step(5)})}), "Funday"},
      {"a step count beyond 32 bits", Config({Mission(1, "[1]", {R"({"sc":4294967296,"rcoins":{"rt":1},"rcol":{"rt":1}})"})}),
       "step count"},
      {"text that is not JSON", R"({"m":[)", "parse"},
      {"a root that is an array", "[]", "root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that a message left by an earlier row cannot satisfy the search
    // for this row's reason.
    std::string error;
    EXPECT_FALSE(Parse(c.text, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(MissionsRules, TheWeekdayPicksTheFirstMissionInFileOrderThatListsIt) {
  const std::optional<MissionsV2Configuration> parsed =
      Parse(Config({Mission(3, "[1,2]", {Step(2)}), Mission(2, "[1]", {Step(5)}), Mission(6, "[4]", {Step(4)})}));
  // The rules take the address of the optional, not of its content, so "no configuration" is a
  // legal input and is answered with a null mission rather than a crash.
  const MissionsV2Rules rules(&parsed);
  // The 5th is a Monday, which both type 3 and type 2 list. Type 3 stands first in the
  // configuration and wins, so reordering missions there changes what players get. The 8th is a
  // Thursday, weekday 4, listed by type 6 alone.
  EXPECT_EQ(rules.GetMissionConfFromDate(Local(5))->MissionType, MissionV2Type::CompleteLevels);
  EXPECT_EQ(rules.GetMissionConfFromDate(Local(8))->MissionType, MissionV2Type::CollectCrescentMoons);
  EXPECT_EQ(rules.GetMissionConfFromDate(Local(7)), nullptr) << "a Wednesday that no mission lists";
  const std::optional<MissionsV2Configuration> none;
  EXPECT_EQ(MissionsV2Rules(&none).GetMissionConfFromDate(Local(5)), nullptr);
}

TEST(MissionsRules, AMissionEndsAtMidnightAfterItsLastListedDay) {
  const std::optional<MissionsV2Configuration> parsed =
      Parse(Config({Mission(5, "[6,0]", {Step(10)}), Mission(3, "[1]", {Step(2)})}));
  const MissionsV2Rules rules(&parsed);
  struct Case {
    const char* what;
    MissionV2Type type;
    DateTime now;
    DateTime end;
  };
  // The end is found by walking on from today while the days stay listed. For [6,0], Saturday the
  // 10th leads to Sunday the 11th, the Monday is not listed, and the end is the 12th at 00:00;
  // starting on the Sunday gives the same end. The list wraps from weekday 6 to 0. From Wednesday
  // the 7th, which is not listed, two listed days give 2 + 1 = 3 days, hence the 10th at 00:00.
  const std::vector<Case> cases{
      {"Saturday 23:59 of [Saturday, Sunday]", MissionV2Type::CollectStars, Local(10, 23, 59), Local(12, 0)},
      {"Sunday 00:01 of [Saturday, Sunday]", MissionV2Type::CollectStars, Local(11, 0, 1), Local(12, 0)},
      {"a single day ends at the next midnight", MissionV2Type::CompleteLevels, Local(5, 8), Local(6, 0)},
      {"a day not listed ends n + 1 days on", MissionV2Type::CollectStars, Local(7, 8), Local(10, 0)},
      {"a type not configured ends 3 s from now", MissionV2Type::PlayDuration, Local(5, 8), Local(5, 8).AddSeconds(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rules.GetEndDateTime(c.type, c.now), c.end);
  }
  // A new mission has -1 as its last collected index, since 0 would mean that the first step had
  // already been collected.
  const RunningMissionV2 made = rules.CreateNewMissionFromConf(parsed->Missions[1], Local(5, 8));
  EXPECT_EQ(made.LastCollectedStepIndex, -1);
  EXPECT_EQ(made.TotalStepCount, 2);
  EXPECT_EQ(made.EndDate, Local(6, 0));
}

TEST(MissionsConfiguration, TitlesAndDescriptionsCarryTheGoalsNumbers) {
  engine::testing::TestBed bed;
  auto localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  localization->LoadFromString("en_US", ::Localization::test_kit::ReadGameTable());
  auto requests = std::make_shared<PlatformTestKit::SignalSource<Startup::WantToInitializeMissionsInfo>>();
  auto assets = std::make_shared<PlatformTestKit::FrameAssetLoader>(bed.Loop());
  // Type 4 counts seconds, so its goal is 600 + 50 = 650 s, and 650 / 60 = 10.8 is shown as 11
  // minutes. Type 1 has a goal of 5 + 10 = 15 words.
  assets->Put(MissionsV2ConfigurationController::kAssetKey,
              Config({Mission(4, "[1]", {Step(600), Step(50)}), Mission(1, "[2]", {Step(5), Step(10)})}));
  auto controller = std::make_shared<MissionsV2ConfigurationController>(
      requests, std::make_shared<CurrencyOnlyRewards>(), localization, assets);
  controller->Initialize();
  EXPECT_EQ(controller->GetMissionDescription(MissionV2Type::PlayDuration), "ERROR !") << "before the asset is read";
  requests->Push();
  // The asset arrives through the bed's loop, not within the request, so frames must run before
  // the descriptions can hold real numbers.
  bed.RunFrames(2);
  EXPECT_EQ(controller->GetMissionDescription(MissionV2Type::PlayDuration), "Play for 11 minutes") << "650 s rounds up";
  EXPECT_EQ(controller->GetMissionDescription(MissionV2Type::FindSpecificLengthWords), "Find 15 words of 6 letters");
  EXPECT_EQ(controller->GetMissionTitle(MissionV2Type::FindSpecificLengthWords), "Words of 6 letters");
  // No mission of this type is configured here, yet its title is found. A description needs the
  // goal from the configuration, so the same situation gives the error text two lines below.
  EXPECT_EQ(controller->GetMissionTitle(MissionV2Type::CompleteLevels), "Levels");
  EXPECT_EQ(controller->GetMissionDescription(MissionV2Type::CollectStars), "ERROR !") << "a type not configured";
  controller->Dispose();
}

TEST(MissionProgress, EachTypeCountsOnlyItsOwnKindOfProgress) {
  struct Case {
    MissionV2Type type;
    MissionEvent event;
    int32_t gain;
  };
  // Six letters is the length that type 1 counts, whether the word is on the grid or a bonus word.
  // The five-letter bonus word separates the length rule from the bonus rule.
  const MissionEvent sixGrid{.What = Kind::GridWord, .Word = "PLANET"};
  const MissionEvent sixBonus{.What = Kind::BonusWord, .Word = "ORANGE"};
  const MissionEvent fiveBonus{.What = Kind::BonusWord, .Word = "APPLE"};
  const MissionEvent won{.What = Kind::LevelWon};
  const MissionEvent second{.What = Kind::PlayedSecond};
  // The default reason is an ordinary gain, so a row names a reason only where the reason is what
  // it tests.
  auto gain = [](CurrencyType type, int32_t amount, CurrencyUpdateReason reason = CurrencyUpdateReason::EndGameStars) {
    return MissionEvent{.What = Kind::Currency, .Currency = type, .Reason = reason, .Amount = amount};
  };
  // Currency missions count earnings, not balance changes of other kinds. Amounts reported with
  // the Loading or Initialize reason give 0, or a restart would advance the mission by the stored
  // balance. Spending gives 0 too: -2 stars must not take progress back. Crescent moons earned
  // from a mission do count.
  const std::vector<Case> cases{
      {MissionV2Type::Undefined, sixGrid, 0},
      {MissionV2Type::FindSpecificLengthWords, sixGrid, 1},
      {MissionV2Type::FindSpecificLengthWords, sixBonus, 1},
      {MissionV2Type::FindSpecificLengthWords, fiveBonus, 0},
      {MissionV2Type::CollectBonusWords, fiveBonus, 1},
      {MissionV2Type::CollectBonusWords, sixGrid, 0},
      {MissionV2Type::CompleteLevels, won, 1},
      {MissionV2Type::CompleteLevels, second, 0},
      {MissionV2Type::PlayDuration, second, 1},
      {MissionV2Type::PlayDuration, won, 0},
      {MissionV2Type::CollectStars, gain(CurrencyType::Stars, 3), 3},
      {MissionV2Type::CollectStars, gain(CurrencyType::Stars, 3, CurrencyUpdateReason::Loading), 0},
      {MissionV2Type::CollectStars, gain(CurrencyType::Stars, 3, CurrencyUpdateReason::Initialize), 0},
      {MissionV2Type::CollectStars, gain(CurrencyType::Stars, -2), 0},
      {MissionV2Type::CollectStars, gain(CurrencyType::CrescentMoon, 4), 0},
      {MissionV2Type::CollectCrescentMoons, gain(CurrencyType::CrescentMoon, 4, CurrencyUpdateReason::EarnFromMission), 4},
      {MissionV2Type::CollectCrescentMoons, gain(CurrencyType::Coins, 4), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MissionTypeName(c.type) + " / " + std::to_string(static_cast<int>(c.event.What)) + " " + c.event.Word);
    EXPECT_EQ(MissionProgressFrom(c.type, c.event), c.gain);
  }
  // An unknown type throws instead of returning 0, so it cannot pass for a mission that merely
  // gained nothing. Type 0, by contrast, is legal and gains nothing.
  EXPECT_THROW(MissionProgressFrom(static_cast<MissionV2Type>(7), won), std::out_of_range);
}

TEST(RunningMission, StepCountsAreCumulativeThresholdsOnOneCounter) {
  // Three steps of 5 give thresholds of 5, 10 and 15 on one counter that is not reset between
  // steps. The mission starts at 4 with nothing collected, so no step waits yet.
  RunningMissionV2 mission = RunningMissionV2::Make(MissionV2Type::CollectStars, -1, 4,
                                                    {{.StepCount = 5}, {.StepCount = 5}, {.StepCount = 5}}, {});
  EXPECT_TRUE(mission.StepsToCollect.empty());
  // From 4 to 11 passes both 5 and 10, and the two steps wait together. Collecting up to index 1
  // empties the list, because the third step needs 15.
  mission.SetCompletedSteps(11);
  EXPECT_EQ(mission.StepsToCollect.size(), 2u) << "one gain of 7 reaches two steps";
  EXPECT_EQ(mission.FirstStepToCollectIndex(), 0);
  mission.SetLastCollectStepIndex(1);
  EXPECT_TRUE(mission.StepsToCollect.empty());
  EXPECT_FALSE(mission.AllStepsCollected);
  mission.SetCompletedSteps(40);
  // Reaching the goal and having collected everything are separate states: at 40 the mission is
  // completed while step index 2 still waits, and AllStepsCollected turns true only once that
  // index is collected.
  EXPECT_TRUE(mission.Completed());
  EXPECT_EQ(mission.FirstStepToCollectIndex(), 2);
  mission.SetLastCollectStepIndex(2);
  EXPECT_TRUE(mission.AllStepsCollected);
}

TEST(SavedMission, ExtremeValuesRoundTripAndForeignTextIsRefused) {
  const engine::core::FixedTimeZone paris(3600000, "Europe/Paris");
  // The parser checks form, not meaning: a type of INT32_MAX reads back unchanged, and refusing
  // impossible missions is left to the restore. The two extreme dates lie a day inside the
  // calendar's ends, which leaves room for the zone's one-hour offset.
  for (const SavedMissionV2& saved : {SavedMissionV2{6, INT32_MIN, INT32_MAX, Local(5, 23, 59)},
                                      SavedMissionV2{INT32_MAX, -1, INT32_MIN, DateTime(1, 1, 2, 0, 0, 0, 0, engine::core::DateTimeKind::Local)},
                                      SavedMissionV2{1, 2, 3, DateTime(9999, 12, 30, 23, 59, 59, 0, engine::core::DateTimeKind::Local)}}) {
    const std::string text = saved.ToText(paris);
    SCOPED_TRACE(text);
    EXPECT_EQ(SavedMissionV2::Parse(text, paris), saved);
  }
  // Pins the exact text, including key order, seven fraction digits and the offset, because saves
  // already on devices have to stay readable.
  EXPECT_EQ((SavedMissionV2{3, 0, 7, Local(5, 12)}.ToText(paris)),
            R"({"MissionType":3,"LastCollectedStepIndex":0,"CompletedStepsCount":7,"Date":"2026-01-05T12:00:00.0000000+01:00"})");
  // A missing key, a quoted number, a count of 2^32 and a date that is not one all refuse the
  // whole text; no field is replaced by a default.
  for (const char* text : {"", "{", "[]", R"({"MissionType":3,"LastCollectedStepIndex":0,"CompletedStepsCount":7})",
                           R"({"MissionType":"3","LastCollectedStepIndex":0,"CompletedStepsCount":7,"Date":"2026-01-05T12:00:00"})",
                           R"({"MissionType":3,"LastCollectedStepIndex":0,"CompletedStepsCount":4294967296,"Date":"2026-01-05T12:00:00"})",
                           R"({"MissionType":3,"LastCollectedStepIndex":0,"CompletedStepsCount":7,"Date":"yesterday"})"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SavedMissionV2::Parse(text, paris));
  }
}

TEST(MissionsProgression, AMissionStartsAtTheFirstLevelLoadOnceMissionsAreOpenAndIsSavedBeforeEachUpdate) {
  Progression p(Local(5, 9), kWeek);
  p.Start();
  std::vector<std::string> savedAtUpdate;
  // Reads the preferences inside the notification itself. If the controller published before
  // saving, the second entry would still hold the old count and the check for a count of 1 would
  // fail.
  auto watch = p.controller->Subscribe([&](const MissionV2Update&) { savedAtUpdate.push_back(p.Saved()); });
  // The argument is the highest completed index and the level being played is one above it: 9
  // gives level 10, still locked, and 10 gives level 11, the first open one.
  p.controller->OnLevelLoaded(9);
  EXPECT_FALSE(p.controller->RunningMission().HasValue()) << "level index 10 is below the minimum 11";
  p.controller->OnLevelLoaded(10);
  ASSERT_TRUE(p.controller->RunningMission().HasValue());
  EXPECT_EQ(p.controller->RunningMission().Value().MissionType, MissionV2Type::CollectBonusWords);
  EXPECT_EQ(p.controller->RunningMission().Value().EndDate, Local(6, 0));
  p.controller->OnBonusWordFound("TEA");
  p.controller->OnGridWordFound("PLANET");
  EXPECT_EQ(p.controller->RunningMission().Value().CompletedStepsCount, 1) << "grid words are not bonus words";
  EXPECT_EQ(p.UpdateTypes(), (std::vector{MissionV2UpdateType::Renew, MissionV2UpdateType::RegularProgression}));
  // Two updates for three calls that followed the lock: the load and the bonus word. The grid word
  // neither changed nor published anything.
  ASSERT_EQ(savedAtUpdate.size(), 2u);
  EXPECT_NE(savedAtUpdate[1].find(R"("CompletedStepsCount":1)"), std::string::npos) << savedAtUpdate[1];
  EXPECT_TRUE(p.controller->ShouldShowMissionPresentation()) << "a new mission is presented once";
  p.controller->SetMissionPresentationAsShown();
  EXPECT_FALSE(p.controller->ShouldShowMissionPresentation());
  watch.Dispose();
}

TEST(MissionsProgression, ReachingTheGoalWithStepsWaitingCountsTheMissionAtEveryCollection) {
  Progression p(Local(5, 9), kWeek);
  p.Start();
  p.controller->OnLevelLoaded(20);
  p.controller->OnBonusWordFound("A");
  p.controller->OnBonusWordFound("B");
  p.controller->OnBonusWordFound("C");
  // The goal is three words, so this fourth one adds nothing and the counter stays at 3.
  p.controller->OnBonusWordFound("D");
  EXPECT_EQ(p.controller->RunningMission().Value().CompletedStepsCount, 3) << "the listener ends at the goal";
  EXPECT_EQ(p.controller->RunningMission().Value().StepsToCollect.size(), 3u);
  // Drops the updates from the start and the found words, so the list compared below holds only
  // what the collections publish.
  p.updates.clear();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(p.controller->CollectNextStep());
  EXPECT_FALSE(p.controller->CollectNextStep()) << "nothing left to collect";
  using U = MissionV2UpdateType;
  EXPECT_EQ(p.UpdateTypes(), (std::vector{U::CollectingStepReward, U::Completed, U::CollectingStepReward, U::Completed,
                                          U::CollectingStepReward, U::Completed}));
  EXPECT_EQ(p.controller->TotalMissionsCompleted().Value(), 3);
  EXPECT_EQ(p.controller->TotalMissionStepsCollected().Value(), 3);
  EXPECT_EQ(p.bed.Preferences()->GetInt("user_missionsV2_totalMissionsCompleted"), 3);
  EXPECT_TRUE(p.controller->RunningMission().Value().AllStepsCollected);
  // Loading a level does not replace a fully collected mission. It keeps its place until the end
  // date, so a player cannot earn a second mission on the same day.
  p.controller->OnLevelLoaded(20);
  EXPECT_TRUE(p.controller->RunningMission().Value().AllStepsCollected) << "a collected mission runs until its end";
}

TEST(MissionsProgression, AtItsEndDateDuringPlayTheMissionTimesOutAndTheNextLoadStartsTheNewDays) {
  Progression p(Local(5, 23, 59), kWeek);
  p.Start();
  p.controller->OnLevelLoaded(20);
  // 23:59 plus 61 s is 00:00:01 on the 6th, one second past the mission's end at midnight. The
  // timeout therefore comes from the running clock, with no level load needed.
  p.bed.Advance(engine::core::Seconds(61));
  EXPECT_FALSE(p.controller->RunningMission().HasValue());
  EXPECT_EQ(p.UpdateTypes().back(), MissionV2UpdateType::TimeOut);
  // The save goes with the mission, so a later start finds nothing to restore.
  EXPECT_FALSE(p.bed.Preferences()->HasKey("user_missionsV2_en_US"));
  p.controller->OnLevelLoaded(20);
  EXPECT_EQ(p.controller->RunningMission().Value().MissionType, MissionV2Type::CompleteLevels) << "Tuesday's";
  // With -1, no level completed, the level played is index 0 and missions are locked, which ends
  // even a mission that is still within its day.
  p.controller->OnLevelLoaded(-1);
  EXPECT_FALSE(p.controller->RunningMission().HasValue()) << "locked again: the mission ends";
}

TEST(MissionsProgression, PlaySecondsCountOnlyWhileTheGateIsOpen) {
  Progression p(Local(7, 9), kWeek);
  p.Start();
  bool playing = false;
  p.controller->SetPlayGate([&] { return playing; });
  p.controller->OnLevelLoaded(20);
  ASSERT_EQ(p.controller->RunningMission().Value().MissionType, MissionV2Type::PlayDuration);
  // Stopping at 3.5 s keeps the checks away from a tick. The next second runs from 3.5 to 4.5 and
  // crosses a single tick, at 4, so the count is exactly 1. The closed seconds are lost, not added
  // later.
  p.bed.Advance(engine::core::Seconds(3.5));
  EXPECT_EQ(p.controller->RunningMission().Value().CompletedStepsCount, 0);
  playing = true;
  p.bed.Advance(engine::core::Seconds(1));
  EXPECT_EQ(p.controller->RunningMission().Value().CompletedStepsCount, 1);
}

// One restore attempt. The clock value is the moment the controller starts; the moment of saving
// is the date inside the saved text.
struct RestoreCase {
  const char* what;
  DateTime now;
  std::string saved;
  std::optional<int32_t> restoredCount;  // none: no mission restored
};

TEST(MissionsProgression, ASavedMissionIsRestoredOnlyInsideItsWindowOfListedDays) {
  const std::string starsSaturday =
      R"({"MissionType":5,"LastCollectedStepIndex":0,"CompletedStepsCount":7,"Date":"2026-01-10T20:00:00.0000000+00:00"})";
  // The saved date and today must fall in the same run of listed days. Type 5 lists Saturday and
  // Sunday, so a save from the 10th holds on the 10th and 11th and is over on the 12th at 00:00.
  // Matching weekdays is not enough, as the 17th shows, and a clock before the saved window is
  // refused as well. The last row is saved and read on the same Tuesday, but type 2 does not list
  // that day.
  const std::vector<RestoreCase> cases{
      {"the same Saturday", Local(10, 22), starsSaturday, 7},
      {"the Sunday after", Local(11, 22), starsSaturday, 7},
      {"the Monday after", Local(12, 0, 1), starsSaturday, std::nullopt},
      {"a week later, same weekday", Local(17, 22), starsSaturday, std::nullopt},
      {"a clock set back before the window", Local(9, 22), starsSaturday, std::nullopt},
      {"a saved type 0",
       Local(10, 22),
       R"({"MissionType":0,"LastCollectedStepIndex":0,"CompletedStepsCount":7,"Date":"2026-01-10T20:00:00.0000000+00:00"})",
       std::nullopt},
      {"a saved weekday the type no longer lists",
       Local(6, 10),
       R"({"MissionType":2,"LastCollectedStepIndex":0,"CompletedStepsCount":1,"Date":"2026-01-06T09:00:00.0000000+00:00"})",
       std::nullopt},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.what);
    Progression p(c.now, kWeek);
    // Has to be written before Start, which is when the saved text is read.
    p.bed.Preferences()->SetString("user_missionsV2_en_US", c.saved);
    p.Start();
    const auto running = p.controller->RunningMission();
    ASSERT_EQ(running.HasValue(), c.restoredCount.has_value());
    // A readable but outdated save takes a different path from a damaged one: it is neither
    // removed nor moved aside, and no update is published.
    if (!c.restoredCount) {
      EXPECT_TRUE(p.updates.empty());
      EXPECT_EQ(p.Saved(), c.saved) << "an outdated save is left as it is";
      continue;
    }
    EXPECT_EQ(running.Value().CompletedStepsCount, *c.restoredCount);
    EXPECT_EQ(running.Value().LastCollectedStepIndex, 0);
    // The waiting steps and the end date are not in the saved text; they are worked out again from
    // the configuration. Index 0 is already collected and the count of 7 is short of 10, so
    // nothing waits.
    EXPECT_EQ(running.Value().StepsToCollect.size(), 0u) << "step 1 needs 10";
    EXPECT_EQ(running.Value().EndDate, Local(12, 0));
    EXPECT_EQ(p.UpdateTypes(), std::vector{MissionV2UpdateType::LoadingAtStart});
  }
}

TEST(MissionsProgression, ADamagedSaveIsKeptAsideWithOneLogLineAndTheMissionStartsClean) {
  Progression p(Local(5, 9), kWeek);
  p.bed.Preferences()->SetString("user_missionsV2_en_US", R"({"MissionType":2,"Last)");
  p.bed.Log();
  p.Start();
  EXPECT_FALSE(p.controller->RunningMission().HasValue());
  // The damaged text is moved, not copied: the backup key holds it unchanged and the mission's own
  // key is free, so the next start does not meet the same text again.
  EXPECT_EQ(p.bed.Preferences()->GetString("user_missionsV2_en_US.bak"), R"({"MissionType":2,"Last)");
  EXPECT_FALSE(p.bed.Preferences()->HasKey("user_missionsV2_en_US"));
  EXPECT_EQ(LinesWith(p.bed, "does not read"), 1);
  p.controller->OnLevelLoaded(20);
  EXPECT_TRUE(p.controller->RunningMission().HasValue());
}

TEST(MissionsProgression, WithoutAConfigurationTheGamePlaysOnWithoutMissions) {
  // Two ways to have no missions: no configuration at all, and one that does not parse because its
  // mission is a number.
  for (const std::optional<std::string>& config : {std::optional<std::string>(), std::optional<std::string>(R"({"m":[1]})")}) {
    Progression p(Local(5, 9), config);
    // This save is from the same Monday and of a type the other tests run that day, so the missing
    // configuration is what keeps it from being restored.
    p.bed.Preferences()->SetString("user_missionsV2_en_US",
                                   R"({"MissionType":2,"LastCollectedStepIndex":-1,"CompletedStepsCount":1,"Date":"2026-01-05T08:00:00.0000000+00:00"})");
    p.bed.Log();
    // Starts as true, so reading false afterwards proves that the failure was really announced.
    // The subscription is made before Start so that the signal is not missed.
    bool success = true;
    auto watch = p.configuration->Subscribe([&](const Startup::MissionsInitializedInfo& info) { success = info.Success; });
    p.Start();
    EXPECT_FALSE(success);
    EXPECT_EQ(LinesWith(p.bed, "Missions are off"), 1);
    p.controller->OnLevelLoaded(20);
    EXPECT_FALSE(p.controller->RunningMission().HasValue());
    watch.Dispose();
  }
}

TEST(MissionsProgression, TheOlderKeyWithoutLanguageMovesToTheLanguagesOwn) {
  Progression p(Local(5, 9), kWeek);
  const std::string saved =
      R"({"MissionType":2,"LastCollectedStepIndex":-1,"CompletedStepsCount":1,"Date":"2026-01-05T08:00:00.0000000+00:00"})";
  // Saved an hour before the start on the same day, so the text is inside its window and has to
  // survive the move to the new key to be restored with its count of 1.
  p.bed.Preferences()->SetString("user_missionsV2", saved);
  p.Start();
  EXPECT_FALSE(p.bed.Preferences()->HasKey("user_missionsV2"));
  ASSERT_TRUE(p.controller->RunningMission().HasValue());
  EXPECT_EQ(p.controller->RunningMission().Value().CompletedStepsCount, 1);
}

}  // namespace missions_test
}  // namespace Lettora::Scripts::Runtime::Missions
