/*
 * Runs the controller against real files in the test bed's data folder, with a clock, purse, price
 * table and hourglass counter the tests can set or read. Start builds the controller and signals
 * that the localisation is ready, which makes it load; Play then pushes a loaded level, the step
 * at which a date is charged. Most checks compare the coin amounts asked for or the exact text of
 * the save file. Files a test wants loaded have to be written before Start.
 */
#include "meta/daily/daily_puzzle_save_unlock_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/testing/test_bed.h"
#include "platform/localisation/localisation_test_kit.h"
#include "meta/daily/daily_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {
namespace daily_puzzle_save_unlock_controller_test {

namespace fs = std::filesystem;
using engine::core::DateTime;
using LevelData = Levels::LevelConfigData;
using test_kit::Loaded;
using test_kit::PriceTable;
using test_kit::TimedSwitch;
using test_kit::LoadSource;
using test_kit::ClearSource;

// Counts the hourglasses asked for and grants each one, so a test sees the request without any
// balance behind it.
class Hourglasses final : public IHourglassValueController {
 public:
  void SetInfiniteHourglassActive() override {}
  bool TrySpend1Hourglass() override { return ++spent, true; }
  void Add1Hourglass(Currencies::CurrencyUpdateReason) override {}
  int spent = 0;
};

constexpr int64_t kNoonMarch20 = 1679313600000;  // 2023-03-20T12:00:00Z
// The empty record as written, compared character by character, so the order of the two sections
// and their differing capitals matter.
constexpr const char* kFresh = R"({"UnlockedDateData":{"UnlockedDate":[]},"blockedDateData":{"BlockedDate":[]}})";

class DailyUnlockSaveTest : public ::testing::Test {
 protected:
  explicit DailyUnlockSaveTest(std::shared_ptr<engine::core::ITimeZone> zone = nullptr)
      : bed(engine::testing::TestBedOptions{1.0 / 60.0, 1080, 1920, kNoonMarch20, std::move(zone)}) {
    // Set before Start, because the controller loads and saves nothing without a language code; it
    // also fixes the file names that SaveFile and LegacyFile expect.
    localization->SetLanguage("fr_FR");
  }

