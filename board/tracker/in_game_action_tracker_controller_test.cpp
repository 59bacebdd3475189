/*
 * Drives a real tracker through hand-pushed streams and the test bed's preferences. Each test
 * makes a tracker, pushes updates or signals, and compares the five totals in one fixed order.
 * Together they cover the start values, which reason moves which total, and that a total is saved
 * before listeners hear of it and is read back after a restart.
 */
#include "board/tracker/in_game_action_tracker_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/io/memory_preferences.h"
#include "engine/testing/test_bed.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdate;
using Currencies::CurrencyUpdateReason;
using Loading = InGameTrackUpdateType;
template <class I, class T>
using Push = ::Transitions::testkit::PushStream<I, T>;

// The bed is declared first and the tracker last, so members are destroyed with the tracker going
// before the streams and preferences it uses.
struct TrackerBed {
  engine::testing::TestBed bed;
  std::shared_ptr<Push<Currencies::ICurrencyUpdateStream, CurrencyUpdate>> currencies =
      std::make_shared<Push<Currencies::ICurrencyUpdateStream, CurrencyUpdate>>();
  std::shared_ptr<Push<Common::IObservable<SingleBonusWordFoundSignal>, SingleBonusWordFoundSignal>> bonusWords =
      std::make_shared<Push<Common::IObservable<SingleBonusWordFoundSignal>, SingleBonusWordFoundSignal>>();
  std::shared_ptr<Push<Common::IObservable<BonusWordBarCompletedSignal>, BonusWordBarCompletedSignal>> bars =
      std::make_shared<Push<Common::IObservable<BonusWordBarCompletedSignal>, BonusWordBarCompletedSignal>>();
  std::unique_ptr<InGameActionTrackerController> tracker;

  // May be called again to stand for a new session on the same preferences and streams. The old
  // tracker is disposed first; were it still subscribed, one push would be counted twice.
  void Make() {
    if (tracker) tracker->Dispose();
    tracker = std::make_unique<InGameActionTrackerController>(bed.Preferences(), currencies, bonusWords, bars);
    tracker->Initialize();
  }
  ~TrackerBed() {
    if (tracker) tracker->Dispose();
  }
  // Copies each signal down to its common base so that five types fit in one vector. The order is
  // shuffle, reveal word, reveal letter, bonus words, bars, and the tests below index by it.
  std::vector<InGameTrackSignal> All() const {
    return {tracker->HintShuffleTotalUsage().Value(), tracker->HintShowAvailableTotalUsage().Value(),
            tracker->HintShowStartTotalUsage().Value(), tracker->TotalBonusWordFound().Value(),
            tracker->TotalBonusWordBarCompleted().Value()};
  }
};

TEST(InGameActionTracker, AFirstStartCreatesTheFourKeysAndReportsZerosAsLoading) {
  TrackerBed t;
  t.Make();
  EXPECT_EQ(t.All(), std::vector<InGameTrackSignal>(5, InGameTrackSignal{0, Loading::Loading}));
  // Looks at the saved values instead of the tracker's properties, which would show 0 even if no
  // key had been written.
  const auto saved = t.bed.Preferences()->SavedValues();
  for (const auto& key : {InGameActionTrackerController::hintShuffleKey, InGameActionTrackerController::hintShowAvailableWordKey,
                          InGameActionTrackerController::hintShowStartKey, InGameActionTrackerController::bonusWordFoundKey}) {
    EXPECT_TRUE(saved.count(key)) << key;
  }
  // The bar total is reported as 0 without its key being created at the start.
  EXPECT_FALSE(saved.count(InGameActionTrackerController::bonusWordBarCompletedKey));
}

