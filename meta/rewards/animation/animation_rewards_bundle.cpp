/*
 * Turns reward data into what the avatar and bundle animations show, without touching the scene. A
 * picture count picks a fixed set of positions and one scale, and a reward list becomes at most
 * three bonus entries ordered for their slots, with coins left out. Reward kinds are read through
 * the reader given to BundleRewards, which is held by pointer and so must outlive it. Counts,
 * currencies and looks that have no entry raise exceptions instead of falling back to a default.
 */
#include "meta/rewards/animation/animation_rewards_bundle.h"

#include <algorithm>
#include <stdexcept>

namespace Lettora::Scripts::Runtime::Animations {

using Currencies::CurrencyType;
using engine::core::Vector3;

// Positions beyond the given ones stay at their value-initialised default in the six-element
// array, so count_ is what tells real positions from filler.
AnimationPositionTuple::AnimationPositionTuple(Vector3 a, Vector3 b) : items_{a, b}, count_(2) {}
AnimationPositionTuple::AnimationPositionTuple(Vector3 a, Vector3 b, Vector3 c, Vector3 d) : items_{a, b, c, d}, count_(4) {}
AnimationPositionTuple::AnimationPositionTuple(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 e, Vector3 f)
    : items_{a, b, c, d, e, f}, count_(6) {}

Vector3 AnimationPositionTuple::Item(int i) const {
  // Checked against count_ and not the array size: on a two-position tuple Item(2) throws although
  // the array has that element.
  if (i < 0 || i >= count_) throw std::out_of_range("Index was out of range: " + std::to_string(i));
  return items_[static_cast<size_t>(i)];
}

// Pictures fill two columns, x -1.2 and 0.8, left to right and then downwards: with 4 pictures,
// Item(2) is (-1.2, -3), the left one of the lower row. Six need three rows only 2 apart, so they
// are scaled to 0.75.
AvatarLayout AvatarLayoutFor(int count) {
  switch (count) {
    case 2: return {{{-1.2f, -1, 0}, {0.8f, -1, 0}}, {1, 1, 1}};
    case 4: return {{{-1.2f, 0, 0}, {0.8f, 0, 0}, {-1.2f, -3, 0}, {0.8f, -3, 0}}, {1, 1, 1}};
    case 6:
      return {{{-1.2f, 1, 0}, {0.8f, 1, 0}, {-1.2f, -1, 0}, {0.8f, -1, 0}, {-1.2f, -3, 0}, {0.8f, -3, 0}},
              {0.75f, 0.75f, 0.75f}};
    default: throw std::runtime_error("Avatar Part Number not configured " + std::to_string(count));
  }
}

// A reward the reader can't read as a currency is not a coin, so it stays in the bundle's list.
bool BundleRewards::RewardIsCoin(const ::Rewardables::IRewardable& reward) const {
  const auto currency = reader_->AsCurrency(reward);
  return currency.HasValue() && currency.Value().Type == CurrencyType::Coins;
}

bool BundleRewards::RewardIsBonus(const ::Rewardables::IRewardable& reward) const {
  const auto currency = reader_->AsCurrency(reward);
  if (!currency.HasValue()) return false;
  const CurrencyType type = currency.Value().Type;
  return type == CurrencyType::BonusRevealWord || type == CurrencyType::BonusHint || type == CurrencyType::BonusShuffle;
}

std::vector<ShownCurrency> BundleRewards::GetSortedRewardsNoCoins(const AnimationRewardConfig& config) const {
  std::vector<ShownCurrency> rewards;
  for (const auto& reward : config.Rewards) {
    // Null entries are dropped. A reward that is no currency still takes a place as type 0 with
    // amount 0, so it counts towards the limit of three.
    if (!reward || RewardIsCoin(*reward)) continue;
    const auto currency = reader_->AsCurrency(*reward);
    rewards.push_back(currency.HasValue() ? currency.Value() : ShownCurrency{CurrencyType{0}, 0});
  }
  if (rewards.size() > 3) throw std::runtime_error("We have more than 3 rewards in the bundle, that shouldn't happen");
  // None or one needs no order, so the list returns here, before the duplicate and bonus checks
  // below.
  if (rewards.size() < 2) return rewards;
  for (size_t i = 0; i < rewards.size(); ++i) {
    for (size_t j = i + 1; j < rewards.size(); ++j) {
      if (rewards[i].Type == rewards[j].Type) {
        throw std::runtime_error("We have two same currencies in the bundle, that shouldn't happen");
      }
    }
  }
  // Where each bonus stands among two slots, and among three.
  const bool three = rewards.size() == 3;
  // Only the relative order matters, so gaps do no harm: hint and shuffle alone rank 0 and 2 and
  // show as hint, shuffle. With all three, hint moves from first to last.
  auto rank = [three](CurrencyType type) {
    switch (type) {
      case CurrencyType::BonusHint: return three ? 2 : 0;
      case CurrencyType::BonusRevealWord: return three ? 0 : 1;
      case CurrencyType::BonusShuffle: return three ? 1 : 2;
      default: return -1;
    }
  };
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (rank(rewards[i].Type) < 0) {
      throw std::runtime_error("Currency " + std::to_string(i + 1) + " type is not a bonus " +
                               std::to_string(static_cast<int>(rewards[i].Type)));
    }
  }
  std::stable_sort(rewards.begin(), rewards.end(),
                   [&](const ShownCurrency& a, const ShownCurrency& b) { return rank(a.Type) < rank(b.Type); });
  return rewards;
}

std::string BundleRewards::GetAdressableForReward(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coins: throw std::runtime_error("Coins must be handled in another way");
    case CurrencyType::BonusRevealWord: return "rewards/magic_wand";
    case CurrencyType::BonusHint: return "rewards/hint";
    case CurrencyType::BonusShuffle: return "rewards/shuffle";
    default:
      // Values 5 to 10 raise std::runtime_error and the remaining ones std::out_of_range, which is
      // a std::logic_error, so a handler for one does not catch the other.
      if (static_cast<int>(type) >= 5 && static_cast<int>(type) <= 10) {
        throw std::runtime_error("Incorrect currency type " + std::to_string(static_cast<int>(type)));
      }
      throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type')");
  }
}

std::array<std::string, 2> BundleAddresses(AnimationRewardBundleType type) {
  static const char* const kLooks[] = {"stone", "bronze", "silver", "gold", "jade", "diamond"};
  const int look = static_cast<int>(type);
  if (type == AnimationRewardBundleType::None) {
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'Incorrect bundle type, set as 0')");
  }
  if (look < 1 || look > 6) throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'BundleType')");
  // Looks count from 1 while the array counts from 0: look 4 reads kLooks[3] and gives
  // bundles/gold_base and bundles/gold_lid.
  const std::string name = kLooks[look - 1];
  return {"bundles/" + name + "_base", "bundles/" + name + "_lid"};
}

}  // namespace Lettora::Scripts::Runtime::Animations