  // Initialize comes before the push, since the controller subscribes there and loads on the
  // signal. A second Start reuses the same sources and files, so the earlier controller should be
  // disposed first.
  void Start() {
    controller = std::make_shared<DailyPuzzleSaveUnlockController>(
        std::make_shared<Common::IO::IoService>("0123456789abcdef", "fedcba9876543210"), localization, localizationReady,
        loads, ledger, prices, clear, timed, std::make_shared<::User::ConfigPaths>(bed.DataFolder()), bed.SharedClocks(),
        engine::testing::Borrow(bed.Loop()), hourglasses);
    controller->Initialize();
    localizationReady->Push();
  }
  // A coin charge shows in the ledger as soon as this returns; an hourglass is spent from a posted
  // task and needs a frame to run.
  void Play(const DateTime& date, Common::LevelConfig::LevelType type = Common::LevelConfig::LevelType::DailyPuzzle) {
    loads->Push(Loaded{std::make_shared<Common::LevelConfig::LevelConfiguration<LevelData>>(
                           0, "d", "daily", type, date, 0, false, payload, false, 0, false),
                       {}});
  }
  fs::path File(const std::string& name) { return bed.DataFolder() / name; }
  fs::path SaveFile() { return File("dailyPuzzleDateMetaData-fr_FR.json"); }
  fs::path LegacyFile() { return File("dailyPuzzleUnlock-fr_FR.json"); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // controller reads it.
  void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  // A file that isn't there reads as an empty string, so comparing with the expected text also
  // proves that the file exists.
  std::string Read(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }

  // Declared before the localization, which takes its clocks from it while the members are being
  // initialised.
  engine::testing::TestBed bed;
  std::shared_ptr<::Localization::LocalizationManager> localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  std::shared_ptr<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>> localizationReady =
      std::make_shared<PlatformTestKit::SignalSource<::Localization::LocalizationInitializedInfo>>();
  std::shared_ptr<LoadSource> loads = std::make_shared<LoadSource>();
  std::shared_ptr<test_kit::Purse> ledger = std::make_shared<test_kit::Purse>();
  std::shared_ptr<PriceTable> prices = std::make_shared<PriceTable>();
  std::shared_ptr<ClearSource> clear = std::make_shared<ClearSource>();
  std::shared_ptr<TimedSwitch> timed = std::make_shared<TimedSwitch>();
  std::shared_ptr<Hourglasses> hourglasses = std::make_shared<Hourglasses>();
  std::shared_ptr<DailyPuzzleSaveUnlockController> controller;
  std::shared_ptr<const LevelData> payload =
      std::make_shared<const LevelData>("b", 0, 1, 3, "t", "s", std::vector<std::string>{"CAT"}, 0);
};

TEST(DailyPuzzleDateKeyTest, IsTheCivilDateAloneWithPaddedAsciiDigits) {
  EXPECT_EQ(DailyPuzzleDateKey(DateTime(2023, 3, 14, 23, 59, 59)), "2023-03-14");
  EXPECT_EQ(DailyPuzzleDateKey(DateTime(1, 1, 1)), "0001-01-01");
  EXPECT_EQ(DailyPuzzleDateKey(DateTime::MaxValue()), "9999-12-31");
}

// Nothing is sorted, merged or dropped on the way through: the empty string, the repeated dates
// and the quoted non-ASCII text come back in place. The loop adds 5000 days in a row, from
// 2000-01-01 to 2013-09-08, to cover a long list.
TEST(DailyPuzzleUnlockSaveJsonTest, ExtremeAndOddValuesReadBackAsThemselves) {
  DailyPuzzleSaveMetaData save(DailyPuzzleUnlocked({"0001-01-01", "9999-12-31", "", "2023-03-14", "2023-03-14"}));
  save.DateBlocked().AddBlock("9999-12-31");
  save.DateBlocked().AddBlock("9999-12-31");
  save.DateBlocked().AddBlock("\xc3\xa9t\xc3\xa9 \"quoted\"");
  for (int i = 0; i < 5000; ++i) save.DateUnlocked().AddUnlock(DailyPuzzleDateKey(DateTime(2000, 1, 1).AddDays(i)));
  EXPECT_EQ(DailyPuzzleUnlockSaveJson::FromJson(DailyPuzzleUnlockSaveJson::ToJson(save)), save);
  EXPECT_EQ(DailyPuzzleUnlockSaveJson::ToJson(DailyPuzzleSaveMetaData()), kFresh);
}

// Each text fails in its own way: nothing at all, the wrong kind of value at the top or inside a
// section, an entry that isn't a string, or text after the closing brace.
TEST(DailyPuzzleUnlockSaveJsonTest, RefusesAnythingButItsForm) {
  for (const char* text : {"", "[]", "3", R"({"UnlockedDateData":[]})", R"({"UnlockedDateData":{"UnlockedDate":{}}})",
                           R"({"UnlockedDateData":{"UnlockedDate":[1]}})", R"({"blockedDateData":{"BlockedDate":[null]}})",
                           R"({"UnlockedDateData":{"UnlockedDate":["a"]}} trailing)"}) {
    EXPECT_ANY_THROW(DailyPuzzleUnlockSaveJson::FromJson(text)) << text;
  }
  // A missing section is not damage; it reads as an empty list.
  EXPECT_EQ(DailyPuzzleUnlockSaveJson::FromJson("{}"), DailyPuzzleSaveMetaData());
  EXPECT_ANY_THROW(DailyPuzzleUnlockSaveJson::LegacyFromJson(R"({"UnlockedDate":"2023-03-14"})"));
}

TEST_F(DailyUnlockSaveTest, ANewPlayersFirstPaymentWritesThatOneDate) {
  Start();
  Play(DateTime(2023, 3, 14));
  EXPECT_EQ(ledger->asked, (std::vector<test_kit::Purse::Transaction>{
                               {Currencies::CurrencyType::Coins, Currencies::CurrencyUpdateReason::SpendForOldDailyPuzzle, -25}}));
  EXPECT_EQ(Read(SaveFile()), R"({"UnlockedDateData":{"UnlockedDate":["2023-03-14"]},"blockedDateData":{"BlockedDate":[]}})");
}

TEST_F(DailyUnlockSaveTest, TodayIsFreeAnOlderDatePaysOnceAndAClassicLevelNever) {
  prices->price = 40;
  Start();
  struct Case {
    DateTime date;
    Common::LevelConfig::LevelType type;
    // The ledger is not cleared between cases, so a free load shows as a list that hasn't grown.
    std::vector<int32_t> charges;  // all so far
  };
  const auto classic = Common::LevelConfig::LevelType::Classic;
  const auto daily = Common::LevelConfig::LevelType::DailyPuzzle;
  const Case cases[] = {
      {DateTime(2023, 3, 20, 23, 0, 0), daily, {}},    // today, whatever its time of day
      {DateTime(2023, 3, 19), classic, {}},
      {DateTime(2023, 3, 19), daily, {-40}},
      {DateTime(2023, 3, 19, 8, 0, 0), daily, {-40}},  // paid for
      {DateTime(2023, 2, 28), daily, {-40, -40}},
  };
  for (const Case& c : cases) {
    Play(c.date, c.type);
    EXPECT_EQ(ledger->Amounts(), c.charges) << DailyPuzzleDateKey(c.date);
  }
  EXPECT_TRUE(controller->IsUnlock(DateTime(2023, 3, 19)));
  // Paying for the 19th opens that date alone.
  EXPECT_FALSE(controller->IsUnlock(DateTime(2023, 3, 18)));
}

TEST_F(DailyUnlockSaveTest, TheDayFollowsTheClockAtLoadAndAPaidDateStaysPaidWhenItMovesBack) {
  Start();
  EXPECT_TRUE(controller->IsUnlock(DateTime(2023, 3, 20)));
  // Twelve hours after noon is 00:00 on the 21st, the first moment at which the 20th is no longer
  // today.
  bed.SystemClock().SetUtcNowMs(kNoonMarch20 + 12 * 3600 * 1000);  // past midnight: the 20th is an older date
  Play(DateTime(2023, 3, 20));
  EXPECT_EQ(ledger->Amounts(), std::vector<int32_t>{-25});
  // The LL is needed: 30 days are 2,592,000,000 ms, more than a 32-bit int holds. The clock now
  // stands at noon on 18 February.
  bed.SystemClock().SetUtcNowMs(kNoonMarch20 - 30LL * 24 * 3600 * 1000);  // a month back: the 20th is in the future
  EXPECT_TRUE(controller->IsUnlock(DateTime(2023, 3, 20)));
  // A future date that was not paid for is as locked as a past one.
  EXPECT_FALSE(controller->IsUnlock(DateTime(2023, 3, 21)));
  Play(DateTime(2023, 3, 20));
  EXPECT_EQ(ledger->Amounts(), std::vector<int32_t>{-25});
}

// Puts the device 14 hours ahead of UTC, so that its local date and the UTC date differ at the
// starting time.
class DailyUnlockSaveFarEastTest : public DailyUnlockSaveTest {
 protected:
  DailyUnlockSaveFarEastTest()
      : DailyUnlockSaveTest(std::make_shared<engine::core::FixedTimeZone>(14LL * 3600 * 1000, "UTC+14:00")) {}
};

TEST_F(DailyUnlockSaveFarEastTest, TodayIsTheDevicesLocalDate) {
  Start();  // 12:00 UTC on the 20th is 02:00 on the 21st here
  Play(DateTime(2023, 3, 21));
  EXPECT_TRUE(ledger->Amounts().empty());
  // Still today by UTC but yesterday on the device, so it is charged.
  Play(DateTime(2023, 3, 20));
  EXPECT_EQ(ledger->Amounts(), std::vector<int32_t>{-25});
}

TEST_F(DailyUnlockSaveTest, ALegacyFileIsMigratedAndDeleted) {
  Write(LegacyFile(), R"({"UnlockedDate":["2023-03-01","2023-03-02"]})");
  Start();
  EXPECT_EQ(controller->UnlockData().Unlocked(), (std::vector<std::string>{"2023-03-01", "2023-03-02"}));
  EXPECT_TRUE(controller->BlockData().Blocked().empty());
  EXPECT_EQ(Read(SaveFile()),
            R"({"UnlockedDateData":{"UnlockedDate":["2023-03-01","2023-03-02"]},"blockedDateData":{"BlockedDate":[]}})");
  EXPECT_FALSE(fs::exists(LegacyFile()));
  // Migrated dates count as paid for, so playing one asks for no coins.
  Play(DateTime(2023, 3, 2));
  EXPECT_TRUE(ledger->Amounts().empty());
}

TEST_F(DailyUnlockSaveTest, ADamagedFileIsKeptAsideWithOneLineAndTheLegacyOrAnEmptyRecordTakesOver) {
  struct Case {
    const char* save;
    const char* legacy;  // none when null
    std::vector<std::string> unlocked;
  };
  // The first save is cut off and isn't JSON; the second is valid JSON with a number where a date
  // string belongs. Both count as damaged, and the legacy file supplies the date in the second
  // case.
  for (const Case& c : {Case{"{\"UnlockedDateData\":", nullptr, {}},
                        Case{R"({"UnlockedDateData":{"UnlockedDate":[7]}})", R"({"UnlockedDate":["2023-03-05"]})",
                             {"2023-03-05"}}}) {
    Write(SaveFile(), c.save);
    if (c.legacy) Write(LegacyFile(), c.legacy);
    const size_t before = bed.Log().Entries().size();
    Start();
    EXPECT_EQ(controller->UnlockData().Unlocked(), c.unlocked) << c.save;
    // The aside copy keeps the damaged text unchanged, and the second case expects its own text
    // there in place of the first one's.
    EXPECT_EQ(Read(File("dailyPuzzleDateMetaData-fr_FR.json.bak")), c.save);
    EXPECT_EQ(bed.Log().Entries().size() - before, 1u) << c.save;
    // The next pass pushes the same ready signal, which this controller must no longer answer.
    controller->Dispose();
    fs::remove(SaveFile());
  }
}

TEST_F(DailyUnlockSaveTest, UnlockingAgainAddsNothingButLiftsOneBlockAndRewrites) {
  timed->on = true;
  Start();
  controller->BlockNewDate(DateTime(2023, 3, 10));
  controller->BlockNewDate(DateTime(2023, 3, 10));
  controller->UnlockNewDate(DateTime(2023, 3, 10));
  // Two blocks less one unlock leave one block, and that is enough to keep the date locked.
  EXPECT_TRUE(controller->IsBlocked(DateTime(2023, 3, 10)));
  EXPECT_FALSE(controller->IsUnlocked(DateTime(2023, 3, 10)));
  // With the file gone, finding it again below proves that unlocking a date already in the list
  // still writes the record.
  fs::remove(SaveFile());
  controller->UnlockNewDate(DateTime(2023, 3, 10));
  EXPECT_EQ(Read(SaveFile()), R"({"UnlockedDateData":{"UnlockedDate":["2023-03-10"]},"blockedDateData":{"BlockedDate":[]}})");
  EXPECT_TRUE(controller->IsUnlocked(DateTime(2023, 3, 10)));
}

TEST_F(DailyUnlockSaveTest, WithTheTimedModeOffNothingIsBlocked) {
  // The date is both paid for and blocked, so the mode alone decides which of the two counts.
  Write(SaveFile(), R"({"UnlockedDateData":{"UnlockedDate":["2023-03-10"]},"blockedDateData":{"BlockedDate":["2023-03-10"]}})");
  Start();
  EXPECT_FALSE(controller->IsBlocked(DateTime(2023, 3, 10)));
  EXPECT_TRUE(controller->IsUnlocked(DateTime(2023, 3, 10)));
  Play(DateTime(2023, 3, 10));
  // Gives a posted spend time to run, so that a count of 0 means none was posted.
  bed.RunFrames(2);
  EXPECT_EQ(hourglasses->spent, 0);
  // The controller isn't rebuilt: it asks for the mode at each question, so the stored block takes
  // effect at once.
  timed->on = true;
  EXPECT_TRUE(controller->IsUnlock(DateTime(2023, 1, 1)));  // every date is free in the timed mode...
  Play(DateTime(2023, 3, 10));
  EXPECT_EQ(hourglasses->spent, 0);  // ...a blocked one costs an hourglass, one frame later
  bed.RunFrames(1);
  EXPECT_EQ(hourglasses->spent, 1);
  EXPECT_TRUE(ledger->Amounts().empty());
}

TEST_F(DailyUnlockSaveTest, TheDebugResetEmptiesTheRecordAndTheFileEvenWhenItWasDamaged) {
  Write(SaveFile(), "not json");
  // The legacy date is taken over during Start, so the reset has a record to empty as well as a
  // file to replace.
  Write(LegacyFile(), R"({"UnlockedDate":["2023-03-05"]})");
  Start();
  clear->Push();
  EXPECT_TRUE(controller->UnlockData().Unlocked().empty());
  EXPECT_EQ(Read(SaveFile()), kFresh);
}

}  // namespace daily_puzzle_save_unlock_controller_test
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
