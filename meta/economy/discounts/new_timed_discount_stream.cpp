/*
 * Merges up to five sources of granted discounts into one stream, tagging each discount with where
 * it came from. Sources that carry general rewards are first filtered down to timed discounts,
 * while finished rewarded ads are turned into discounts through a table of placements. The same
 * table decides which ads count and which configured duration applies.
 */
#include "meta/economy/discounts/new_timed_discount_stream.h"

#include <stdexcept>
#include <vector>

#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

using ::Rewardables::RewardableSource;
using Ads::RewardedAdSourceType;

namespace {

// Null for an empty pointer as well as for a reward of another kind, so one comparison with
// nullptr filters out both.
const TimedDiscount* AsTimedDiscount(const ::Rewardables::RewardablePtr& reward) {
  return reward ? dynamic_cast<const TimedDiscount*>(reward.get()) : nullptr;
}

struct ExtensionRow {
  RewardedAdSourceType placement;
  TimedDiscountType kind;
  const char* key;
};
// Ties each ad placement to the discount it grants and the config key of its length in minutes. A
// placement without a row is not an extension, so its ad results never reach the merged stream.
constexpr ExtensionRow kExtensions[] = {
    {RewardedAdSourceType::BonusWordStarBoostUpgrade, TimedDiscountType::BonusWordStarBoost,
     "timed_discount_bonus_word_star_boost_rewarded_extension"},
    {RewardedAdSourceType::ShuffleDiscountUpgrade, TimedDiscountType::Shuffle, "timed_discount_shuffle_rewarded_extension"},
    {RewardedAdSourceType::RevealLetterDiscountUpgrade, TimedDiscountType::RevealLetter,
     "timed_discount_reveal_letter_rewarded_extension"},
    {RewardedAdSourceType::RevealWordDiscountUpgrade, TimedDiscountType::RevealWord,
     "timed_discount_reveal_word_rewarded_extension"},
};

const ExtensionRow& ExtensionOf(RewardedAdSourceType placement) {
  for (const auto& row : kExtensions) {
    if (row.placement == placement) return row;
  }
  // Callers that cannot be sure of the placement ask IsRewardedExtension first, which answers
  // false instead of throwing.
  throw std::out_of_range("argument out of range: SourceInfo");
}

}  // namespace

bool IsRewardedExtension(RewardedAdSourceType placement) {
  for (const auto& row : kExtensions) {
    if (row.placement == placement) return true;
  }
  return false;
}

const char* RewardedExtensionKey(RewardedAdSourceType placement) { return ExtensionOf(placement).key; }

TimedDiscount RewardedExtensionDiscount(RewardedAdSourceType placement,
                                        const ::DefaultConfig::Runtime::IConfigValuesService* config) {
  const ExtensionRow& row = ExtensionOf(placement);
  // Falls back to 15 minutes when there is no config service or the key is absent; a configured 30
  // gives 30. The value is used as configured, with no bounds applied here.
  const int32_t minutes = config && config->HasIntValue(row.key) ? config->GetIntValue(row.key) : 15;
  return MakeTimedDiscount(row.kind, minutes);
}

engine::rx::Observable<NewTimedDiscount> NewTimedDiscountStream::Describe() {
  std::vector<engine::rx::Observable<NewTimedDiscount>> sources;
  // Each source may be null and is then left out, so the stream works with whichever features are
  // present.
  if (dailyWheel) {
    sources.push_back(dailyWheel->AsObservable() |
                      engine::rx::Where([](const ::Rewardables::RewardablePtr& r) { return AsTimedDiscount(r) != nullptr; }) |
                      engine::rx::Select([](const ::Rewardables::RewardablePtr& r) {
                        // The dereference relies on the Where above having dropped everything that
                        // is not a timed discount; the discount is copied into the event.
                        return NewTimedDiscount{RewardableSource::DailyReward, *AsTimedDiscount(r)};
                      }));
  }
  // These already arrive as NewTimedDiscount with their source set, so they pass through
  // unchanged.
  if (grants) sources.push_back(grants->AsObservable());
  if (rewardedResults) {
    // The selector holds its own copy of the pointer and so does not reach back through this
    // object when an ad finishes later.
    auto values = config;
    using Result = Common::Application::AdRewardedResult<RewardedAdSourceType>;
    sources.push_back(rewardedResults->AsObservable() | engine::rx::Where([](const Result& result) {
                        // The placement test must come before the Select, whose table lookup
                        // throws for an unlisted placement. An ad that was not completed grants
                        // nothing.
                        return IsRewardedExtension(result.SourceInfo) &&
                               result.ResultType == Common::Application::AdRewardedResultType::Completed;
                      }) |
                      engine::rx::Select([values](const Result& result) {
                        // The duration is looked up per ad result, not at subscription, so a
                        // config value changed in between is picked up.
                        return NewTimedDiscount{RewardableSource::RewardedVideoExtension,
                                                RewardedExtensionDiscount(result.SourceInfo, values.get())};
                      }));
  }
  if (dailyPuzzle) {
    using Gift = DailyPuzzle::DailyPuzzleEndGameReward;
    sources.push_back(dailyPuzzle->AsObservable() |
                      engine::rx::Where([](const Gift& gift) { return AsTimedDiscount(gift.Reward) != nullptr; }) |
                      engine::rx::Select([](const Gift& gift) {
                        return NewTimedDiscount{RewardableSource::DailyPuzzle, *AsTimedDiscount(gift.Reward)};
                      }));
  }
  if (purchases) {
    using Bought = Shop::TimedDiscountPurchased;
    sources.push_back(purchases->AsObservable() |
                      engine::rx::Where([](const Bought& bought) { return AsTimedDiscount(bought.timedDiscount) != nullptr; }) |
                      engine::rx::Select([](const Bought& bought) {
                        return NewTimedDiscount{RewardableSource::Purchase, *AsTimedDiscount(bought.timedDiscount)};
                      }));
  }
  // Discounts are passed on as they arrive from any source; nothing here combines or drops two
  // grants of the same kind.
  return engine::rx::Merge(std::move(sources));
}

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
