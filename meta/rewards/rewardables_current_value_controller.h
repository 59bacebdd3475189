#pragma once
/// The themes the daily wheel granted, mirrored to "rewardables.json": read
/// at each end of loading, rewritten whole after each theme won. A file that
/// exists but cannot be read is kept as "rewardables.json.bak" with one log
/// line, and the list starts empty. Main thread only.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/rewards/rewardables.h"
#include "meta/rewards/rewardables_save_json.h"
#include "meta/rewards/wheel_reward_streams.h"
#include "platform/io/io_service.h"
#include "shared/saves/config_paths.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Rewardables {

class IRewardablesCurrentValueController {
 public:
  virtual ~IRewardablesCurrentValueController() = default;
  /// Every theme won from the wheel, in order of winning.
  virtual const engine::rx::IReadOnlyReactiveProperty<std::vector<Theme>>& Themes() const = 0;
};

class RewardablesCurrentValueController final : public Common::AbstractController,
                                                public IRewardablesCurrentValueController {
 public:
  static constexpr const char* kFileName = "rewardables.json";
  using Inject = engine::di::Deps<Loading::ILoadingCompletedStream, DailyReward::ISingleDailyRewardConsumedStream,
                                  Common::IO::IIoService, User::ConfigPaths>;
  using Interfaces = engine::di::Interfaces<IRewardablesCurrentValueController>;
  RewardablesCurrentValueController(std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted,
                                    std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyRewards,
                                    std::shared_ptr<Common::IO::IIoService> ioService,
                                    std::shared_ptr<User::ConfigPaths> paths);

  const engine::rx::IReadOnlyReactiveProperty<std::vector<Theme>>& Themes() const override { return themes; }

 protected:
  void InitializeController() override;

 private:
  RewardablesSaveJson Load();
  void LoadRewardables();
  void SaveRewardable(const ::Rewardables::IRewardable& reward);

  std::shared_ptr<Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<DailyReward::ISingleDailyRewardConsumedStream> dailyRewards;
  std::shared_ptr<Common::IO::IIoService> ioService;
  std::filesystem::path path;
  engine::rx::ReactiveProperty<std::vector<Theme>> themes;
  RewardablesSaveJson current;
};

}  // namespace Lettora::Scripts::Runtime::Rewardables
