// The timed discounts in virtual time: one kind's window from its grant to its
// end, extensions, the stored end time and its restore, the sources merged
// into the grant stream, and the texts of each kind.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "meta/economy/discounts/new_timed_discount_stream.h"
#include "meta/economy/discounts/timed_discount_end_time.h"
#include "meta/economy/discounts/timed_discount_localization_service.h"
#include "meta/economy/discounts/timed_discount_status_controller.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/testing/platform_test_kit.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {
namespace timed_discounts_test {

using engine::core::DateTime;
using engine::core::DateTimeKind;
using engine::core::TimeKind;
using ::Rewardables::RewardableSource;
using PlatformTestKit::SignalSource;

class Grants final : public INewTimedDiscountStream, public SignalSource<NewTimedDiscount> {
 public:
  Grants() : SignalSource<NewTimedDiscount>(false) {}
};
class LoadingCompleted final : public Loading::ILoadingCompletedStream, public SignalSource<engine::rx::Unit> {
 public:
  LoadingCompleted() : SignalSource<engine::rx::Unit>(false) {}
};

// Seconds, since InSeconds and Wait both count in them; InSeconds turns them into ticks.
constexpr int64_t kMinute = 60;

/// Two kinds' controllers on a test bed, each made and initialised as the container would.
struct DiscountBed {
  // Built first and destroyed last, since the controllers take their preferences, clocks and
  // scheduler from it.
  engine::testing::TestBed bed{1.0};  // one-second frames: the windows last minutes
  std::shared_ptr<Grants> grants = std::make_shared<Grants>();
  std::shared_ptr<LoadingCompleted> loading = std::make_shared<LoadingCompleted>();
  std::shared_ptr<RevealLetterTimedDiscountStatusController> letter;
  std::shared_ptr<RevealWordTimedDiscountStatusController> word;

  DiscountBed() { Start(); }
  ~DiscountBed() { Stop(); }
  // Both controllers listen to the same grants, loading signal and preferences, so each hears the
  // grants of the other's kind and must filter them. Initialize only subscribes; nothing is
  // restored until a test pushes loading.
  void Start() {
    letter = std::make_shared<RevealLetterTimedDiscountStatusController>(grants, loading, bed.Preferences(),
                                                                         bed.SharedClocks(), bed.SharedRx());
    word = std::make_shared<RevealWordTimedDiscountStatusController>(grants, loading, bed.Preferences(),
                                                                     bed.SharedClocks(), bed.SharedRx());
    letter->Initialize();
    word->Initialize();
  }
  // Dispose comes before reset because the streams and the scheduler outlive the controllers and
  // their callbacks point into them. The null checks let it follow an earlier Stop.
  void Stop() {
    if (letter) letter->Dispose();
    if (word) word->Dispose();
    letter.reset();
    word.reset();
  }
  /// A restart of the game: new controllers over the same preferences, then the loading completion.
  void Restart() {
    Stop();
    Start();
    // The push comes last, so the new controllers are already subscribed when it is sent.
    loading->Push();
  }
  DateTime Now() { return DateTime::Now(bed.Clocks()); }
  // Counts from the clock at the moment of the call, so a test takes its expected end before it
  // grants or waits.
  DateTime InSeconds(int64_t seconds) { return Now().AddTicks(seconds * engine::core::kTicksPerSecond); }
  void Grant(TimedDiscountType type, int32_t minutes, RewardableSource source = RewardableSource::DailyReward) {
    grants->Push(NewTimedDiscount{source, MakeTimedDiscount(type, minutes)});
  }
  void Wait(double seconds) { bed.Advance(engine::core::Seconds(seconds), TimeKind::Unscaled); }
  std::string Stored(const std::string& key) { return bed.Preferences()->GetString(key); }
};

TEST(TimedDiscountWindow, ActiveFromTheGrantUntilItsEndAndStoredThroughout) {
  // One grant of 15 minutes at t = 0; each row waits to its moment from the one before.
  struct Case {
    const char* moment;
    double waitSeconds;
    bool active;
  };
  // The waits add up: 899.5 seconds, then 900, the very end, then 1500.
  const Case cases[] = {
      {"just before the end", 15 * kMinute - 0.5, true},
      {"at the end", 0.5, false},
      {"after the end", 10 * kMinute, false},
  };
  DiscountBed t;
  EXPECT_FALSE(t.letter->Value().Active) << "before the grant";
  EXPECT_EQ(t.letter->Value().EndTime, DateTime::MinValue());
  // Creating and initialising a controller must not write, or the empty status would replace an
  // end stored by an earlier run.
  EXPECT_FALSE(t.bed.Preferences()->HasKey("TimedDiscount_RevealLetter_EndTime"));

  // The virtual clock stands still between this line and the grant, so the ends can be compared
  // exactly.
  const DateTime end = t.InSeconds(15 * kMinute);
  t.Grant(TimedDiscountType::RevealLetter, 15);
  EXPECT_TRUE(t.letter->Value().Active) << "at the grant";
  EXPECT_EQ(t.letter->Value().EndTime, end);
  EXPECT_EQ(t.Stored("TimedDiscount_RevealLetter_EndTime"), FormatEndTime(end));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    t.Wait(c.waitSeconds);
    EXPECT_EQ(t.letter->Value().Active, c.active);
    EXPECT_EQ(t.letter->Value().EndTime, end) << "the end time is kept";
    EXPECT_EQ(t.Stored("TimedDiscount_RevealLetter_EndTime"), FormatEndTime(end));
  }
  EXPECT_FALSE(t.word->Value().Active) << "another kind is untouched";
  EXPECT_FALSE(t.bed.Preferences()->HasKey("TimedDiscount_RevealWord_EndTime"));
}

