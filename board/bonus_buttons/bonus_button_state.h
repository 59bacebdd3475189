#pragma once
/// What a bonus button under the grid shows: the count badge of an owned hint
/// item or, with none owned, its coin price; which timeline a count change
/// plays; the discount badge's countdown text; and the shared state telling
/// whether the bonus buttons are being shown or hidden.
///
/// Display rule: a count above 0 (or a forced badge) shows the badge and hides
/// the price; otherwise the price shows. Both by scale, so layout never moves.

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "engine/rx/reactive_property.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The timeline a count change asks for.
enum class BonusCountTimeline : int32_t { None = 0, Update = 1, Appear = 2, Disappear = 3 };

/// The count and price part of a bonus button, apart from its scene objects.
class BonusButtonCount {
 public:
  /// Full reset: both counts `redValue`, the badge forced or not, the price text `coinAmount`.
  void Init(int32_t coinAmount, int32_t redValue, bool forceBubble);
  /// The rewarded-ad look: no count, the price "+amount", the badge hidden.
  void InitAsAdsButton(int32_t coinAmount);
  /// A new count; the timeline to play now (Disappear), or None when applied at once or left to the caller's animation.
  BonusCountTimeline SetBonusAmount(int32_t value, bool animate, bool activeAndEnabled);
  /// Applies the pending count.
  void UpdateBonus();
  /// The timeline the caller's animation plays on arrival; equal counts apply at once (None).
  BonusCountTimeline PlayUpdateTimeline();

  /// The price text only.
  void SetCoinAmount(int32_t value) { priceText = std::to_string(value); }
  /// The discount badge: on or off, and the price it shows.
  void SetDiscount(bool discount, int32_t value) {
    discounted = discount;
    SetCoinAmount(value);
  }
  bool Discounted() const { return discounted; }

  bool BadgeShown() const { return badgeShown; }
  bool PriceShown() const { return !badgeShown; }
  const std::string& CountText() const { return countText; }
  const std::string& PriceText() const { return priceText; }
  int32_t Pending() const { return newRedBubbleValue; }
  int32_t Shown() const { return oldRedBubbleValue; }

 private:
  void ApplyDisplayRule();

  int32_t newRedBubbleValue = 0;
  int32_t oldRedBubbleValue = 0;
  bool forceRedBubble = false;
  bool badgeShown = false;
  bool discounted = false;
  std::string countText;
  std::string priceText;
};

/// "mm:ss" of what is left; "+99:ss" from 100 minutes on; "00:00" once over.
std::string DiscountCountdownText(engine::core::TimeSpan remaining);

/// The in-game button's count is never left to an animation.
bool IsAnimateInGame(Currencies::CurrencyUpdateReason reason);
/// The purchase-success popup animates a purchased count.
bool IsAnimationPurchase(Currencies::CurrencyUpdateReason reason);
/// The reasons whose reward the reward animation shows (it updates the badge on arrival).
bool IsAnimateAnimation(Currencies::CurrencyUpdateReason reason);

enum class InGameBonusButtonsTimelineState : int32_t { None = 0, Showing = 1, Hiding = 2 };
enum class InGameBonusButtonsTimelineReasons : int32_t {
  None = 0,
  EnteringGame = 1,
  CompletingLevelGame = 2,
  LeavingGameMenu = 3,
  ShowingPopup = 4,
  HidingPopup = 5,
};
struct InGameBonusDisplayState {
  InGameBonusButtonsTimelineState State = InGameBonusButtonsTimelineState::None;
  InGameBonusButtonsTimelineReasons Reason = InGameBonusButtonsTimelineReasons::None;
  bool operator==(const InGameBonusDisplayState&) const = default;
};

/// Whether the bonus buttons are being shown or hidden, and why.
class InGameBonusDisplayHelper final {
 public:
  const engine::rx::IReadOnlyReactiveProperty<InGameBonusDisplayState>& CurrentState() const { return state; }
  /// Stores the pair and notifies, also when it equals the current one.
  void Inform(InGameBonusButtonsTimelineState value, InGameBonusButtonsTimelineReasons reason) {
    state.SetValueAndForceNotify({value, reason});
  }

 private:
  engine::rx::ReactiveProperty<InGameBonusDisplayState> state{InGameBonusDisplayState{}};
};

}  // namespace Lettora::Scripts::Runtime::Proto
