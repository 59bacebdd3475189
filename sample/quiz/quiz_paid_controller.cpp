/*
 * Checks the reason, compares the Diamonds with the price, and tells the subscribers before it
 * asks the balances for the transaction.
 */
#include "sample/quiz/quiz_paid_controller.h"

#include "foundations/result/argument_errors.h"

namespace SampleGame::Scripts::Runtime::Quiz {

void QuizPaidController::TryToPay(int32_t quizIndex, ::Quiz::Runtime::QuizPaidReason reason) {
  using Currencies::CurrencyType;
  if (reason != ::Quiz::Runtime::QuizPaidReason::UnlockQuiz)
    throw Brovik::Common::ArgumentOutOfRangeException("reason", "Unknown quiz payment reason");
  // Exactly the price is enough: 50 passes, 49 does not.
  if (currenciesCurrentValueController->CurrencyCurrentValue(CurrencyType::Diamonds).Value() >= payQuizAmount) {
    quizPaidSubject.OnNext(::Quiz::Runtime::QuizPaid(quizIndex, reason));
  }
  // Negative, since a transaction adds its amount.
  currenciesBalanceController->TryTransaction(CurrencyType::Diamonds, Currencies::CurrencyUpdateReason::SpendForUnlockQuiz,
                                              -payQuizAmount);
}

}  // namespace SampleGame::Scripts::Runtime::Quiz