// In minutes: the first grant at 0 ends at 15. The second, at 5, moves the end to 30. At 25 the
// first timer's moment has passed and the flag still holds; at 30 it clears. A third grant at 31
// takes its start from now and ends at 46, not 45.
TEST(TimedDiscountWindow, AGrantExtendsARunningDiscountAndRestartsAnEndedOneFromNow) {
  DiscountBed t;
  t.Grant(TimedDiscountType::RevealLetter, 15);
  t.Wait(5 * kMinute);
  const DateTime extended = t.InSeconds(25 * kMinute);
  t.Grant(TimedDiscountType::RevealLetter, 15);
  EXPECT_EQ(t.letter->Value().EndTime, extended) << "10 minutes left, plus 15";
  t.Wait(20 * kMinute);
  EXPECT_TRUE(t.letter->Value().Active) << "the first grant's timer was replaced";
  t.Wait(5 * kMinute);
  EXPECT_FALSE(t.letter->Value().Active);

  t.Wait(kMinute);
  const DateTime restarted = t.InSeconds(15 * kMinute);
  t.Grant(TimedDiscountType::RevealLetter, 15);
  EXPECT_EQ(t.letter->Value().EndTime, restarted) << "after the end a grant counts from now";
  EXPECT_TRUE(t.letter->Value().Active);
}

TEST(TimedDiscountWindow, AnEndAtOrBeforeNowIsInactiveWithoutATimer) {
  DiscountBed t;
  std::vector<TimedDiscountStatus> seen;
  auto watching = t.letter->AsObservable().Subscribe([&](const TimedDiscountStatus& s) { seen.push_back(s); });
  ASSERT_EQ(seen.size(), 1u) << "the current status at once";
  // Zero seconds left already counts as over, since the flag needs an end strictly after now.
  t.letter->SetNewEndDate(t.Now());
  EXPECT_FALSE(t.letter->Value().Active);
  t.letter->SetNewEndDate(t.InSeconds(-kMinute));
  EXPECT_FALSE(t.letter->Value().Active);
  t.letter->SetNewEndDate(t.InSeconds(kMinute));
  // The flag stays true here and only the end differs. The status comparison covers both fields,
  // so the watcher still hears of it.
  t.letter->SetNewEndDate(t.InSeconds(2 * kMinute));
  EXPECT_TRUE(t.letter->Value().Active);
  EXPECT_EQ(seen.back().EndTime, t.InSeconds(2 * kMinute)) << "a later end alone notifies";
  // 61 seconds pass the first end, at 60, but not the second, at 120.
  t.Wait(kMinute + 1);
  EXPECT_TRUE(t.letter->Value().Active) << "the replaced timer does not end it";
}

// In minutes from the grant: the wall clock is set back to -60 and the timer, fixed at 15, still
// fires after 15 played. The clock then reads -45 with the end at 15, so the restart finds 60
// left. Its new timer runs them in full: the flag holds at 59:59 and clears one second later.
TEST(TimedDiscountWindow, AWallClockMovedBackDoesNotEndOrStretchARunningDiscountButCountsAtTheNextRestore) {
  DiscountBed t;
  const DateTime end = t.InSeconds(15 * kMinute);
  t.Grant(TimedDiscountType::RevealLetter, 15);
  t.bed.SystemClock().SetUtcNowMs(t.bed.SystemClock().UtcNowMs() - 60 * 60 * 1000);
  t.Wait(15 * kMinute);
  EXPECT_FALSE(t.letter->Value().Active) << "the running timer counts played time";
  EXPECT_EQ(t.letter->Value().EndTime, end);

  // Restarted an hour behind the stored end: it runs again for the time the clock says is left.
  t.Restart();
  EXPECT_TRUE(t.letter->Value().Active);
  EXPECT_EQ(t.letter->Value().EndTime, end);
  t.Wait(60 * kMinute - 1);
  EXPECT_TRUE(t.letter->Value().Active);
  t.Wait(1);
  EXPECT_FALSE(t.letter->Value().Active);
}