TEST(InGameActionTracker, EachHintSpendingReasonCountsOnceWhateverTheCurrencyAndOtherReasonsNothing) {
  struct Case {
    CurrencyType type;
    CurrencyUpdateReason reason;
    std::vector<int32_t> totals;  // shuffle, reveal word, reveal letter
  };
  // Each hint appears with its plain and its discounted reason. Revealing a word is paid once in
  // coins and once in its own currency with the same result, and the last two rows are earnings,
  // one of them in the shuffle currency, that must move nothing.
  const Case cases[] = {
      {CurrencyType::Coins, CurrencyUpdateReason::SpendForBonusRevealWord, {0, 1, 0}},
      {CurrencyType::Coins, CurrencyUpdateReason::SpendForBonusRevealWordDiscounted, {0, 1, 0}},
      {CurrencyType::BonusRevealWord, CurrencyUpdateReason::SpendForBonusRevealWord, {0, 1, 0}},
      {CurrencyType::BonusHint, CurrencyUpdateReason::SpendForBonusRevealFirstLetter, {0, 0, 1}},
      {CurrencyType::Coins, CurrencyUpdateReason::SpendForBonusRevealFirstLetterDiscounted, {0, 0, 1}},
      {CurrencyType::BonusShuffle, CurrencyUpdateReason::SpendForBonusShuffle, {1, 0, 0}},
      {CurrencyType::Coins, CurrencyUpdateReason::SpendForBonusShuffleDiscounted, {1, 0, 0}},
      {CurrencyType::BonusShuffle, CurrencyUpdateReason::EarnFromPurchase, {0, 0, 0}},
      {CurrencyType::Coins, CurrencyUpdateReason::EarnFromInGameAd, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reason));
    // A fresh bed for each case keeps one row's count from carrying into the next.
    TrackerBed t;
    t.Make();
    t.currencies->Push(CurrencyUpdate{c.reason, c.type, -1, 0});
    const auto all = t.All();
    EXPECT_EQ((std::vector<int32_t>{all[0].Count, all[1].Count, all[2].Count}), c.totals);
    EXPECT_EQ(all[3].Count + all[4].Count, 0);
    // Rows that expect no count are left out, as no total has changed there.
    if (c.totals != std::vector<int32_t>{0, 0, 0}) {
      // Picks the one total that moved: {0, 1, 0} gives index 1 and {0, 0, 1} gives index 2.
      const auto& changed = all[c.totals[0] ? 0 : c.totals[1] ? 1 : 2];
      EXPECT_EQ(changed.UpdateType, Loading::InGameUpdate);
    }
  }
}

TEST(InGameActionTracker, EveryIncrementIsSavedBeforeItNotifiesAndARestartRestoresTheTotals) {
  TrackerBed t;
  t.Make();
  // Filled from inside the notification, so each entry is what was already saved at that moment.
  // Notifying before saving would give {0, 1} here instead of {1, 2}.
  std::vector<int32_t> savedWhenHeard;
  auto listening = t.tracker->TotalBonusWordFound().AsObservable().Subscribe([&](const TotalBonusWordFoundSignal& s) {
    // A Loading value is not an increment and is left out, should subscribing deliver the current
    // one.
    if (s.UpdateType == Loading::InGameUpdate) {
      const auto saved = t.bed.Preferences()->SavedValues();
      savedWhenHeard.push_back(std::get<int32_t>(saved.at(InGameActionTrackerController::bonusWordFoundKey)));
    }
  });
  t.bonusWords->Push({"ACT"});
  t.bonusWords->Push({"GOD"});
  t.bars->Push({});
  t.currencies->Push(CurrencyUpdate{CurrencyUpdateReason::SpendForBonusShuffle, CurrencyType::Coins, -80, 0});
  // The subscription belongs to the current tracker's property, which the second Make destroys, so
  // it ends first.
  listening.Dispose();
  EXPECT_EQ(savedWhenHeard, (std::vector<int32_t>{1, 2}));

  t.bed.Preferences()->SimulateRestart();
  t.Make();
  // One shuffle, two words and one bar come back from the preferences, marked Loading again
  // because the new tracker has only read them.
  EXPECT_EQ(t.All(), (std::vector<InGameTrackSignal>{{1, Loading::Loading},
                                                     {0, Loading::Loading},
                                                     {0, Loading::Loading},
                                                     {2, Loading::Loading},
                                                     {1, Loading::Loading}}));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Proto
