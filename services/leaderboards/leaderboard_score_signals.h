#pragma once
/// The outcome of posting the stars of one end-of-level credit: one signal
/// per credit, telling which credit it answers and whether the score went in.

#include <cstdint>

#include "foundations/optional/optional.h"
#include "foundations/result/result.h"
#include "foundations/streams/observable_contract.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

enum class LeaderboardScoreIncreaseReason : int32_t {
  Unknown = 0,
  EndGameStars = 1,
  EndGameStarsRewardedAd = 2,
  EndGameStarsAdFreeStarMultiplier = 3,
};

/// NotEligible is never produced: a player who is not eligible gets UnwrapFailed.
enum class LeaderaboardScoreIncreasedError : int32_t { Timeout = 0, NotEligible = 1, UnwrapFailed = 2 };

struct LeaderboardScoreIncreasedResult {
  /// Absent when the rank was not read in time.
  Common::Optional<int32_t> NewRank;
  bool operator==(const LeaderboardScoreIncreasedResult&) const = default;
};

struct LeaderboardScoreIncreased {
  LeaderboardScoreIncreaseReason Reason = LeaderboardScoreIncreaseReason::Unknown;
  Currencies::CurrencyUpdate IncreaseAmount;
  Brovik::Common::Result<LeaderboardScoreIncreasedResult, LeaderaboardScoreIncreasedError> Result;
};

class ILeaderboardScoreIncreasedStream : public virtual Common::IObservable<LeaderboardScoreIncreased> {};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
