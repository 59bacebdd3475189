#pragma once
/// Start-up step 15 of the sample game. The sample game has no premium wheel,
/// so nothing would answer the step and the chain would stop there for good:
/// this service answers every request at once (replayed, so a late listener
/// hears it too) and reads nothing, no configuration value included.

#include <memory>

#include "shared/startup/startup_signals.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/replay_subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"

namespace SampleGame::Scripts::Startup {

class PremiumDailyRewardConfigurationService final
    : public Common::AbstractController,
      public virtual Common::IObservable<::Startup::PremiumDailyRewardInitializedInfo> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<::Startup::WantToInitializePremiumDailyRewardInfo>>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Startup::PremiumDailyRewardInitializedInfo>>;

  explicit PremiumDailyRewardConfigurationService(
      std::shared_ptr<Common::IObservable<::Startup::WantToInitializePremiumDailyRewardInfo>> requests)
      : requests_(std::move(requests)) {}

  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Startup::PremiumDailyRewardInitializedInfo> observer) override {
    return answers_.SubscribeObserver(std::move(observer));
  }

 protected:
  void InitializeController() override {
    Disposable.Add(requests_->Subscribe([this](const ::Startup::WantToInitializePremiumDailyRewardInfo&) {
      answers_.OnNext(::Startup::PremiumDailyRewardInitializedInfo{});
    }));
  }

 private:
  std::shared_ptr<Common::IObservable<::Startup::WantToInitializePremiumDailyRewardInfo>> requests_;
  engine::rx::ReplaySubject<::Startup::PremiumDailyRewardInitializedInfo> answers_;
};

/// Binds the step-15 service as a controller, created at once.
class PremiumDailyRewardInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace SampleGame::Scripts::Startup
