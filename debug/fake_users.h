#pragma once
/// Fake players on the online weekly leaderboard, so that rankings and groups
/// can be tried without real players: the game-service facade logs in as a
/// guest with whatever id its user-id function returns, so that function is
/// rebound to an id kept here ("FakeUserGameId", the device's id when unset),
/// which changes before each fake player, who gets a name, a picture and a
/// score through the facade as the game would send them.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/collections/collections_loading.h"
#include "services/clients/user/authentication_service.h"
#include "services/facade/client_bundle_contracts.h"

namespace Lettora::Scripts::Runtime::DebugPanel {

class FakeUserGameIdProvider final {
 public:
  static constexpr const char* FakeUserGameIdPrefKey = "FakeUserGameId";
  using Inject = engine::di::Deps<engine::io::IPreferences, Brovik::GameServices::User::IDeviceIdentifier>;
  FakeUserGameIdProvider(std::shared_ptr<engine::io::IPreferences> preferences,
                         std::shared_ptr<Brovik::GameServices::User::IDeviceIdentifier> device)
      : preferences_(std::move(preferences)), device_(std::move(device)) {}

  std::string FakeUserGameId() const;
  void SetFakeUserGameId(const std::string& id) { preferences_->SetString(FakeUserGameIdPrefKey, id); }
  void Reset() { SetFakeUserGameId(device_->DeviceUniqueIdentifier()); }

 private:
  std::shared_ptr<engine::io::IPreferences> preferences_;
  std::shared_ptr<Brovik::GameServices::User::IDeviceIdentifier> device_;
};

class DebugPanelFakeScoreController final : public Common::AbstractController {
 public:
  using Inject =
      engine::di::Deps<ClientBundle::IClientBundleUserService, ClientBundle::IClientBundleIndividualLeaderboardService,
                       FakeUserGameIdProvider, engine::di::Optional<Brovik::Multi::Collections::GameCollections>>;
  DebugPanelFakeScoreController(std::shared_ptr<ClientBundle::IClientBundleUserService> users,
                                std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboard,
                                std::shared_ptr<FakeUserGameIdProvider> ids,
                                std::shared_ptr<Brovik::Multi::Collections::GameCollections> collections)
      : users_(std::move(users)),
        leaderboard_(std::move(leaderboard)),
        ids_(std::move(ids)),
        collections_(std::move(collections)) {}

  /// About three seconds of game time per player beside the service calls;
  /// the facade's answers are not examined, so a failed call leaves that
  /// player without a name, a picture or a score.
  engine::tasks::Task<> CreateFakeUsers(int32_t userCount);
  /// "Kevin T. Olson": one entry of each table.
  static std::string GenerateFakeName();
  /// The runs finished since the start (for the panel and tests).
  int32_t CompletedRuns() const { return completedRuns_; }

 protected:
  void InitializeController() override {}

 private:
  std::string PictureId() const;

  std::shared_ptr<ClientBundle::IClientBundleUserService> users_;
  std::shared_ptr<ClientBundle::IClientBundleIndividualLeaderboardService> leaderboard_;
  std::shared_ptr<FakeUserGameIdProvider> ids_;
  std::shared_ptr<Brovik::Multi::Collections::GameCollections> collections_;
  int32_t completedRuns_ = 0;
};

/// A new random identifier in its 36-character text form, lower-case hexadecimal in groups 8-4-4-4-12.
std::string NewGuidText();

/// Binds the provider, rebinds the facade's user-id function over it and binds the controller.
void InstallFakeScore(engine::di::Container& container);

}  // namespace Lettora::Scripts::Runtime::DebugPanel
