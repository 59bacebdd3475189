/*
 * Takes subscriptions to both rating answers and drops the observer at once, so a subscriber gets
 * no value, no error and no completion. The installer binds this one class under both contracts,
 * which lets classes that depend on either answer be resolved.
 */
#pragma once
/// Stand-in: the rating popup's answers (accepted, refused) never come.

#include "app/account/user_account_contracts.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "foundations/streams/observable_contract.h"

namespace User {

class NoRatingAnswers final : public virtual Common::IObservable<RateApplicationAccepted>,
                              public virtual Common::IObservable<RateApplicationRefused> {
 public:
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<RateApplicationAccepted>, Common::IObservable<RateApplicationRefused>>;
  // The observer is not kept, so the default-built handle returned has no subscription behind it.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<RateApplicationAccepted>) override { return {}; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<RateApplicationRefused>) override { return {}; }
};

/// Binds the silent answers under the two rating contracts.
class NoRatingAnswersInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    container.BindInterfacesTo<NoRatingAnswers>().AsSingle();
  }
};

}  // namespace User
