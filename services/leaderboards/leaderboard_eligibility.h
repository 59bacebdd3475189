#pragma once
/// Who may use the leaderboards, and the small pieces the facade is given:
/// the eligibility and season-filter functions and the web client's longer
/// response time-out.

#include <memory>
#include <string>

#include "shared/saves/user_save_data.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "services/facade/client_bundle_contracts.h"

namespace Lettora::Scripts::Runtime::Leaderboard {

using CurrentSaveProperty = engine::rx::IReadOnlyReactiveProperty<User::CurrentUserSaveData<float>>;

class ILeaderboardEligibilityService {
 public:
  virtual ~ILeaderboardEligibilityService() = default;
  /// The highest completed level index of the current save reaches
  /// "game_service_leaderboard_unlock_min_level_completed"; both read at each call.
  virtual bool IsEligibleToAccessLeaderboard() const = 0;
};

class LeaderboardEligibilityService final : public ILeaderboardEligibilityService {
 public:
  static constexpr std::string_view kUnlockKey = "game_service_leaderboard_unlock_min_level_completed";
  using Inject = engine::di::Deps<CurrentSaveProperty, ::DefaultConfig::Runtime::IConfigValuesService>;
  using Interfaces = engine::di::Interfaces<ILeaderboardEligibilityService>;

  LeaderboardEligibilityService(std::shared_ptr<CurrentSaveProperty> currentSave,
                                std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues)
      : currentSave(std::move(currentSave)), configValues(std::move(configValues)) {}

  /// False while no save is loaded.
  bool IsEligibleToAccessLeaderboard() const override;

 private:
  std::shared_ptr<CurrentSaveProperty> currentSave;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValues;
};

class GetLeaderboardUserEligibilityFuncFactory {
 public:
  using Inject = engine::di::Deps<ILeaderboardEligibilityService>;
  explicit GetLeaderboardUserEligibilityFuncFactory(std::shared_ptr<ILeaderboardEligibilityService> eligibility)
      : eligibility(std::move(eligibility)) {}
  /// Completes at once with the rule's answer at the moment of the call.
  ClientBundle::GetLeaderboardUserEligibilityFunc Create() const;

 private:
  std::shared_ptr<ILeaderboardEligibilityService> eligibility;
};

class GetFiltersFuncFactory {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager>;
  explicit GetFiltersFuncFactory(std::shared_ptr<::Localization::ILocalizationManager> localizationManager)
      : localizationManager(std::move(localizationManager)) {}
  /// Each call a new list: the one filter "lg" Equals the game language in force.
  ClientBundle::GetFiltersFunc Create() const;

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
};

/// The leaderboard client's configuration with a response time-out of one minute.
class LeaderboardTimeOutDecorator final : public ClientBundle::ILeaderboardServiceConfig {
 public:
  explicit LeaderboardTimeOutDecorator(std::shared_ptr<ClientBundle::ILeaderboardServiceConfig> inner)
      : inner(std::move(inner)) {}
  std::string EndpointBaseUrl() const override { return inner->EndpointBaseUrl(); }
  engine::core::Seconds ResponseTimeout() const override { return 60.0; }

 private:
  std::shared_ptr<ClientBundle::ILeaderboardServiceConfig> inner;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard
