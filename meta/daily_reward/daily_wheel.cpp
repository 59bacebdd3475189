/*
 * Links the daily wheel's rewards to its sectors, amounts on show and spin animation.
 * BuildSectorTable turns the configured rows into a table from sector to amount;
 * WriteSectorAmounts prints that table on the wheel, and SectorOf uses the same table to find
 * where a drawn reward lies. SpinWheel then turns the circle to that sector. The table given to
 * SectorOf must come from the rows the reward was drawn from, since coin sectors are told apart by
 * amount alone.
 */
#include "meta/daily_reward/daily_wheel.h"

#include <stdexcept>
#include <vector>

#include "engine/tasks/when_all.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_await.h"
#include "meta/economy/currencies/currency_rewardable.h"

namespace Lettora::Scripts::Runtime::DailyReward {

using Currencies::CurrencyType;
using Animations::Entities::AnimationType;
using Sector = WheelCamembertRewardIndex;

namespace {
// Returns null for a reward that is not a currency. The pointer is borrowed from the reward and
// lives no longer than it.
const Currencies::Currency* AsCurrency(const ::Rewardables::IRewardable& reward) {
  if (reward.GetRewardType() != static_cast<int32_t>(::Rewardables::RewardableType::Currency)) return nullptr;
  return dynamic_cast<const Currencies::Currency*>(&reward);
}
}  // namespace

// Coin rows take Coins0 to Coins3 in the order they come, so reordering the rows moves the
// amounts. For the other currencies a later row overwrites an earlier one. Rows with no reward or
// another kind of reward are skipped, and the weights play no part.
WheelSectorTable BuildSectorTable(const std::vector<RewardAndWeight>& rows) {
  WheelSectorTable table;
  int coins = 0;
  for (const auto& row : rows) {
    const Currencies::Currency* currency = row.Reward ? AsCurrency(*row.Reward) : nullptr;
    if (!currency) continue;
    switch (currency->GetCurrencyType()) {
      case CurrencyType::Coins: {
        static constexpr Sector kCoins[] = {Sector::Coins0, Sector::Coins1, Sector::Coins2, Sector::Coins3};
        // Checked before the array is indexed: a fifth coin row arrives with coins at 4 and
        // throws.
        if (coins >= 4) throw std::out_of_range("Coins" + std::to_string(coins) + ": the wheel has four coin sectors");
        table[kCoins[coins++]] = currency->Amount();
        break;
      }
      case CurrencyType::BonusRevealWord: table[Sector::RevealWord] = currency->Amount(); break;
      case CurrencyType::BonusHint: table[Sector::Hint] = currency->Amount(); break;
      case CurrencyType::BonusShuffle: table[Sector::Shuffle] = currency->Amount(); break;
      // Has no amount of its own on the wheel; SectorOf sends it to Box.
      case CurrencyType::TripleStars: break;
      default: throw std::out_of_range("type: the daily wheel has no sector for currency " + std::to_string(static_cast<int>(currency->GetCurrencyType())));
    }
  }
  return table;
}

// Coin labels are numbered the other way round from the sectors: Coins0 goes to textWheelCoins4,
// Coins3 to textWheelCoins1. Sectors absent from the table keep the text they had.
void WriteSectorAmounts(const WheelSectorTable& table, WheelExposer& wheel, ::Localization::ILocalizationManager& localization) {
  for (const auto& [sector, amount] : table) {
    engine::scene::Text* text = nullptr;
    switch (sector) {
      case Sector::Coins0: text = wheel.textWheelCoins4.Get(); break;
      case Sector::Coins1: text = wheel.textWheelCoins3.Get(); break;
      case Sector::Coins2: text = wheel.textWheelCoins2.Get(); break;
      case Sector::Coins3: text = wheel.textWheelCoins1.Get(); break;
      case Sector::Hint: text = wheel.textWheelHint.Get(); break;
      case Sector::RevealWord: text = wheel.textWheelRevealWord.Get(); break;
      case Sector::Shuffle: text = wheel.textWheelShuffle.Get(); break;
      case Sector::Box: break;
    }
    if (text) text->SetText(localization.GetNumberStringFormat(amount));
  }
}

// With coin rows of 10, 20, 50 and 100, a reward of 50 coins passes Coins0 and Coins1 and returns
// Coins2. If two of the first three hold the same amount, the earlier one wins.
WheelCamembertRewardIndex SectorOf(const ::Rewardables::IRewardable& reward, const WheelSectorTable& table) {
  const Currencies::Currency* currency = AsCurrency(reward);
  if (!currency) return Sector::Box;
  switch (currency->GetCurrencyType()) {
    case CurrencyType::Coins:
      for (const Sector sector : {Sector::Coins0, Sector::Coins1, Sector::Coins2}) {
        const auto found = table.find(sector);
        if (found == table.end()) throw std::out_of_range("the wheel has fewer than three coin sectors");
        if (found->second == currency->Amount()) return sector;
      }
      // Coins3 is not compared: it takes whatever coin amount the first three did not match.
      return Sector::Coins3;
    case CurrencyType::BonusRevealWord: return Sector::RevealWord;
    case CurrencyType::BonusHint: return Sector::Hint;
    case CurrencyType::BonusShuffle: return Sector::Shuffle;
    default: return Sector::Box;
  }
}

// Plays the centre's punch to its end, then the turn and the flash together. The circle must be
// set; the centre and the flash are optional and skipped when null.
engine::tasks::Task<> DailyRewardWheelUtils::SpinWheel(engine::tween::TweenManager& tweens, WheelExposer& wheel, int sector,
                                                       engine::tasks::CancellationToken token) {
  using engine::tween::TweenCancelBehaviour;
  engine::scene::Transform& circle = *wheel.turningCircle;
  // Worked out from the circle's present angle, because the turn below is relative and adds this
  // amount to it.
  const float amount = SpinAmount(sector, circle.RotationZ());
  if (engine::scene::Transform* center = wheel.center.Get()) {
    auto punch = engine::tween::PunchScale(tweens, *center, WheelCenterPunchScale, engine::core::Seconds(WheelCenterPunchDuration),
                                           WheelCenterPunchVibrato, WheelCenterElasticity)
                     .SetLink(std::weak_ptr<const void>(center->SharedObject()));
    co_await engine::tween::AwaitForComplete(punch, TweenCancelBehaviour::CompleteAndCancelAwait, token);
  }
  // With no centre nothing has been awaited yet, so without this check a spin cancelled beforehand
  // would still start turning.
  token.ThrowIfCancellationRequested();
  std::vector<engine::tasks::Task<>> together;
  auto turn = engine::tween::LocalRotate(tweens, circle, {0, 0, amount}, engine::core::Seconds(WheelTimeAnimations),
                                         engine::tween::RotateMode::Relative)
                  .SetLink(std::weak_ptr<const void>(circle.SharedObject()));
  together.push_back(engine::tween::AwaitForComplete(turn, TweenCancelBehaviour::CompleteAndCancelAwait, token));
  if (engine::scene::Transform* flash = wheel.flash.Get()) {
    // Lasts as long as the turn, so both end together.
    auto shake = engine::tween::PunchRotation(tweens, *flash, WheelFlashPunchRotate, engine::core::Seconds(WheelTimeAnimations), 10, 0.1f)
                     .SetLink(std::weak_ptr<const void>(flash->SharedObject()));
    together.push_back(engine::tween::AwaitForComplete(shake, TweenCancelBehaviour::CompleteAndCancelAwait, token));
  }
  co_await engine::tasks::WhenAll(std::move(together));
}

AnimationType DailyRewardWheelUtils::GetCurrencyAnimationType(CurrencyType type) {
  switch (type) {
    case CurrencyType::Coins: return AnimationType::Coins;
    case CurrencyType::BonusRevealWord: return AnimationType::Reveal;
    case CurrencyType::BonusHint: return AnimationType::Hint;
    case CurrencyType::BonusShuffle: return AnimationType::Shuffle;
    case CurrencyType::TripleStars: return AnimationType::GiftTripleStars;
    default: throw std::out_of_range("type: no reward animation for currency " + std::to_string(static_cast<int>(type)));
  }
}

// Accepts 1 to 4 only; any other number, 0 included, throws.
AnimationType DailyRewardWheelUtils::GetTimedDiscountAnimationType(int32_t type) {
  switch (type) {
    case 1: return AnimationType::GiftBonusWord;
    case 2: return AnimationType::GiftHint;
    case 3: return AnimationType::GiftReveal;
    case 4: return AnimationType::GiftShuffle;
    default: throw std::out_of_range("type: no reward animation for timed discount " + std::to_string(type));
  }
}

// Shifts a UTC time by the offset between the local and UTC clocks at the moment of the call. With
// local time two hours ahead, the offset is 7,200,000 ms, and 17:00 UTC becomes 19:00.
engine::core::DateTime CountdownEnd(const engine::core::Clocks& clocks, const engine::core::DateTime& utc) {
  const int64_t offsetTicks = (clocks.LocalNowMs() - clocks.UtcNowMs()) * engine::core::kTicksPerMillisecond;
  return engine::core::DateTime(utc.Ticks() + offsetTicks);
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
