#pragma once
/// A wheel's configuration read at its start-up step: the derived class reads
/// its keys when the start-up chain asks, and the answer is replayed to late
/// listeners on the main thread's next pass.

#include <memory>

#include "engine/rx/observe_on_main_thread.h"
#include "engine/rx/replay_subject.h"
#include "engine/rx/scheduler.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/rewards/rewardable_contracts.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::DailyReward {

template <class TWant, class TDone>
class WheelConfigurationStep : public Common::AbstractController, public virtual Common::IObservable<TDone> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TDone> observer) override {
    return (initialized.AsObservable() | engine::rx::ObserveOnMainThread(*scheduler)).SubscribeObserver(std::move(observer));
  }
  /// Throws std::invalid_argument on a table that is not JSON of its form.
  virtual void Read() = 0;

  WheelConfigurationStep(std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                         std::shared_ptr<::Rewardables::IRewardablesController> registry,
                         std::shared_ptr<Common::IObservable<TWant>> wantToInitialize,
                         std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
      : config(std::move(config)), registry(std::move(registry)), wantToInitialize(std::move(wantToInitialize)), scheduler(std::move(scheduler)) {}

 protected:
  void InitializeController() override {
    this->Disposable.Add(wantToInitialize->Subscribe([this](const TWant&) {
      Read();
      initialized.OnNext({});
    }));
  }

  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<::Rewardables::IRewardablesController> registry;

 private:
  std::shared_ptr<Common::IObservable<TWant>> wantToInitialize;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler;
  engine::rx::ReplaySubject<TDone> initialized{0};
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
