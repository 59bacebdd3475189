#pragma once
/// The daily wheel's composition: its model, its popup with its view
/// "Popup/DailyReward", its popup requests and its rewarded-ad rule.

#include "engine/di/installer.h"

namespace Lettora::Scripts::Runtime::DailyReward {

class GameDailyRewardInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
