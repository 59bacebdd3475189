/*
 * Drives the daily save's controller from end to end: pushed streams stand in for the start-up
 * chain, finished games and the debug panel, and the assertions read the files it leaves and the
 * property it publishes. A test puts any old file in place first, because starting the flow loads
 * the save and writes it back in the same call. Finished levels and clears are then written as
 * they are pushed, with no frame run. Frames matter only to outside subscribers, whose deliveries
 * wait for the main-thread dispatch.
 */
#include "shared/saves/daily_game_save_data_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "shared/saves/saves_test_kit.h"
#include "platform/config/game_configuration.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace User {
namespace {

using engine::core::DateTime;
using Transitions::testkit::MakeLevel;
using Transitions::testkit::Payload;
using Transitions::testkit::PushStream;
using testkit::StrictlyGreater;
using Result = Transitions::EndGameResult<Payload, float>;
using Controller = DailyGameSaveDataController<Payload, float, float>;
using Common::LevelConfig::LevelType;

TEST(DailyDate, IsWrittenAndReadExactlyAsYearMonthDay) {
  EXPECT_EQ(FormatDailyDate(DateTime(2026, 1, 5, 23, 59)), "2026-01-05");
  EXPECT_EQ(FormatDailyDate(DateTime(987, 12, 31)), "0987-12-31");
  EXPECT_EQ(ParseDailyDate("2024-02-29"), DateTime(2024, 2, 29));
  // The near misses matter most: 2025 is not a leap year, a missing zero or a trailing space
  // changes the length, and "+026-01-05" has the right length and dashes, so only a check of each
  // digit refuses it.
  for (const char* bad : {"", "2025-02-29", "2026-1-05", "2026-01-5", "2026-01-05 ", "2026/01/05", "abcd-ef-gh",
                          "2026-13-01", "0000-01-01", "+026-01-05"}) {
    EXPECT_FALSE(ParseDailyDate(bad).has_value()) << bad;
  }
}

// A configuration that never changes: a subscriber gets the one value during the call and there is
// nothing to dispose of. The controller only compares its language with the loaded save's.
class DailyConfiguration final : public Common::LevelConfig::IDailyLevelReactiveProperty<Payload> {
 public:
  using Ptr = Common::LevelConfig::DailyGameConfigurationPtr<Payload>;
  explicit DailyConfiguration(const std::string& lang)
      : value_(std::make_shared<Common::LevelConfig::DailyGameConfiguration<Payload>>(
            lang, "1", Common::LevelConfig::DailyGameConfiguration<Payload>::LevelTable{})) {}
  const Ptr& Value() const override { return value_; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Ptr> observer) override {
    observer->OnNext(value_);
    return engine::rx::Disposable();
  }

 private:
  Ptr value_;
};

// The language argument selects the file that is loaded and written; `configured` is only what the
// configuration claims, so different values produce the mismatch case.
struct DailyFlow : testkit::SaveBed {
  explicit DailyFlow(const std::string& language = "en_US", const std::string& configured = "en_US")
      : SaveBed(language), configuration(std::make_shared<DailyConfiguration>(configured)) {}
  std::shared_ptr<PushStream<Common::IObservable<WantToInitializeDailyGameSaveDataInfo>>> request =
      std::make_shared<PushStream<Common::IObservable<WantToInitializeDailyGameSaveDataInfo>>>(true);
  std::shared_ptr<PushStream<Transitions::IGameCompletedStream<Payload, float>>> completed =
      std::make_shared<PushStream<Transitions::IGameCompletedStream<Payload, float>>>();
  std::shared_ptr<PushStream<IDebugPanelDailyGameSaveClearStream>> clear =
      std::make_shared<PushStream<IDebugPanelDailyGameSaveClearStream>>();
  std::shared_ptr<DailyConfiguration> configuration;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler = std::make_shared<engine::rx::MainThreadScheduler>(bed.Loop());
  std::shared_ptr<Controller> controller;

