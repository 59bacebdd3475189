#pragma once
/// Unlocking a quiz with the game's currency at the game's price: with
/// enough of it the payment is announced (and saved at once by the quiz
/// save); the transaction is asked in every case, so a player short of the
/// price gets the balances' bankruptcy signal.

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/result/argument_errors.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_data.h"
#include "meta/quiz/quiz_tables.h"
#include "shared/currencies/currencies_contracts.h"

namespace Quiz::Runtime {

template <class TCurrencyType, class TUpdateReason>
class QuizPaidController final : public Common::AbstractController, public virtual Common::IObservable<QuizPaid> {
 public:
  using Balances = ::Currencies::Runtime::ICurrenciesBalanceController<TCurrencyType, TUpdateReason>;
  using CurrentValues = ::Currencies::Runtime::ICurrenciesCurrentValueController<TCurrencyType>;
  using Price = QuizUnlockPrice<TCurrencyType, TUpdateReason>;
  using Inject = engine::di::Deps<Balances, CurrentValues, Price>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<QuizPaid>>;

  QuizPaidController(std::shared_ptr<Balances> currenciesBalanceController,
                     std::shared_ptr<CurrentValues> currenciesCurrentValueController, std::shared_ptr<Price> price)
      : currenciesBalanceController(std::move(currenciesBalanceController)),
        currenciesCurrentValueController(std::move(currenciesCurrentValueController)),
        price(std::move(price)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<QuizPaid> observer) override {
    return quizPaidSubject.SubscribeObserver(std::move(observer));
  }

  /// ArgumentOutOfRangeException ("reason") for a reason other than UnlockQuiz, before anything is paid.
  void TryToPay(int32_t quizIndex, QuizPaidReason reason) {
    if (reason != QuizPaidReason::UnlockQuiz) throw Brovik::Common::ArgumentOutOfRangeException("reason", "Unknown quiz payment reason");
    if (currenciesCurrentValueController->CurrencyCurrentValue(price->Currency).Value() >= price->Amount) {
      quizPaidSubject.OnNext(QuizPaid(quizIndex, reason));
    }
    currenciesBalanceController->TryTransaction(price->Currency, price->Reason, -price->Amount);
  }

 protected:
  void InitializeController() override {}

 private:
  std::shared_ptr<Balances> currenciesBalanceController;
  std::shared_ptr<CurrentValues> currenciesCurrentValueController;
  std::shared_ptr<Price> price;
  engine::rx::Subject<QuizPaid> quizPaidSubject;
};

}  // namespace Quiz::Runtime
