/*
 * Puts two subjects behind the two rating streams, so a value that a test pushes into one reaches
 * just the observers of that answer type.
 */
#pragma once
/// For tests: the rating popup's answers, sent when the test says.
#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/streams/observable_contract.h"
#include "shared/account/user_account_contracts.h"

namespace User::test_kit {

class RatingAnswers final : public virtual Common::IObservable<RateApplicationAccepted>,
                            public virtual Common::IObservable<RateApplicationRefused> {
 public:
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<RateApplicationAccepted>, Common::IObservable<RateApplicationRefused>>;
  // The observer's value type picks the overload, and the returned Disposable ends that one
  // subscription.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<RateApplicationAccepted> o) override {
    return accepted.AsObservable().SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<RateApplicationRefused> o) override {
    return refused.AsObservable().SubscribeObserver(std::move(o));
  }
  // A subject keeps no past values, so the code under test must subscribe before the test sends an
  // answer.
  engine::rx::Subject<RateApplicationAccepted> accepted;
  engine::rx::Subject<RateApplicationRefused> refused;
};

}  // namespace User::test_kit