  // The controller subscribes in Initialize, then the push makes it load and write before this
  // returns. A file meant to be loaded must therefore be written before this call.
  void Start() {
    controller = std::make_shared<Controller>(io, localization, request, completed, std::make_shared<StrictlyGreater>(),
                                              configuration, clear, scheduler, paths);
    controller->Initialize();
    request->Push({});
  }
  // Disposing may write once more a save whose last write failed, so it happens here, while the
  // streams and the base's file service still exist. The check covers a flow that was never
  // started.
  ~DailyFlow() {
    if (controller) controller->Dispose();
  }
  // The level number stays the same whatever the date: the merge identifies a record by the
  // level's date and stores its id.
  void Finish(const std::string& id, const DateTime& date, UserLevelStatus status, float result) {
    completed->Push(Result(status, MakeLevel(20260105, id, LevelType::DailyPuzzle, date), result, 1));
  }
  const std::string kFile = "dailyGameSaveData-en_US.json";
};

TEST(DailyGameSave, TheFirstRunWritesAnEmptySaveAndAnnouncesItAtTheNextDispatch) {
  DailyFlow flow;
  flow.bed.Log();
  flow.Start();
  EXPECT_EQ(flow.Read(flow.kFile), R"({"DailyLevelSaveData":{}})");
  EXPECT_EQ(flow.bed.Log().Count(engine::core::LogLevel::Error), 0u);

  int signals = 0;
  DailyGameSaveDataPtr<float> seen;
  // The controller is observable in two ways, so the cast picks which of the two streams is
  // subscribed to.
  auto a = static_cast<Common::IObservable<DailyGameSaveDataInitialized>&>(*flow.controller)
               .Subscribe([&](const DailyGameSaveDataInitialized&) { ++signals; });
  auto b = static_cast<IDailyGameSaveDataReactiveProperty<float>&>(*flow.controller)
               .Subscribe([&](const DailyGameSaveDataPtr<float>& save) { seen = save; });
  EXPECT_EQ(signals, 0);
  flow.bed.RunFrames(1);
  EXPECT_EQ(signals, 1) << "a late subscriber receives the signal sent before it came";
  EXPECT_EQ(seen, flow.controller->Value());
}

TEST(DailyGameSave, ResultsAreKeptPerDateByTheSaveRules) {
  DailyFlow flow;
  flow.Start();
  const DateTime day(2026, 1, 5);
  flow.Finish("D5", day, UserLevelStatus::Win1Star, 50);
  const std::string first =
      R"({"DailyLevelSaveData":{"2026-01-05":{"Date":"2026-01-05","Id":"D5","LevelStatus":1,"SaveData":50.0}}})";
  EXPECT_EQ(flow.Read(flow.kFile), first);

  // With the file gone, any write would show by bringing it back.
  std::filesystem::remove(flow.File(flow.kFile));
  // The rules compare only the stored data: 50 is not greater than 50, so the merge returns before
  // it notifies, and the better status is dropped with the result.
  flow.Finish("D5", day, UserLevelStatus::WinPerfect, 50);
  EXPECT_FALSE(flow.Exists(flow.kFile)) << "an equal result keeps the record and writes nothing";

  // 20:00 on the same day still finds the record of 2026-01-05, and 70 beats 50, so id, status and
  // data are all replaced together.
  flow.Finish("D5bis", day.AddHours(20), UserLevelStatus::Win3Stars, 70);
  EXPECT_EQ(flow.Read(flow.kFile),
            R"({"DailyLevelSaveData":{"2026-01-05":{"Date":"2026-01-05","Id":"D5bis","LevelStatus":3,"SaveData":70.0}}})")
      << "another level of the same date replaces the record when the rules allow";

  // A lost puzzle is recorded too, since no earlier record of that date has to be beaten.
  flow.Finish("D6", DateTime(2026, 1, 6), UserLevelStatus::Lose, 1);
  flow.completed->Push(Result(UserLevelStatus::WinPerfect, MakeLevel(1, "L1"), 100, 3));
  const auto record = flow.controller->Value()->DailyLevelSave(DateTime(2026, 1, 6, 12));
  ASSERT_TRUE(record.HasValue());
  EXPECT_EQ(record.Value()->Id(), "D6");
  EXPECT_EQ(record.Value()->Date(), DateTime(2026, 1, 6));
  EXPECT_EQ(flow.controller->Value()->FilterDailySaveData([](const auto&) { return true; }).size(), 2u)
      << "a classic level never touches the daily save";
}

TEST(DailyGameSave, TheDebugClearEmptiesAndWritesAtOnce) {
  DailyFlow flow;
  flow.Write("dailyGameSaveData-en_US.json",
             R"({"DailyLevelSaveData":{"2026-01-05":{"LevelStatus":1,"SaveData":50.0,"Date":"2026-01-05","Id":"D5"}}})");
  flow.Start();
  ASSERT_TRUE(flow.controller->Value()->DailyLevelSave(DateTime(2026, 1, 5)).HasValue());
  // The cleared save takes over the current one's language; without it the write would be skipped
  // and the old record would stay on disk. The second push clears a save that is already empty.
  flow.clear->Push({});
  flow.clear->Push({});
  EXPECT_EQ(flow.Read(flow.kFile), R"({"DailyLevelSaveData":{}})");
  EXPECT_FALSE(flow.controller->Value()->DailyLevelSave(DateTime(2026, 1, 5)).HasValue());
}

// `logLine` is the start of the reason, as it follows the file name in the logged line.
struct BadFileCase {
  const char* name;
  std::string text;
  std::string logLine;
};
void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class DailyGameSaveBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(DailyGameSaveBadFile, IsLoggedAndKeptAsideBeforeTheFreshSaveIsWritten) {
  const BadFileCase& c = GetParam();
  DailyFlow flow;
  flow.bed.Log();
  flow.Write("dailyGameSaveData-en_US.json", c.text);
  flow.Start();
  EXPECT_EQ(flow.Read(flow.kFile), R"({"DailyLevelSaveData":{}})");
  EXPECT_EQ(flow.Read("dailyGameSaveData-en_US.json.bak"), c.text);
  const auto errors = flow.bed.Log().Messages(engine::core::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("[Startup] daily game save data: dailyGameSaveData-en_US.json: " + c.logLine))
      << errors[0];
  EXPECT_TRUE(errors[0].ends_with("; kept as \"dailyGameSaveData-en_US.json.bak\"")) << errors[0];
}

// The three cases fail at different depths: the first throws while parsing, the second parses into
// a save that is not valid, and the third parses well but loses its only record. The last goes
// through the partly-read path, yet ends with the same empty save and copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyGameSaveBadFile,
    ::testing::Values(BadFileCase{"Unparsable", "{\"DailyLevelSaveData\":", "Daily Game save is corrupted and got exception : "},
                      BadFileCase{"NoDictionary", R"({"DailyLevelSaveData":null})", "Daily Game save is invalid"},
                      BadFileCase{"NoRealDay",
                                  R"({"DailyLevelSaveData":{"x":{"LevelStatus":1,"SaveData":1,"Date":"2026-02-30","Id":"D"}}})",
                                  "left out the record \"x\" (no \"Date\" of the form yyyy-MM-dd)"}));