TEST(TimedDiscountRestore, TheStoredEndComesBackAtTheLoadingCompletion) {
  struct Case {
    const char* name;
    const char* stored;  // null: no key
    int64_t endFromNowSeconds;
    bool active;
  };
  const Case cases[] = {
      {"running", "", 10 * kMinute, true},
      {"ended while the game was closed", "", -10 * kMinute, false},
      {"no key", nullptr, 0, false},
      {"not a date", "13/45/2026 99:00:00", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiscountBed t;
    auto& log = t.bed.Log();
    const std::string key = "TimedDiscount_RevealLetter_EndTime";
    const DateTime end = t.InSeconds(c.endFromNowSeconds);
    // A null entry leaves the key out. Otherwise the first character decides: a row with text
    // stores it as it stands, a row without stores the formatted end. The key is written after the
    // controllers have started, which is soon enough because they read it only at the push.
    if (c.stored) t.bed.Preferences()->SetString(key, *c.stored ? c.stored : FormatEndTime(end));
    t.loading->Push();
    EXPECT_EQ(t.letter->Value().Active, c.active);
    if (c.stored && !*c.stored) {
      EXPECT_EQ(t.letter->Value().EndTime, end);
      // A running row waits 601 seconds, one past its end; an ended one waits just 1.
      t.Wait(static_cast<double>(c.endFromNowSeconds > 0 ? c.endFromNowSeconds : 0) + 1);
      EXPECT_FALSE(t.letter->Value().Active);
      EXPECT_EQ(t.Stored(key), FormatEndTime(end)) << "the write after the end repeats the end";
      EXPECT_EQ(log.Count(engine::core::LogLevel::Warning), 0u);
    } else if (c.stored) {
      // Month 13, day 45 and hour 99 do not parse, so the discount falls back to the minimum date,
      // which counts as ended.
      EXPECT_EQ(t.letter->Value().EndTime, DateTime::MinValue());
      EXPECT_EQ(t.Stored(key + ".bak"), c.stored) << "the damaged text is kept aside";
      EXPECT_EQ(log.Count(engine::core::LogLevel::Warning), 1u);
    } else {
      // Restore returns before it touches the status, so the property never changes and nothing is
      // stored.
      EXPECT_FALSE(t.bed.Preferences()->HasKey(key)) << "nothing is written";
    }
  }
}

TEST(TimedDiscountRestore, AGrantBeforeTheLoadingCompletionCountsFromNowAndSurvivesTheRestore) {
  DiscountBed t;
  const DateTime end = t.InSeconds(15 * kMinute);
  t.Grant(TimedDiscountType::RevealLetter, 15);
  // The grant was written at once, so the restore that follows reads back that same end and not an
  // older one. The text holds whole seconds, so the exact match needs an end without a fraction.
  t.loading->Push();
  EXPECT_TRUE(t.letter->Value().Active);
  EXPECT_EQ(t.letter->Value().EndTime, end);
}

TEST(TimedDiscountEndTime, ExtremeDatesRoundTripAndAGrantPastTheCalendarEndsOnItsLastSecond) {
  // None of the samples has a fraction of a second, which the text would drop.
  const DateTime samples[] = {DateTime::MinValue(), DateTime(9999, 12, 31, 23, 59, 59), DateTime(2025, 3, 7, 16, 45, 9)};
  for (const auto& value : samples) {
    SCOPED_TRACE(FormatEndTime(value));
    const auto back = ParseEndTime(FormatEndTime(value));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, value);
  }
  EXPECT_EQ(FormatEndTime(DateTime(2025, 3, 7, 16, 45, 9)), "03/07/2025 16:45:09");
  EXPECT_FALSE(ParseEndTime("").has_value());

  DiscountBed t;
  // Leaves just under an hour before the calendar ends. The largest grant, some 4,083 years of
  // minutes, is far beyond that room, so the end becomes the last tick, and its text is cut to
  // 23:59:59.
  t.letter->SetNewEndDate(DateTime(9999, 12, 31, 23, 0, 0, 0, DateTimeKind::Local));
  t.Grant(TimedDiscountType::RevealLetter, std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(t.letter->Value().Active);
  EXPECT_EQ(ParseEndTime(t.Stored("TimedDiscount_RevealLetter_EndTime")), DateTime(9999, 12, 31, 23, 59, 59));
}

// ---- the grant stream ----

using Placement = Ads::RewardedAdSourceType;
using Result = Common::Application::AdRewardedResult<Placement>;
using ResultType = Common::Application::AdRewardedResultType;

class RewardedResultsSource final : public RewardedResults, public SignalSource<Result> {
 public:
  RewardedResultsSource() : SignalSource<Result>(false) {}
};
class WheelSource final : public DailyReward::ISingleDailyRewardConsumedStream,
                          public SignalSource<::Rewardables::RewardablePtr> {
 public:
  WheelSource() : SignalSource<::Rewardables::RewardablePtr>(false) {}
};

struct StreamBed {
  std::shared_ptr<WheelSource> wheel = std::make_shared<WheelSource>();
  std::shared_ptr<RewardedResultsSource> videos = std::make_shared<RewardedResultsSource>();
  std::shared_ptr<SignalSource<DailyPuzzle::DailyPuzzleEndGameReward>> puzzle =
      std::make_shared<SignalSource<DailyPuzzle::DailyPuzzleEndGameReward>>(false);
  std::shared_ptr<SignalSource<Shop::TimedDiscountPurchased>> purchases =
      std::make_shared<SignalSource<Shop::TimedDiscountPurchased>>(false);
  std::shared_ptr<TimedDiscountGrants> grants = std::make_shared<TimedDiscountGrants>();
  NewTimedDiscountStream stream{wheel, grants, videos, puzzle, purchases, nullptr};
  // Declared ahead of the subscription that writes to it: members are built in order and destroyed
  // in reverse, so the subscription is dropped before this list and the sources.
  std::vector<NewTimedDiscount> out;
  engine::rx::Disposable subscription =
      stream.AsObservable().Subscribe([this](const NewTimedDiscount& d) { out.push_back(d); });
};

::Rewardables::RewardablePtr DiscountReward(TimedDiscountType type, int32_t minutes) {
  // Returns the general reward pointer, so the stream has to tell discounts from other rewards by
  // itself.
  return std::make_shared<TimedDiscount>(MakeTimedDiscount(type, minutes));
}

// Seven pushes give five discounts: the theme and the hourglass are rewards of other types and
// fall out. The stream names the source for wheel, puzzle and purchase, while grants arrive with
// their own, as Mission and Quiz show. Each push is delivered within the call, so out keeps the
// order of the pushes.
TEST(NewTimedDiscountStream, EachSourceGivesItsDiscountsAndNothingElse) {
  StreamBed s;
  s.wheel->Push(DiscountReward(TimedDiscountType::Shuffle, 15));
  s.wheel->Push(std::make_shared<Rewardables::Theme>(2));
  s.puzzle->Push({DiscountReward(TimedDiscountType::RevealWord, 30)});
  s.puzzle->Push({std::make_shared<Rewardables::InfiniteHourglass>()});
  s.purchases->Push({DiscountReward(TimedDiscountType::AdFreeTripleStars, 60)});
  s.grants->Grant({RewardableSource::Mission, MakeTimedDiscount(TimedDiscountType::RevealLetter, 20)});
  s.grants->Grant({RewardableSource::Quiz, MakeTimedDiscount(TimedDiscountType::BonusWordStarBoost, 10)});
  ASSERT_EQ(s.out.size(), 5u);
  EXPECT_EQ(s.out[0].Source, RewardableSource::DailyReward);
  EXPECT_EQ(KindOf(s.out[0].Discount), TimedDiscountType::Shuffle);
  EXPECT_EQ(s.out[1].Source, RewardableSource::DailyPuzzle);
  EXPECT_EQ(s.out[1].Discount.Duration, 30);
  EXPECT_EQ(s.out[2].Source, RewardableSource::Purchase);
  EXPECT_EQ(KindOf(s.out[2].Discount), TimedDiscountType::AdFreeTripleStars);
  EXPECT_EQ(s.out[3].Source, RewardableSource::Mission);
  EXPECT_EQ(KindOf(s.out[3].Discount), TimedDiscountType::RevealLetter);
  EXPECT_EQ(s.out[4].Source, RewardableSource::Quiz);
  EXPECT_EQ(s.out[4].Discount.Duration, 10);
}

TEST(NewTimedDiscountStream, OnlyACompletedVideoOfAnExtensionPlacementExtendsItsKind) {
  struct Case {
    Placement placement;
    ResultType result;
    bool extends;
    TimedDiscountType kind;
  };
  // Four placements extend a kind. Two of them come again with a failed or skipped video, and
  // three rows have a completed video of a placement with no kind. Rows that do not extend leave
  // kind empty, as the loop moves on before reading it.
  const Case cases[] = {
      {Placement::BonusWordStarBoostUpgrade, ResultType::Completed, true, TimedDiscountType::BonusWordStarBoost},
      {Placement::ShuffleDiscountUpgrade, ResultType::Completed, true, TimedDiscountType::Shuffle},
      {Placement::RevealLetterDiscountUpgrade, ResultType::Completed, true, TimedDiscountType::RevealLetter},
      {Placement::RevealWordDiscountUpgrade, ResultType::Completed, true, TimedDiscountType::RevealWord},
      {Placement::RevealWordDiscountUpgrade, ResultType::Error, false, {}},
      {Placement::ShuffleDiscountUpgrade, ResultType::Skipped, false, {}},
      {Placement::ThemeUnlockSplashscreenPopup, ResultType::Completed, false, {}},
      {Placement::QuizTryAgain, ResultType::Completed, false, {}},
      {Placement::LevelUnlock, ResultType::Completed, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.placement) * 10 + static_cast<int>(c.result));
    StreamBed s;
    s.videos->Push(Result{c.placement, {}, {}, c.result});
    ASSERT_EQ(s.out.size(), c.extends ? 1u : 0u);
    if (!c.extends) continue;
    EXPECT_EQ(s.out[0].Source, RewardableSource::RewardedVideoExtension);
    EXPECT_EQ(KindOf(s.out[0].Discount), c.kind);
    EXPECT_EQ(s.out[0].Discount.Duration, 15);
  }
  // Asked directly, the function throws for a placement that has no kind. The stream has to sort
  // such placements out first: a completed LevelUnlock above gives nothing and throws nothing.
  EXPECT_THROW(RewardedExtensionDiscount(Placement::EndGame, nullptr), std::out_of_range);
}

