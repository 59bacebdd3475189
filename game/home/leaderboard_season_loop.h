#pragma once
/// The season loop of the home screen's leaderboard button: asks the facade
/// for the individual season until an answer has a current period (the
/// button then runs its countdown) or is an error. A next period is waited
/// for in game time before asking again. An answer with neither a current
/// nor a next period is asked again after one second of real time: the
/// facade may answer from its memory cache within the frame, and asking again
/// at once would hold the frame loop for good.
///
/// | answer                  | then                                         |
/// |-------------------------|----------------------------------------------|
/// | error                   | returned                                     |
/// | current period          | `onAnswer`, returned                         |
/// | next period in t        | `onAnswer`, wait t of game time, ask again   |
/// | neither                 | `onAnswer`, wait 1 s of real time, ask again |

#include <functional>

#include "engine/core/time_kind.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "services/facade/season_contracts.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

using SeasonAnswer = ClientBundle::BundleResult<ClientBundle::GetCurrentSeasonInfoResult,
                                                ClientBundle::GetCurrentSeasonInfoError>;

/// The real-time pause between two answers with neither a current nor a next period.
inline constexpr engine::core::Seconds kSeasonWithoutPeriodRetryDelay{1.0};

/// Ends with the first error or the first answer with a current period; `onAnswer` runs for every ok answer.
engine::tasks::Task<SeasonAnswer> AskSeasonUntilCurrentPeriodAsync(ClientBundle::IClientBundleConfigurationService& seasons,
                                                                   std::function<void()> onAnswer,
                                                                   engine::tasks::CancellationToken token);

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
