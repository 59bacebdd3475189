/*
 * Takes subscriptions to the four toggle signals and drops each observer at once, so a subscriber
 * gets no value, no error and no completion. One class carries all four contracts, with one
 * overload chosen by the observer's signal type, and the installer binds it so that classes
 * listening for a toggle can still be resolved.
 */
#pragma once
/// Stand-in: the options menu's toggle signals (music, sound effects, vibrations, reminders) never come.

#include "app/account/user_account_contracts.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "foundations/streams/observable_contract.h"

namespace User {

class NoToggleIntents final : public virtual Common::IObservable<WantToToggleMusic>,
                              public virtual Common::IObservable<WantToToggleSoundEffects>,
                              public virtual Common::IObservable<WantToToggleVibrations>,
                              public virtual Common::IObservable<WantToToggleDailyRewardNotifications> {
 public:
  using Interfaces = engine::di::Interfaces<
      Common::IObservable<WantToToggleMusic>, Common::IObservable<WantToToggleSoundEffects>,
      Common::IObservable<WantToToggleVibrations>, Common::IObservable<WantToToggleDailyRewardNotifications>>;
  // The observer is released on return and the handle is default-built, so disposing of it has
  // nothing to undo.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToToggleMusic>) override { return {}; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToToggleSoundEffects>) override { return {}; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToToggleVibrations>) override { return {}; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToToggleDailyRewardNotifications>) override {
    return {};
  }
};

/// Binds the silent signals under the four toggle contracts.
class NoToggleIntentsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    // The contracts come from the class's Interfaces list, so a toggle added to the base classes
    // must be added there too.
    container.BindInterfacesTo<NoToggleIntents>().AsSingle();
  }
};

}  // namespace User