// ---- texts ----

TEST(TimedDiscountTexts, EachKindHasItsTitleAndItsDescriptionWithItsValues) {
  engine::testing::TestBed bed;
  bed.Log();
  auto localization = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), bed.SharedClocks());
  // Only RevealLetter has entries. For it, {0} and {1} become 35 and 70 and {2} the minutes. The
  // other kinds miss: their title comes back as the key itself, their description as a built-in
  // text between asterisks with its own values already in place.
  localization->LoadFromString("en_US",
                               "Key,en_US,fr_FR,de_DE,it_IT\n"
                               "TimedDiscount_Popup_Title_BonusRevealLetter,Letters,Lettres,Buchstaben,Lettere\n"
                               "TimedDiscount_Popup_Desc_BonusRevealLetter,{0} for {1} / {2} min,a,b,c\n");
  TimedDiscountLocalizationService texts(localization, nullptr);
  struct Case {
    TimedDiscountType type;
    std::string title, description;
  };
  const Case cases[] = {
      {TimedDiscountType::RevealLetter, "Letters", "35 for 70 / 20 min"},
      {TimedDiscountType::BonusWordStarBoost, "TimedDiscount_Popup_Title_BonusStarBoost",
       "*3 bonus words = 1 star\n(instead of 5 for 1) for 20 minutes*"},
      {TimedDiscountType::Shuffle, "TimedDiscount_Popup_Title_BonusShuffle",
       "*Indice = 40 pièces\n(au lieu de 80) pendant 20 minutes.*"},
      {TimedDiscountType::AdFreeTripleStars, "TimedDiscount_Popup_Title_AdFreeTripleStars",
       "*Triple Stars Ad-free for 20 minutes.*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // 20 differs from the other values in these texts, so minutes put in the wrong place would
    // show.
    const auto [title, description] = texts.GetLocalizationText(c.type, 20);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(description, c.description);
  }
  // 7 and 0 lie just outside the range 1 to 6 on either side.
  EXPECT_THROW(texts.GetLocalizationText(static_cast<TimedDiscountType>(7), 20), std::out_of_range);
  EXPECT_THROW(texts.GetLocalizationText(static_cast<TimedDiscountType>(0), 20), std::out_of_range);
}

}  // namespace timed_discounts_test
}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