// 1e39 fits a double but not a float (about 3.4e38 at most), so it is clamped without a complaint.
// The status "1" is a string, so D6 is refused, which accounts for the single error.
TEST(DailyGameSave, ARefusedRecordIsLeftOutAndDataPastTheFloatRangeKeptAsTheGreatestFloat) {
  const std::string text =
      R"({"DailyLevelSaveData":{"2026-01-05":{"LevelStatus":1,"SaveData":1e39,"Date":"2026-01-05","Id":"D5"},)"
      R"("2026-01-06":{"LevelStatus":"1","SaveData":1,"Date":"2026-01-06","Id":"D6"}}})";
  DailyFlow flow;
  flow.bed.Log();
  flow.Write(flow.kFile, text);
  flow.Start();
  const auto record = flow.controller->Value()->DailyLevelSave(DateTime(2026, 1, 5));
  ASSERT_TRUE(record.HasValue());
  EXPECT_EQ(record.Value()->SaveData(), std::numeric_limits<float>::max());
  EXPECT_FALSE(flow.controller->Value()->DailyLevelSave(DateTime(2026, 1, 6)).HasValue());
  // The load has already written the save back without D6, so this copy is the only place that
  // record survives.
  EXPECT_EQ(flow.Read("dailyGameSaveData-en_US.json.bak"), text);
  EXPECT_EQ(flow.bed.Log().Count(engine::core::LogLevel::Error), 1u);

  // Written as it is, an infinity would become null in JSON, and the next load would leave the
  // record out as not a number.
  flow.Finish("D7", DateTime(2026, 1, 7), UserLevelStatus::Win1Star, std::numeric_limits<float>::infinity());
  const auto reread = DailyGameSaveDataJson<float>::Parse(flow.Read(flow.kFile));
  EXPECT_TRUE(reread->Omitted().empty()) << "the written save reads back whole: " << flow.Read(flow.kFile);
  EXPECT_EQ(reread->DailyLevelSave(DateTime(2026, 1, 5)).Value()->SaveData(), std::numeric_limits<float>::max());
  EXPECT_EQ(reread->DailyLevelSave(DateTime(2026, 1, 7)).Value()->SaveData(), std::numeric_limits<float>::max());
}

// Both the load and the finished level write the save, and each write sees the mismatch, but the
// warning is given once.
TEST(DailyGameSave, StaysInTheFileOfTheLanguageItWasLoadedFor) {
  DailyFlow flow("it_IT", "en_US");
  flow.bed.Log();
  flow.Start();
  flow.Finish("D5", DateTime(2026, 1, 5), UserLevelStatus::Win1Star, 50);
  EXPECT_EQ(flow.Listing(), "dailyGameSaveData-it_IT.json");
  EXPECT_EQ(flow.bed.Log().Count(engine::core::LogLevel::Warning), 1u);
}

// The load, the merge and the clear each change the property, but the save has no language, so
// every write stops before a path is made. The results live in memory only.
TEST(DailyGameSave, AFreshSaveWithNoLanguageCodeIsNeverWrittenOverAnotherLanguagesFile) {
  const std::string english = R"({"DailyLevelSaveData":{"2026-01-05":{"Date":"2026-01-05","Id":"D5","LevelStatus":4,"SaveData":10.0}}})";
  DailyFlow flow(testkit::LanguagesWithANonCode::NonCode, "en_US");
  flow.Write(flow.kFile, english);
  flow.bed.Log();
  flow.Start();
  flow.Finish("D7", DateTime(2026, 1, 7), UserLevelStatus::Win1Star, 50);
  flow.clear->Push(engine::rx::Unit{});
  EXPECT_EQ(flow.Read(flow.kFile), english);
  EXPECT_EQ(flow.Listing(), flow.kFile) << "no copy aside: the file was never touched";
}

}  // namespace
}  // namespace User
