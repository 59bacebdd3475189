// The countdown texts in a scene container over the real localisation manager
// and the game's table: the writings per language and their fallbacks, the
// sentence key, the rewrite once a second of game time, the end, one
// countdown per field, stopping a handle.

#include "platform/localisation/remaining_time_text_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/result/argument_errors.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"

namespace Localization {
namespace {

using engine::core::DateTime;
using engine::core::TimeSpan;
using F = RemainingTimeTextFormat;

// A table with one sentence and none of the writings' keys: every writing shows its fallback.
constexpr const char* kBareTable =
    "Key,en_US\n"
    "Leaderboard_Menu_Active_Period_End,Ends in {0}\n";

// Builds the controller through the container with the real localisation manager, and records each
// reported end. The subscription captures this, so a bed must stay where it was constructed.
struct CountdownBed {
  explicit CountdownBed(const std::string& language = "en_US", const std::string& table = test_kit::ReadGameTable()) {
    bed.Load([](engine::scene::SceneBuilder&) {},
             [&](engine::di::Container& c) {
               c.Bind<engine::core::Clocks>().FromInstance(bed.SharedClocks());
               c.Bind<ILocalizationHelperService>().FromInstance(std::make_shared<test_kit::RecordingLanguageService>());
               c.Bind<IAvailableGameLanguagesService>().FromInstance(std::make_shared<test_kit::GameLanguages>());
               c.BindInterfacesTo<LocalizationManager>().AsSingle();
               Common::BindingExtensions::BindController<RemainingTimeTextController>(c);
               // Kept as a plain pointer for the lines after Load; the bed does not own the
               // container through it.
               container = &c;
             });
    // The table has to be loaded before a test registers a countdown, because ManageText looks up
    // and writes the text at once.
    container->Resolve<ILocalizationManager>()->LoadFromString(language, table);
    texts = container->Resolve<RemainingTimeTextController>();
    ends = texts->Subscribe([this](const RemainingTimeEntityEnd& end) { ended.push_back(end.Entity); });
  }
  // Uses the same clocks the controller is bound to, so a span given here is exactly what the
  // first writing sees.
  DateTime In(TimeSpan span) { return DateTime::Now(bed.Clocks()) + span; }
  static std::shared_ptr<engine::scene::Text> Field() { return std::make_shared<engine::scene::Text>(); }

