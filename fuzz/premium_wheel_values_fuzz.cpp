// The premium wheel's table ("premium_daily_bonus_values"): its reader, over a registry
// that builds any reward whose config is JSON. Only std::invalid_argument may come out; an
// accepted table keeps one entry per "confs" element, no weight below 0, and no more rewards
// in an entry than it listed.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "meta/daily_reward/daily_reward_model.h"

namespace {

class AnyReward final : public ::Rewardables::IRewardable {
 public:
  explicit AnyReward(int32_t type) : type(type) {}
  int32_t GetRewardType() const override { return type; }

 private:
  int32_t type;
};

class AnyRegistry final : public ::Rewardables::IRewardablesController {
 public:
  void AddFactory(std::shared_ptr<::Rewardables::IRewardableFactory>) override {}
  Common::Optional<::Rewardables::RewardablePtr> GetRewardable(int32_t type, std::string_view params) override {
    // Odd types are refused, so entries that end empty are exercised too.
    if (type % 2 != 0 || !nlohmann::json::accept(params)) return {};
    return Common::Optionals::Of<::Rewardables::RewardablePtr>(std::make_shared<AnyReward>(type));
  }
  std::string GetRewardableName(const ::Rewardables::IRewardable&) override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  AnyRegistry registry;
  std::vector<Lettora::Scripts::Runtime::DailyReward::RewardsAndWeight> entries;
  try {
    entries = Lettora::Scripts::Runtime::DailyReward::ReadPremiumDailyRewardValues(text, registry);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const nlohmann::json json = nlohmann::json::parse(text);
  const auto& confs = json.at("confs");
  if (entries.size() != confs.size()) velmora::fuzz::Broken("an entry of the table was lost or added");
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Weight < 0) velmora::fuzz::Broken("a weight below 0 was accepted");
    const auto rewards = confs[i].find("rws");
    const size_t listed = rewards == confs[i].end() || rewards->is_null() ? 0 : rewards->size();
    if (entries[i].Rewards.size() > listed) velmora::fuzz::Broken("an entry holds more rewards than it listed");
  }
  return 0;
}
