// Stand-in: leaves out the rating popup; its answers (accepted, refused) never come.
#pragma once

#include "shared/account/user_account_contracts.h"
#include "engine/di/inject.h"
#include "foundations/streams/observable_contract.h"

namespace User {

// Fills the two rating inputs of RateApplicationSavedInfoController, so that it can be built and
// initialised while its handlers stay idle.
class NoRatingAnswers final : public virtual Common::IObservable<RateApplicationAccepted>,
                              public virtual Common::IObservable<RateApplicationRefused> {
 public:
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<RateApplicationAccepted>, Common::IObservable<RateApplicationRefused>>;
  // The observer gets no value, completion or error, and the caller gets a default Disposable with
  // nothing to end.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<RateApplicationAccepted>) override { return {}; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<RateApplicationRefused>) override { return {}; }
};

}  // namespace User
