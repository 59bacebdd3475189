#pragma once
/// The premium wheel's bindings: its status, configuration, popup on
/// "Popup/PremiumDailyReward", draw, and the requests that open and close it.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::DailyReward {

class GamePremiumDailyRewardInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
