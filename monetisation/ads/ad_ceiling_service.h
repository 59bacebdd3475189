#pragma once
/// Sets the price ceiling of each interstitial and rewarded ad unit from its
/// paid impressions while the player consents to tracking, lifts the ceilings
/// it may have set when the consent is withdrawn, and keeps the data in the
/// cache file (read 2 s after start, written at most once every 20 s after a
/// change).

#include <memory>
#include <optional>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "foundations/controllers/abstract_controller.h"
#include "monetisation/ads/ad_ceiling.h"
#include "shared/account/user_account_contracts.h"

namespace engine::rx {
class MainThreadScheduler;
}
namespace engine::sdk {
class IAdMediation;
}
namespace engine::io {
struct DataPaths;
}

namespace AdsPackageToTemplateWrapper {

enum class TrackingAuthorizationStatus : int32_t { NotDetermined = 0, Denied = 1, Authorized = 2 };
/// The desktop build asks no tracking question of its own: the privacy consent stands for it.
TrackingAuthorizationStatus TrackingStatusOf(User::ConsentType consent);

class ApplovinCeilingOptimizationService final : public Common::AbstractController {
 public:
  static constexpr double kReadAfterSeconds = 2;
  static constexpr double kSaveEverySeconds = 20;
  using Inject = engine::di::Deps<engine::sdk::IAdMediation, User::IUserAccountAndPreferencesController,
                                  engine::io::DataPaths, engine::rx::MainThreadScheduler>;

  ApplovinCeilingOptimizationService(std::shared_ptr<engine::sdk::IAdMediation> network,
                                     std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                                     std::shared_ptr<engine::io::DataPaths> paths,
                                     std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
                                     CeilingSettings settings = {});

  const Ceilings& Data() const { return ceilings_; }

 protected:
  void InitializeController() override;

 private:
  void OnStatus(TrackingAuthorizationStatus status);
  void ApplyAll();
  void Apply(const std::string& adUnit, const CeilingData& data);

  std::shared_ptr<engine::sdk::IAdMediation> network_;
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler_;
  CeilingCacheFile file_;
  CeilingSettings settings_;
  Ceilings ceilings_;
  bool loaded_ = false;
  bool dirty_ = false;
  std::optional<TrackingAuthorizationStatus> status_;
};

}  // namespace AdsPackageToTemplateWrapper
