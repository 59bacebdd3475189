#pragma once
/// The rules every piece of the category gallery shares: every configured
/// category is playable (there are no locked categories), and a category is
/// completed when each of its levels has a WinPerfect record.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "shared/user/user_contracts.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/config/level_configuration.h"

namespace Lettora::Scripts::Runtime::Levels {

class ICategoryService {
 public:
  virtual ~ICategoryService() = default;
  /// True for a category of the current configuration; the argument is the
  /// category's id. An id the configuration lacks raises std::invalid_argument
  /// ("Impossible to find a category with such id : <id> !"): callers only
  /// pass ids taken from the configuration.
  virtual bool IsCategoryPlayable(const std::string& categoryIndex) const = 0;
};

template <class TLevelConfigData, class TCategoryConfigData>
class CategoryService final : public ICategoryService {
 public:
  using Current = Common::LevelConfig::CurrentGameConfiguration<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<engine::rx::IReadOnlyReactiveProperty<Current>>;
  using Interfaces = engine::di::Interfaces<ICategoryService>;

  explicit CategoryService(std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<Current>> currentGameConfiguration)
      : currentGameConfiguration(std::move(currentGameConfiguration)) {}

  bool IsCategoryPlayable(const std::string& categoryIndex) const override {
    // No configuration loaded yet holds no category either.
    const auto& configuration = currentGameConfiguration->Value().Configuration;
    if (configuration && configuration->ContainsCategory(categoryIndex)) return true;
    throw std::invalid_argument("Impossible to find a category with such id : " + categoryIndex + " !");
  }

 private:
  std::shared_ptr<engine::rx::IReadOnlyReactiveProperty<Current>> currentGameConfiguration;
};

}  // namespace Lettora::Scripts::Runtime::Levels

namespace Lettora::Scripts::Runtime::Helpers {

class CategoryHelper {
 public:
  CategoryHelper() = delete;

  /// The category's levels, in list order, whose record is WinPerfect; records
  /// of other levels are never looked at.
  template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData>
  static int32_t GetCategoryCompletedLevels(
      const Common::LevelConfig::ICategoryConfiguration<TLevelConfigData, TCategoryConfigData>& categoryConf,
      const ::User::IUserSaveData<TLevelSaveData>& userSaveData) {
    int32_t completed = 0;
    for (const auto& level : categoryConf.Levels()) {
      const auto record = userSaveData.TryGetLevelSave(level->Id());
      if (record.HasValue() && record.Value()->LevelStatus() == ::User::UserLevelStatus::WinPerfect) ++completed;
    }
    return completed;
  }

  /// Every level completed; a category without levels is completed.
  template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData>
  static bool IsCategoryCompleted(
      const Common::LevelConfig::ICategoryConfiguration<TLevelConfigData, TCategoryConfigData>& categoryConf,
      const ::User::IUserSaveData<TLevelSaveData>& userSaveData) {
    return GetCategoryCompletedLevels(categoryConf, userSaveData) ==
           static_cast<int32_t>(categoryConf.Levels().size());
  }
};

}  // namespace Lettora::Scripts::Runtime::Helpers