  engine::testing::TestBed bed;
  engine::di::Container* container = nullptr;
  std::shared_ptr<RemainingTimeTextController> texts;
  std::vector<RemainingTimeTextEntity> ended;
  // Declared last and so destroyed first, while the vector its handler fills still exists.
  engine::rx::Disposable ends;
};

struct WritingRow {
  const char* name;
  const char* language;  // nullptr: the bare table, so the fallbacks
  F format;
  TimeSpan left;
  std::string shown;
};

class RemainingTimeWritingTest : public ::testing::TestWithParam<WritingRow> {};

TEST_P(RemainingTimeWritingTest, WritesTheChosenFormAtOnceWithTwoDigitNumbers) {
  const auto& row = GetParam();
  // A null language must be replaced before it reaches the std::string parameter, which cannot be
  // built from a null pointer.
  CountdownBed c(row.language ? row.language : "en_US", row.language ? test_kit::ReadGameTable() : kBareTable);
  auto field = c.Field();
  c.texts->ManageText(field, c.In(row.left), "", row.format);
  EXPECT_EQ(field->GetText(), row.shown);
  // Holds even for the row with 400 ms left, whose text already reads zero: an end needs the
  // remaining time itself to be zero.
  EXPECT_TRUE(c.ended.empty());
}

// The three minutes are there to be left out: days and hours show "01d 05h" without rounding.
const TimeSpan kDayAndHours = TimeSpan::FromParts(1, 5, 3, 0);
const TimeSpan kHoursAndMinutes = TimeSpan::FromParts(0, 5, 3, 0);
const TimeSpan kSeconds = TimeSpan::FromSecondsExact(59);

// The rows cover the edges of the choice. Exactly one hour already takes hours and minutes, and
// 100 days keep their three digits. The fixed formats show that larger units vanish rather than
// carry over: 2d 3h 4m as hours and minutes is "03h 04m", and 2h 5m 7s as minutes and seconds is
// "05m 07s".
INSTANTIATE_TEST_SUITE_P(
    Writings, RemainingTimeWritingTest,
    ::testing::Values(
        WritingRow{"EnDays", "en_US", F::Dynamic, kDayAndHours, "01d 05h"},
        WritingRow{"EnHours", "en_US", F::Dynamic, kHoursAndMinutes, "05h 03m"},
        WritingRow{"EnSeconds", "en_US", F::Dynamic, kSeconds, "00m 59s"},
        WritingRow{"FrDays", "fr_FR", F::Dynamic, kDayAndHours, "01j 05h"},
        WritingRow{"FrHours", "fr_FR", F::Dynamic, kHoursAndMinutes, "05h 03min"},
        WritingRow{"FrSeconds", "fr_FR", F::Dynamic, kSeconds, "00min 59s"},
        WritingRow{"DeDays", "de_DE", F::Dynamic, kDayAndHours, "01T 05Std."},
        WritingRow{"DeHours", "de_DE", F::Dynamic, kHoursAndMinutes, "05Std. 03Min."},
        WritingRow{"DeSeconds", "de_DE", F::Dynamic, kSeconds, "00Min. 59Sek."},
        WritingRow{"ItDays", "it_IT", F::Dynamic, kDayAndHours, "01g 05h"},
        WritingRow{"ItHours", "it_IT", F::Dynamic, kHoursAndMinutes, "05h 03m"},
        WritingRow{"ItSeconds", "it_IT", F::Dynamic, kSeconds, "00m 59s"},
        WritingRow{"DigitalIsNotLocalised", "de_DE", F::DigitalTimer, TimeSpan::FromParts(0, 1, 2, 3), "02:03"},
        WritingRow{"FallbackDays", nullptr, F::Dynamic, TimeSpan::FromParts(100, 0, 0, 0), "*100j 00h*"},
        WritingRow{"FallbackExactlyOneHour", nullptr, F::Dynamic, TimeSpan::FromParts(0, 1, 0, 0), "*01h 00m*"},
        WritingRow{"FallbackUnderASecond", nullptr, F::Dynamic, TimeSpan::FromMilliseconds(400), "*00m 00s*"},
        WritingRow{"HoursAndMinutesLeavesOutDays", nullptr, F::HoursAndMinutes, TimeSpan::FromParts(2, 3, 4, 0),
                   "*03h 04m*"},
        WritingRow{"DaysAndHoursUnderADay", nullptr, F::DaysAndHours, TimeSpan::FromParts(0, 5, 30, 0), "*00j 05h*"},
        WritingRow{"MinutesAndSecondsLeavesOutHours", nullptr, F::MinutesAndSeconds, TimeSpan::FromParts(0, 2, 5, 7),
                   "*05m 07s*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemainingTimeTextController, PutsTheTimeIntoTheSentenceKeyAsItsFirstParameter) {
  CountdownBed c("en_US", kBareTable);
  auto field = c.Field();
  // Two lookups are nested here. The time has no key in the bare table and falls back to "*03h
  // 04m*", stars included, and that text then fills {0} of the sentence, which the table does
  // have.
  c.texts->ManageText(field, c.In(TimeSpan::FromParts(0, 3, 4, 0)), "Leaderboard_Menu_Active_Period_End", F::Dynamic);
  EXPECT_EQ(field->GetText(), "Ends in *03h 04m*");
  // A missing sentence key has an empty fallback: the key itself, with the time put into its {0}.
  auto missing = c.Field();
  c.texts->ManageText(missing, c.In(TimeSpan::FromParts(0, 0, 4, 0)), "Soon: {0}", F::DigitalTimer);
  EXPECT_EQ(missing->GetText(), "Soon: 04:00");
}

// Two countdowns with different formats show that one pass rewrites every registered text, not
// just the latest.
TEST(RemainingTimeTextController, RewritesEveryTextOnceASecondOfGameTime) {
  CountdownBed c;
  auto minutes = c.Field();
  auto digital = c.Field();
  c.texts->ManageText(minutes, c.In(TimeSpan::FromParts(0, 0, 1, 5)), "", F::MinutesAndSeconds);
  c.texts->ManageText(digital, c.In(TimeSpan::FromParts(0, 0, 10, 0)), "", F::DigitalTimer);
  EXPECT_EQ(minutes->GetText(), "01m 05s");
  EXPECT_EQ(digital->GetText(), "10:00");
  // Moves the date clock along with game time: the wait in the loop runs out and the new reading
  // is one second nearer to both end dates.
  c.bed.Advance(1.0);
  EXPECT_EQ(minutes->GetText(), "01m 04s");
  EXPECT_EQ(digital->GetText(), "09:59");
  // Half a second does not complete the loop's wait, so no pass runs. The next half does, and the
  // text then drops to 01m 03s.
  c.bed.Advance(0.5);
  EXPECT_EQ(minutes->GetText(), "01m 04s") << "not between two refreshes";
  c.bed.Advance(0.5);
  EXPECT_EQ(minutes->GetText(), "01m 03s");
  EXPECT_EQ(digital->GetText(), "09:58");
}

TEST(RemainingTimeTextController, ACountdownAtZeroShowsItsZeroTextEndsOnceAndIsDropped) {
  CountdownBed c;
  auto field = c.Field();
  const auto entity = c.texts->ManageText(field, c.In(TimeSpan::FromSecondsExact(2)), "", F::DigitalTimer);
  // An end handler may start a countdown while the pass walks the list.
  auto follower = c.Field();
  auto restart = c.texts->Subscribe([&](const RemainingTimeEntityEnd& end) {
    // The comparison limits the restart to the first countdown. Without it the past end date
    // further down would start another 90 seconds on the follower.
    if (end.Entity == entity) c.texts->ManageText(follower, c.In(TimeSpan::FromSecondsExact(90)), "", F::DigitalTimer);
  });
  c.bed.Advance(1.0);
  EXPECT_TRUE(c.ended.empty());
  // Runs until the end is reported instead of stepping a fixed second, then checks the texts at
  // that moment. The follower reads "01:30" because ManageText writes its entry on the spot, even
  // inside the running pass.
  ASSERT_TRUE(c.bed.RunUntil([&] { return !c.ended.empty(); }, 150));
  EXPECT_EQ(field->GetText(), "00:00");
  EXPECT_EQ(c.ended, std::vector<RemainingTimeTextEntity>{entity});
  EXPECT_EQ(follower->GetText(), "01:30");

  // A marker text: a further refresh of the ended countdown would overwrite it with "00:00".
  field->SetText("untouched");
  c.bed.Advance(3.0);
  EXPECT_EQ(field->GetText(), "untouched") << "no longer updated";
  EXPECT_EQ(c.ended.size(), 1u);
  // Guards against the cleanup after the pass taking the newly registered follower along with the
  // ended entry.
  EXPECT_NE(follower->GetText(), "01:30") << "the countdown started at the end runs on";

  // An end date in the past: zero at once, the end at once, then gone.
  auto late = c.Field();
  // No pass is running here, so ManageText starts one itself. The 30 seconds below zero are
  // clamped, Dynamic falls to minutes and seconds, and the end arrives before the call returns.
  const auto past = c.texts->ManageText(late, c.In(-TimeSpan::FromSecondsExact(30)), "", F::Dynamic);
  EXPECT_EQ(late->GetText(), "00m 00s");
  EXPECT_EQ(c.ended, (std::vector<RemainingTimeTextEntity>{entity, past}));
}

// The end times are chosen to tell the three apart: the replaced countdown would end at 2 seconds,
// the kept one ends at 3 and the stopped one would end at 4.
TEST(RemainingTimeTextController, KeepsOneCountdownPerFieldAndStopsOnlyTheHandleGiven) {
  CountdownBed c;
  auto field = c.Field();
  auto other = c.Field();
  const auto first = c.texts->ManageText(field, c.In(TimeSpan::FromSecondsExact(2)), "", F::DigitalTimer);
  const auto second = c.texts->ManageText(field, c.In(TimeSpan::FromSecondsExact(4)), "", F::DigitalTimer);
  const auto kept = c.texts->ManageText(other, c.In(TimeSpan::FromSecondsExact(3)), "", F::DigitalTimer);

  // The handle differs from the replacing entry in its end date, so the equality search finds
  // nothing and the second countdown stays.
  c.texts->StopManagingText(first);  // already replaced: nothing to stop
  // The last pass comes at 2 seconds, where the replacing countdown has 4 - 2 = 2 seconds left.
  // The replaced one would have shown "00:00" and reported its end.
  c.bed.Advance(2.5);
  EXPECT_EQ(field->GetText(), "00:02") << "the replacing countdown is the one written";

  c.texts->StopManagingText(second);
  // A repeated stop finds no equal entry and changes nothing.
  c.texts->StopManagingText(second);
  // Brings the total to 5.5 seconds, past both remaining end dates, so a stopped countdown that
  // was still registered would have shown up in the ended list.
  c.bed.Advance(3.0);
  EXPECT_EQ(field->GetText(), "00:02") << "a stopped text keeps its last writing";
  EXPECT_EQ(c.ended, std::vector<RemainingTimeTextEntity>{kept}) << "neither the replaced nor the stopped one ends";
}

TEST(RemainingTimeTextController, RefusesAnUnknownFormatWithoutRegisteringIt) {
  CountdownBed c;
  auto field = c.Field();
  field->SetText("before");
  // 5 is the first value above DigitalTimer, so it tests the upper bound of the format check.
  EXPECT_THROW(c.texts->ManageText(field, c.In(TimeSpan::FromSecondsExact(5)), "", static_cast<F>(5)),
               Brovik::Common::ArgumentOutOfRangeException);
  // The format is checked before the field is registered or written, so the old text survives.
  EXPECT_EQ(field->GetText(), "before");
  auto next = c.Field();
  // Registering another countdown runs a full pass, and the second that follows runs one from the
  // loop. An entry with the unknown format left in the list would be met by both.
  c.texts->ManageText(next, c.In(TimeSpan::FromSecondsExact(5)), "", F::DigitalTimer);
  c.bed.Advance(1.0);
  EXPECT_EQ(next->GetText(), "00:04") << "the loop goes on";
}

}  // namespace
}  // namespace Localization
