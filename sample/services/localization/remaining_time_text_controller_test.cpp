// The countdown texts in a scene container over the real localisation
// manager: the forms and their numbers, the surrounding text, the refresh
// once a second of game time, the end of a countdown, fields registered twice.

#include "sample/services/localization/remaining_time_text_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/di/container.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "sample/services/localization/sample_languages.h"

namespace SampleGame::Scripts::Localization {
namespace {

using engine::core::DateTime;
using engine::core::TimeSpan;

// The hours-and-minutes form and one surrounding text are in the table; the
// other forms fall back to their built-in texts.
constexpr const char* kTable =
    "Key,en_US\n"
    "Date_Hours_And_Minutes,{0}h{1}\n"
    "Leaderboard_EndsIn,Ends in {0}\n";

// Builds the controller over a real localisation manager and collects the entries whose end it
// reports.
struct CountdownBed {
  CountdownBed() {
    bed.Load([](engine::scene::SceneBuilder&) {},
             [&](engine::di::Container& c) {
               // The controller gets the same clocks that In() reads, so a span given to In() is
               // the exact time left when the text is registered.
               c.Bind<engine::core::Clocks>().FromInstance(
                   bed.SharedClocks());
               c.Bind<::Localization::ILocalizationHelperService>().FromInstance(
                   std::make_shared<::Localization::test_kit::RecordingLanguageService>());
               BindAvailableGameLanguagesService(c);
               c.BindInterfacesTo<::Localization::LocalizationManager>().AsSingle();
               Common::BindingExtensions::BindController<RemainingTimeTextController>(c);
               container = &c;
             });
    // Loaded before any text is registered. A text registered earlier would be written from the
    // fallbacks until a later pass.
    container->Resolve<::Localization::ILocalizationManager>()->LoadFromString("en_US", kTable);
    texts = container->Resolve<RemainingTimeTextController>();
    // Stores the entry itself, so that tests can compare it with the one ManageText returned.
    ends = texts->Subscribe([this](const RemainingTimeEntityEnd& end) { ended.push_back(end.Entity); });
  }
  DateTime In(TimeSpan span) { return DateTime::Now(bed.Clocks()) + span; }
  std::shared_ptr<engine::scene::Text> Field() { return std::make_shared<engine::scene::Text>(); }

