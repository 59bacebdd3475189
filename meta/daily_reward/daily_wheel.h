#pragma once
/// The daily wheel's eight sectors: which configured reward sits on which
/// sector, the amounts written on the wheel, the sector a drawn reward lands
/// on, the spin that brings it under the pointer, and the reward animation of
/// each reward. The premium wheel turns the same wheel.
///
/// The wheel rests at -(45 i + 22.5) degrees with sector i under the pointer;
/// a spin adds five full turns on the way there from wherever it stands.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/clocks.h"
#include "engine/core/date_time.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/text.h"
#include "engine/scene/transform.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "meta/daily_reward/daily_reward_model.h"
#include "meta/rewards/animation_type.h"
#include "platform/localisation/localization_manager.h"
#include "shared/currencies/currency_type.h"

namespace Lettora::Scripts::Runtime::DailyReward {

enum class WheelCamembertRewardIndex : int32_t {
  Box = 0,
  Coins0 = 1,
  Hint = 2,
  Coins1 = 3,
  RevealWord = 4,
  Coins2 = 5,
  Shuffle = 6,
  Coins3 = 7,
};

/// The wheel's parts in the popup's scene.
class WheelExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Transform> wheelRoot;
  engine::scene::Ref<engine::scene::Transform> turningCircle;
  engine::scene::Ref<engine::scene::Transform> center;
  engine::scene::Ref<engine::scene::Transform> flash;
  engine::scene::Ref<engine::scene::Text> textWheelCoins1;
  engine::scene::Ref<engine::scene::Text> textWheelCoins2;
  engine::scene::Ref<engine::scene::Text> textWheelCoins3;
  engine::scene::Ref<engine::scene::Text> textWheelCoins4;
  engine::scene::Ref<engine::scene::Text> textWheelShuffle;
  engine::scene::Ref<engine::scene::Text> textWheelRevealWord;
  engine::scene::Ref<engine::scene::Text> textWheelHint;
};

/// The amount of each sector but Box, from the configured rows in order.
using WheelSectorTable = std::map<WheelCamembertRewardIndex, int32_t>;

/// Throws std::out_of_range for a fifth coin row or a currency with no sector.
WheelSectorTable BuildSectorTable(const std::vector<RewardAndWeight>& rows);
/// Writes each sector's amount in its text; Box has none.
void WriteSectorAmounts(const WheelSectorTable& table, WheelExposer& wheel, ::Localization::ILocalizationManager& localization);
/// Throws std::out_of_range when a coin amount is looked up without the first three coin sectors.
WheelCamembertRewardIndex SectorOf(const ::Rewardables::IRewardable& reward, const WheelSectorTable& table);

/// The countdown texts count down to a local time; the wheels keep their times in UTC.
engine::core::DateTime CountdownEnd(const engine::core::Clocks& clocks, const engine::core::DateTime& utc);

struct DailyRewardWheelUtils {
  static constexpr float WheelFirstPosition = -22.5f;
  static constexpr float WheelCamembertRotation = -45.0f;
  static constexpr int WheelTurnsBeforeStops = -5;
  static constexpr double WheelTimeAnimations = 3;
  static constexpr double WheelCenterPunchDuration = 0.5;
  static constexpr int WheelCenterPunchVibrato = 1;
  static constexpr float WheelCenterElasticity = 0;
  static constexpr engine::core::Vector3 WheelCenterPunchScale{-0.5f, -0.5f, -0.5f};
  static constexpr engine::core::Vector3 WheelFlashPunchRotate{0, 0, 35};

  /// Degrees to add to a wheel standing at `z0` so that `sector` ends under the pointer.
  static float SpinAmount(int sector, float z0) {
    return static_cast<float>(sector) * WheelCamembertRotation + WheelFirstPosition + WheelTurnsBeforeStops * 360.0f - z0;
  }
  /// Ends when the wheel stops on `sector`; a cancelled token jumps every
  /// tween to its end and ends the wait as cancelled.
  static engine::tasks::Task<> SpinWheel(engine::tween::TweenManager& tweens, WheelExposer& wheel, int sector,
                                         engine::tasks::CancellationToken token);
  /// Throws std::out_of_range for Stars and Safe to PrestigePoints.
  static Animations::Entities::AnimationType GetCurrencyAnimationType(Currencies::CurrencyType type);
  /// Timed discounts 1 to 4; throws std::out_of_range for the others.
  static Animations::Entities::AnimationType GetTimedDiscountAnimationType(int32_t type);
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
