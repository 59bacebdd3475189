/*
 * Maps currencies and timed discounts to the animation kind that shows them, by plain switches
 * without state. Each switch lists the values it supports and sends the rest to OutOfRange, so a
 * new enum value throws until it gets a case here.
 */
#include <stdexcept>
#include <string>

#include "meta/rewards/animation/animation_reward_kinds.h"

namespace Lettora::Scripts::Runtime::Animations {

using Currencies::CurrencyType;
using Entities::AnimationType;

namespace {

// Being noreturn, it lets the default cases end without a return value. OutOfRange("type", 99)
// gives a text ending in "(Parameter 'type') Actual value was 99."
[[noreturn]] void OutOfRange(const std::string& parameter, int value) {
  throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + parameter +
                          "') Actual value was " + std::to_string(value) + ".");
}

}  // namespace

AnimationType AnimationRewardKinds::GiftFromCurrency(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coins: return AnimationType::GiftCoins;
    case CurrencyType::BonusRevealWord: return AnimationType::GiftReveal;
    case CurrencyType::BonusHint: return AnimationType::GiftHint;
    case CurrencyType::BonusShuffle: return AnimationType::GiftShuffle;
    case CurrencyType::TripleStars: return AnimationType::GiftTripleStars;
    default: OutOfRange("type", static_cast<int>(type));
  }
}

// TripleStars has a gift kind only, so it throws here although GiftFromCurrency accepts it.
AnimationType AnimationRewardKinds::NoGiftFromCurrency(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coins: return AnimationType::Coins;
    case CurrencyType::BonusRevealWord: return AnimationType::Reveal;
    case CurrencyType::BonusHint: return AnimationType::Hint;
    case CurrencyType::BonusShuffle: return AnimationType::Shuffle;
    default: OutOfRange("type", static_cast<int>(type));
  }
}

// The letter discount shares the hint's gift and the word discount the reveal's, so two of these
// kinds cannot be traced back to a discount.
AnimationType AnimationRewardKinds::GiftFromTimedDiscount(TimedDiscountType type) {
  switch (type) {
    case TimedDiscountType::BonusWordStarBoost: return AnimationType::GiftBonusWord;
    case TimedDiscountType::RevealLetter: return AnimationType::GiftHint;
    case TimedDiscountType::RevealWord: return AnimationType::GiftReveal;
    case TimedDiscountType::Shuffle: return AnimationType::GiftShuffle;
    default: OutOfRange("type", static_cast<int>(type));
  }
}

}  // namespace Lettora::Scripts::Runtime::Animations
