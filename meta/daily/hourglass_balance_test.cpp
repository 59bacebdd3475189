/*
 * Checks how HourglassValueController spends, adds and reports hourglasses, with the infinite
 * hourglass and with the timed mode off. One Purse is passed as both of the controller's first two
 * arguments, so a test sets the balance in values and then reads the requests the controller made
 * from asked.
 */
#include "meta/daily/hourglass_balance.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/core/log.h"
#include "meta/daily/daily_test_kit.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {
namespace hourglass_balance_test {

using test_kit::Purse;

class TimedOn final : public IUsingTimedDailyPuzzle {
 public:
  bool IsUsingTimedDailyPuzzle() const override { return on; }
  bool on = true;
};

TEST(HourglassBalanceTest, SpendingTakesOneOnlyFromABalanceAndNeverWithTheInfiniteHourglass) {
  struct Case {
    int32_t balance;
    bool infinite;
    bool spent;
    int32_t left;
    bool available;
  };
  // Owning the infinite hourglass does not change the balance or make an empty one count: with 3
  // the spend is refused and 3 stay, and with 0 availability is still false.
  for (const Case& c : {Case{1, false, true, 0, true}, Case{0, false, false, 0, false}, Case{3, true, false, 3, true},
                        Case{0, true, false, 0, false}}) {
    const auto purse = std::make_shared<Purse>();
    purse->values[Currencies::CurrencyType::Hourglass].SetValue(c.balance);
    HourglassValueController hourglasses(purse, purse, std::make_shared<TimedOn>());
    if (c.infinite) hourglasses.SetInfiniteHourglassActive();
    // Read before the spend, because in the first row the spend takes the balance from 1 to 0.
    EXPECT_EQ(hourglasses.IsHourGlassCurrentlyAvailable(), c.available);
    EXPECT_EQ(hourglasses.TrySpend1Hourglass(), c.spent);
    EXPECT_EQ(hourglasses.HourglassCurrentValue(), c.left);
    EXPECT_EQ(hourglasses.IsInfiniteHourglassCurrentlyAvailable(), c.infinite);
    EXPECT_EQ(purse->asked.size(), c.spent ? 1u : 0u);
    if (c.spent) {
      EXPECT_EQ(purse->asked[0].reason, Currencies::CurrencyUpdateReason::SpendForDailyPuzzle);
    }
  }
}

TEST(HourglassBalanceTest, WithTheSwitchOffEachOperationAnswersAfterItsErrorLine) {
  engine::core::ScopedLogCapture log;
  const auto purse = std::make_shared<Purse>();
  purse->values[Currencies::CurrencyType::Hourglass].SetValue(2);
  const auto timed = std::make_shared<TimedOn>();
  timed->on = false;
  HourglassValueController hourglasses(purse, purse, timed);
  hourglasses.Add1Hourglass(Currencies::CurrencyUpdateReason::RewardedVideo);
  EXPECT_EQ(hourglasses.HourglassCurrentValue(), 3);
  int lines = 0;
  for (const auto& entry : log->Entries()) {
    // The whole message is compared, including its trailing space.
    lines += entry.message == "Calling function About Hourglass When Hourglass Feature is unactivated ";
  }
  // Two calls account for the lines: Add1Hourglass and the HourglassCurrentValue read above.
  // Another controller call before the loop could change the count.
  EXPECT_EQ(lines, 2);
  // The shipped values have no such key: the mode is off.
  EXPECT_FALSE(UsingTimedDailyPuzzleController(std::make_shared<test_kit::PriceTable>()).IsUsingTimedDailyPuzzle());
}

}  // namespace hourglass_balance_test
}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
