#pragma once
/// Unlocking a quiz for 50 Diamonds: with enough Diamonds the payment is
/// announced (and saved at once by the quiz save); the transaction is asked
/// in every case, so a player short of Diamonds gets the balances'
/// bankruptcy signal.

#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_data.h"
#include "sample/features/currencies/currencies_stand_in.h"

namespace SampleGame::Scripts::Runtime::Quiz {

class QuizPaidController final : public Common::AbstractController,
                                 public virtual Common::IObservable<::Quiz::Runtime::QuizPaid> {
 public:
  static constexpr int32_t payQuizAmount = 50;

  using Inject = engine::di::Deps<Currencies::IBalances, Currencies::ICurrentValues>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<::Quiz::Runtime::QuizPaid>>;

  QuizPaidController(std::shared_ptr<Currencies::IBalances> currenciesBalanceController,
                     std::shared_ptr<Currencies::ICurrentValues> currenciesCurrentValueController)
      : currenciesBalanceController(std::move(currenciesBalanceController)),
        currenciesCurrentValueController(std::move(currenciesCurrentValueController)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Quiz::Runtime::QuizPaid> observer) override {
    return quizPaidSubject.SubscribeObserver(std::move(observer));
  }

  /// ArgumentOutOfRangeException ("reason") for a reason other than UnlockQuiz, before anything is paid.
  void TryToPay(int32_t quizIndex, ::Quiz::Runtime::QuizPaidReason reason);

 protected:
  void InitializeController() override {}

 private:
  std::shared_ptr<Currencies::IBalances> currenciesBalanceController;
  std::shared_ptr<Currencies::ICurrentValues> currenciesCurrentValueController;
  engine::rx::Subject<::Quiz::Runtime::QuizPaid> quizPaidSubject;
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
