// Stand-in: leaves out the options menu; its toggle signals (music, sound effects, vibrations, reminders) never come.
#pragma once

#include "shared/account/user_account_contracts.h"
#include "engine/di/inject.h"
#include "foundations/streams/observable_contract.h"

namespace User {

// Fills the four toggle inputs of UserAccountAndPreferencesController, so that its
// InitializeController can subscribe as usual. The flip handlers then never run, and a switch
// changes just when other code sets its property. A further toggle type needs its own base, its
// entry in Interfaces and its own overload.
class NoToggleIntents final : public virtual Common::IObservable<WantToToggleMusic>,
                              public virtual Common::IObservable<WantToToggleSoundEffects>,
                              public virtual Common::IObservable<WantToToggleVibrations>,
                              public virtual Common::IObservable<WantToToggleDailyRewardNotifications> {
 public:
  using Interfaces = engine::di::Interfaces<
      Common::IObservable<WantToToggleMusic>, Common::IObservable<WantToToggleSoundEffects>,
      Common::IObservable<WantToToggleVibrations>, Common::IObservable<WantToToggleDailyRewardNotifications>>;
  // The observer is dropped without a value, completion or error; the default Disposable stands
  // for no subscription.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToToggleMusic>) override { return {}; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToToggleSoundEffects>) override { return {}; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToToggleVibrations>) override { return {}; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToToggleDailyRewardNotifications>) override {
    return {};
  }
};

}  // namespace User
