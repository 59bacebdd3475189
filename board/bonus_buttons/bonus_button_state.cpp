/*
 * Holds a button's count in two values, the pending one and the one on display, so that an
 * animation can run between a change and its appearance. SetBonusAmount stores the pending count
 * and either applies it or leaves it; PlayUpdateTimeline names the timeline for the gap, and
 * UpdateBonus closes it. The reason predicates decide which copies wait for an animation.
 */
#include "board/bonus_buttons/bonus_button_state.h"

#include <cmath>
#include <cstdio>

namespace Lettora::Scripts::Runtime::Proto {

using Currencies::CurrencyUpdateReason;

// Looks at the displayed count, not the pending one, so the badge and its number change together.
void BonusButtonCount::ApplyDisplayRule() { badgeShown = oldRedBubbleValue > 0 || forceRedBubble; }

// Drops any pending change by making both counts equal. The discount flag is not touched, so it
// survives a load.
void BonusButtonCount::Init(int32_t coinAmount, int32_t redValue, bool forceBubble) {
  newRedBubbleValue = oldRedBubbleValue = redValue;
  forceRedBubble = forceBubble;
  countText = std::to_string(redValue);
  priceText = std::to_string(coinAmount);
  ApplyDisplayRule();
}

void BonusButtonCount::InitAsAdsButton(int32_t coinAmount) {
  newRedBubbleValue = oldRedBubbleValue = 0;
  forceRedBubble = false;
  countText.clear();
  priceText = "+" + std::to_string(coinAmount);
  badgeShown = false;
}

// Compares with the pending count, so repeating an amount does nothing even while the display
// lags. A fall to 0 is decided before `animate` is looked at: from 2 to 0, an active button
// returns Disappear and still shows 2, an inactive one shows the price at once.
BonusCountTimeline BonusButtonCount::SetBonusAmount(int32_t value, bool animate, bool activeAndEnabled) {
  if (value == newRedBubbleValue) return BonusCountTimeline::None;
  newRedBubbleValue = value;
  if (value == 0 && !forceRedBubble && oldRedBubbleValue >= 1) {
    if (activeAndEnabled) return BonusCountTimeline::Disappear;  // its signal applies the count
    UpdateBonus();
    return BonusCountTimeline::None;
  }
  if (!animate) UpdateBonus();
  return BonusCountTimeline::None;
}

void BonusButtonCount::UpdateBonus() {
  countText = std::to_string(newRedBubbleValue);
  oldRedBubbleValue = newRedBubbleValue;
  ApplyDisplayRule();
}

// Update is for a badge visible before and after, which a forced badge always is. A returned
// timeline leaves the count pending until UpdateBonus runs.
BonusCountTimeline BonusButtonCount::PlayUpdateTimeline() {
  if (newRedBubbleValue < oldRedBubbleValue) {
    return newRedBubbleValue > 0 || forceRedBubble ? BonusCountTimeline::Update : BonusCountTimeline::Disappear;
  }
  if (newRedBubbleValue > oldRedBubbleValue) {
    return oldRedBubbleValue > 0 || forceRedBubble ? BonusCountTimeline::Update : BonusCountTimeline::Appear;
  }
  UpdateBonus();
  return BonusCountTimeline::None;
}

std::string DiscountCountdownText(engine::core::TimeSpan remaining) {
  const double total = remaining.TotalSeconds();
  if (total <= 0) return "00:00";
  // Rounds down, so 59.9 seconds reads "00:59" and the last part of a second reads "00:00".
  const auto whole = static_cast<int64_t>(std::floor(total));
  const int64_t minutes = whole / 60;
  const int64_t seconds = whole % 60;
  char buffer[48];
  // Only the minutes are capped; the seconds keep running, so 7507 seconds, or 125 minutes and 7
  // seconds, gives "+99:07".
  if (minutes >= 100) {
    std::snprintf(buffer, sizeof buffer, "+99:%02lld", static_cast<long long>(seconds));
  } else {
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", static_cast<long long>(minutes), static_cast<long long>(seconds));
  }
  return buffer;
}

bool IsAnimateInGame(CurrencyUpdateReason) { return false; }

bool IsAnimationPurchase(CurrencyUpdateReason reason) { return reason == CurrencyUpdateReason::EarnFromPurchase; }

// A reason not listed here falls to false, so its count is applied at once and does not wait for
// an animation.
bool IsAnimateAnimation(CurrencyUpdateReason reason) {
  switch (reason) {
    case CurrencyUpdateReason::EarnFromMission:
    case CurrencyUpdateReason::EarnFromDailyReward:
    case CurrencyUpdateReason::EarnFromEndGame:
    case CurrencyUpdateReason::EarnFromDailyPuzzleReward:
    case CurrencyUpdateReason::EarnFromQuiz:
    case CurrencyUpdateReason::EarnFromPremiumDailyReward:
    case CurrencyUpdateReason::DebugPanelAnimation:
      return true;
    default:
      return false;
  }
}

}  // namespace Lettora::Scripts::Runtime::Proto
