// Stand-in: the registry of the factories it is given; the game's own factory of reward types 2 to 11 is not built, so only added factories answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "meta/rewards/rewardable_contracts.h"

namespace Lettora::Scripts::Runtime::Rewardables {

class RewardablesRegistryStandIn final : public ::Rewardables::IRewardablesController {
 public:
  using Interfaces = engine::di::Interfaces<::Rewardables::IRewardablesController>;

  void AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory> factory) override {
    factories.push_back(std::move(factory));
  }
  Common::Optional<::Rewardables::RewardablePtr> GetRewardable(int32_t type, std::string_view paramsJson) override {
    for (const auto& factory : factories) {
      auto reward = factory->Get(type, paramsJson);
      if (reward.HasValue()) return reward;
    }
    return {};
  }
  std::string GetRewardableName(const ::Rewardables::IRewardable& rewardable) override {
    for (const auto& factory : factories) {
      auto name = factory->GetRewardName(rewardable);
      if (name.HasValue()) return name.Value();
    }
    engine::core::Log::Warning("Cannot find the name of rewardable " + std::to_string(rewardable.GetRewardType()) + " !");
    return "*REWARD NAME*";
  }

 private:
  std::vector<std::shared_ptr<::Rewardables::IRewardableFactory>> factories;
};

}  // namespace Lettora::Scripts::Runtime::Rewardables