  engine::testing::TestBed bed;
  engine::di::Container* container = nullptr;
  std::shared_ptr<RemainingTimeTextController> texts;
  // Declared before the subscription handle, so it is still there when the handle is destroyed.
  std::vector<RemainingTimeTextEntity> ended;
  engine::rx::Disposable ends;
};

struct FormRow {
  const char* name;
  RemainingTimeTextFormat format;
  // The time left at registration. No game time passes before the check, so a row can sit exactly
  // on a boundary.
  TimeSpan left;
  std::string shown;
};

class RemainingTimeFormTest : public ::testing::TestWithParam<FormRow> {};

TEST_P(RemainingTimeFormTest, ShowsTheChosenFormAtOnceWithTwoDigitNumbers) {
  const auto& row = GetParam();
  CountdownBed c;
  auto field = c.Field();
  // Nothing is advanced afterwards: the text must already be right when ManageText returns.
  c.texts->ManageText(field, c.In(row.left), "", row.format);
  EXPECT_EQ(field->GetText(), row.shown);
  // Matters most for the row with 400 ms left, which shows zeros although its countdown has not
  // ended.
  EXPECT_TRUE(c.ended.empty());
}

using F = RemainingTimeTextFormat;
// Texts with asterisks come from the built-in fallbacks and those without from the table. One hour
// sharp takes the hours form and 59 minutes 59 seconds does not; 100 days keeps its three digits;
// 7 lies outside the enum.
INSTANTIATE_TEST_SUITE_P(
    Forms, RemainingTimeFormTest,
    ::testing::Values(
        FormRow{"DynamicDays", F::Dynamic, TimeSpan::FromParts(1, 3, 0, 0), "*01j 03h*"},
        FormRow{"DynamicHundredDays", F::Dynamic, TimeSpan::FromParts(100, 0, 0, 0), "*100j 00h*"},
        FormRow{"DynamicHours", F::Dynamic, TimeSpan::FromParts(0, 1, 0, 0), "01h00"},
        FormRow{"DynamicMinutes", F::Dynamic, TimeSpan::FromParts(0, 0, 59, 59), "*59m 59s*"},
        FormRow{"DynamicUnderASecond", F::Dynamic, TimeSpan::FromMilliseconds(400), "*00m 00s*"},
        FormRow{"HoursAndMinutesLeavesOutDays", F::HoursAndMinutes, TimeSpan::FromParts(2, 3, 4, 0), "03h04"},
        FormRow{"DaysAndHours", F::DaysAndHours, TimeSpan::FromParts(0, 5, 30, 0), "*00j 05h*"},
        FormRow{"MinutesAndSecondsLeavesOutHours", F::MinutesAndSeconds, TimeSpan::FromParts(0, 2, 5, 7),
                "*05m 07s*"},
        FormRow{"AnyOtherValueIsMinutesAndSeconds", static_cast<F>(7), TimeSpan::FromParts(0, 0, 3, 2), "*03m 02s*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemainingTimeTextController, PutsTheTimeIntoTheSurroundingTextAsItsFirstParameter) {
  CountdownBed c;
  auto field = c.Field();
  // Two lookups take place: the time becomes "03h04" through the table's hours form, and that
  // whole string then fills the surrounding text.
  c.texts->ManageText(field, c.In(TimeSpan::FromParts(0, 3, 4, 0)), "Leaderboard_EndsIn", F::Dynamic);
  EXPECT_EQ(field->GetText(), "Ends in 03h04");
  // A missing surrounding key has an empty fallback: the key itself, with the time put into its {0}.
  auto missing = c.Field();
  c.texts->ManageText(missing, c.In(TimeSpan::FromParts(0, 3, 4, 0)), "Soon: {0}", F::Dynamic);
  EXPECT_EQ(missing->GetText(), "Soon: 03h04");
}

TEST(RemainingTimeTextController, RefreshesOnceASecondOfGameTime) {
  CountdownBed c;
  auto field = c.Field();
  // 65 seconds, so the minutes part is 1 and the seconds part 5.
  c.texts->ManageText(field, c.In(TimeSpan::FromParts(0, 0, 1, 5)), "", F::MinutesAndSeconds);
  EXPECT_EQ(field->GetText(), "*01m 05s*");
  c.bed.Advance(1.0);
  EXPECT_EQ(field->GetText(), "*01m 04s*");
  // The clock now stands at 1.5 seconds, but the loop is still in its wait and the text keeps the
  // value of the last pass.
  c.bed.Advance(0.5);
  EXPECT_EQ(field->GetText(), "*01m 04s*") << "not between two refreshes";
  // Completes the second wait: 65 minus 2 leaves 63 seconds, shown as 1 minute 3.
  c.bed.Advance(0.5);
  EXPECT_EQ(field->GetText(), "*01m 03s*");
}

TEST(RemainingTimeTextController, ACountdownAtZeroShowsItsZeroTextOnceEndsOnceAndIsDropped) {
  CountdownBed c;
  auto field = c.Field();
  const auto entity = c.texts->ManageText(field, c.In(TimeSpan::FromSecondsExact(2)), "", F::Dynamic);
  c.bed.Advance(1.0);
  // One second is still left after the first refresh, so no end may be reported yet.
  EXPECT_TRUE(c.ended.empty());
  // The first refresh at or after the end date ends it (within one more second).
  ASSERT_TRUE(c.bed.RunUntil([&] { return !c.ended.empty(); }, 150));
  EXPECT_EQ(field->GetText(), "*00m 00s*");
  // The reported entry equals the returned one, which is how a listener can tell whose countdown
  // ended.
  EXPECT_EQ(c.ended, std::vector<RemainingTimeTextEntity>{entity});

  // A marker that any later write to the field would replace, so the three seconds that follow
  // show whether the entry is really gone.
  field->SetText("untouched");
  c.bed.Advance(3.0);
  EXPECT_EQ(field->GetText(), "untouched") << "no longer updated";
  EXPECT_EQ(c.ended.size(), 1u);

  // An end date in the past: zero at once, the end at once, then gone.
  auto late = c.Field();
  // The 30 seconds overdue are clamped to zero, and the fixed form still applies, hence "00h00"
  // and not minutes and seconds. Text and end are both checked without advancing the time.
  const auto past = c.texts->ManageText(late, c.In(-TimeSpan::FromSecondsExact(30)), "", F::HoursAndMinutes);
  EXPECT_EQ(late->GetText(), "00h00");
  // The earlier entry appears once and first, so the pass made for the new text did not end it
  // again.
  EXPECT_EQ(c.ended, (std::vector<RemainingTimeTextEntity>{entity, past}));
}

TEST(RemainingTimeTextController, KeepsBothRegistrationsOfOneFieldAndStopsOnlyTheFirstEqualOne) {
  CountdownBed c;
  auto field = c.Field();
  const auto first = c.texts->ManageText(field, c.In(TimeSpan::FromSecondsExact(3)), "", F::Dynamic);
  const auto twin = c.texts->ManageText(field, c.In(TimeSpan::FromSecondsExact(3)), "", F::Dynamic);
  // The premise of the test: no time passes between the two calls, so both entries have the same
  // end date and are equal in every field.
  ASSERT_EQ(first, twin);
  // Same field but an earlier end date, so it is not equal to the other two and the stop below
  // must leave it alone.
  c.texts->ManageText(field, c.In(TimeSpan::FromSecondsExact(2)), "", F::Dynamic);
  c.texts->StopManagingText(first);
  // Well past the longest countdown of 3 seconds, with room for the refresh that notices the end.
  c.bed.Advance(4.5);
  // Of three registrations one was stopped. A count of 1 would mean the stop took both twins, and
  // 3 that it took none.
  EXPECT_EQ(c.ended.size(), 2u) << "the twin and the other registration of the field both end";
}

}  // namespace
}  // namespace SampleGame::Scripts::Localization
