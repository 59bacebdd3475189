#pragma once
/// The whole online side in one step: the web clients with one environment's
/// settings, the two seasons caches, the facade, the stored login state and a
/// default for every function the game may supply (bound only when the game
/// has not bound its own first).

#include <optional>
#include <string_view>

#include "engine/di/installer.h"
#include "services/clients/user/user_configs.h"

namespace ClientBundle {

/// "VELMORA_GAME_SERVICES_ENVIRONMENT" ("local", "dev", "stage", "prod");
/// nothing when unset or unknown.
std::optional<Brovik::GameServices::ServiceEnvironment> EnvironmentSetting();
/// The environment a name stands for ("local", "dev", "stage", "prod").
std::optional<Brovik::GameServices::ServiceEnvironment> EnvironmentNamed(std::string_view name);

class BundleDefaultInstaller final : public engine::di::Installer {
 public:
  explicit BundleDefaultInstaller(Brovik::GameServices::ServiceEnvironment environment) : environment_(environment) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  Brovik::GameServices::ServiceEnvironment environment_;
};

}  // namespace ClientBundle
