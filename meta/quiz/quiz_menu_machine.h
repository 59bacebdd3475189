/*
 * Keeps the quiz screen's flow as data: two enums name the states and events, two EnumValues
 * specialisations list them with their text, and QuizMenuMachine fills a transition table keyed by
 * state and event. A run goes from Closed through opening and start to WaitForPlayerAnswer, splits
 * there into a correct and a wrong branch, and may loop back for further questions before it
 * returns to Closed, from where Opening can begin again. The machine holds no question, score or
 * reward, so the code that drives it decides which event to send.
 */
#pragma once
/// The quiz screen's state machine: 26 states over 28 events, starting in
/// Closed. An event the current state has no transition for is ignored, so
/// the screen's buttons act only in the states that expect them.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "shared/utils/enum_values.h"
#include "shared/utils/generic_state_machine.h"

namespace Lettora::Scripts::Runtime::Quiz {

// Each state with Transition in its name has exactly one way out, a completion event, so a driver
// that never sends that event leaves the screen stuck there. A new state also needs an entry in
// EnumValues below, a larger array size there, and transitions both in and out.
enum class QuizMenuState : int32_t {
  Closed = 0,
  Opening_Transition = 1,
  WaitForStartQuiz = 2,
  StartQuiz_Transition = 3,
  WaitForPlayerAnswer = 4,
  ChoosingCorrectAnswer_Transition = 5,
  CorrectAnswer = 6,
  NextQuestion_Transition = 7,
  ChoosingWrongAnswer_Transition = 8,
  WrongAnswer = 9,
  // Two leaving states share one completion event and both end in Closed. Being separate, they
  // still tell, while leaving, whether the last answer stood as wrong or as correct.
  Leaving_Transition_Wrong = 10,
  Leaving_Transition_Correct = 11,
  WaitForTryAgainResult = 12,
  TryAgainSuccess_Transition = 13,
  WaitForContinueResult = 14,
  ContinueSuccess_Transition = 15,
  WaitForRewardResult = 16,
  RewardSuccess_Transition = 17,
  WaitForCollectReward = 18,
  CollectReward_Transition = 19,
  DidYouKnow_Transition = 20,
  DidYouKnow_WaitForPlayer = 21,
  DidYouKnow_NextQuestion_Transition = 22,
  DidYouKnow_WaitForRewardResult = 23,
  DidYouKnow_RewardSuccess_Transition = 24,
  DidYouKnow_Leaving_Transition = 25,
};

// Events are of three kinds: requests such as TryAgain, outcomes such as TryAgainSuccess or
// TryAgainFailed, and completions that end a transition state. Several events serve two states,
// and the current state alone decides where they lead; RewardSuccess, for example, is accepted in
// both reward waits.
enum class QuizMenuEvent : int32_t {
  Opening = 0,
  Opening_TransitionComplete = 1,
  StartQuiz = 2,
  StartQuiz_TransitionComplete = 3,
  ChoosingCorrectAnswer = 4,
  ChoosingCorrectAnswer_TransitionComplete = 5,
  ChoosingWrongAnswer = 6,
  ChoosingWrongAnswer_TransitionComplete = 7,
  NextQuestion = 8,
  NextQuestion_TransitionComplete = 9,
  EndQuizNoReward = 10,
  Leaving = 11,
  Leaving_TransitionComplete = 12,
  TryAgain = 13,
  TryAgainSuccess = 14,
  TryAgainFailed = 15,
  TryAgainSuccess_TransitionComplete = 16,
  Continue = 17,
  ContinueSuccess = 18,
  ContinueFailed = 19,
  ContinueSuccess_TransitionComplete = 20,
  EndQuizReward = 21,
  RewardSuccess = 22,
  RewardSuccess_TransitionComplete = 23,
  CollectReward = 24,
  CollectReward_TransitionComplete = 25,
  DidYouKnow_Request = 26,
  // Ends two different transitions: from DidYouKnow_Transition it leads to
  // DidYouKnow_WaitForPlayer, from DidYouKnow_Leaving_Transition it leads to Closed. A completion
  // sent twice is harmless in the first case, since DidYouKnow_WaitForPlayer has no transition for
  // it.
  DidYouKnow_TransitionComplete = 27,
};

}  // namespace Lettora::Scripts::Runtime::Quiz

namespace Lettora::Scripts::Runtime::Utils {

// Lists the states for code that must walk through them or print their names, since C++17 has no
// built-in way to enumerate an enum. The entries follow the numeric order of the enum.
template <>
struct EnumValues<Quiz::QuizMenuState> {
  using S = Quiz::QuizMenuState;
  // The size is written by hand. Too many entries fail to compile, but too few compile and leave
  // value-initialized pairs at the end, which read as Closed with an empty name because Closed is
  // 0.
  static constexpr std::array<std::pair<S, std::string_view>, 26> entries{{
      {S::Closed, "Closed"},
      {S::Opening_Transition, "Opening_Transition"},
      {S::WaitForStartQuiz, "WaitForStartQuiz"},
      {S::StartQuiz_Transition, "StartQuiz_Transition"},
      {S::WaitForPlayerAnswer, "WaitForPlayerAnswer"},
      {S::ChoosingCorrectAnswer_Transition, "ChoosingCorrectAnswer_Transition"},
      {S::CorrectAnswer, "CorrectAnswer"},
      {S::NextQuestion_Transition, "NextQuestion_Transition"},
      {S::ChoosingWrongAnswer_Transition, "ChoosingWrongAnswer_Transition"},
      {S::WrongAnswer, "WrongAnswer"},
      {S::Leaving_Transition_Wrong, "Leaving_Transition_Wrong"},
      {S::Leaving_Transition_Correct, "Leaving_Transition_Correct"},
      {S::WaitForTryAgainResult, "WaitForTryAgainResult"},
      {S::TryAgainSuccess_Transition, "TryAgainSuccess_Transition"},
      {S::WaitForContinueResult, "WaitForContinueResult"},
      {S::ContinueSuccess_Transition, "ContinueSuccess_Transition"},
      {S::WaitForRewardResult, "WaitForRewardResult"},
      {S::RewardSuccess_Transition, "RewardSuccess_Transition"},
      {S::WaitForCollectReward, "WaitForCollectReward"},
      {S::CollectReward_Transition, "CollectReward_Transition"},
      {S::DidYouKnow_Transition, "DidYouKnow_Transition"},
      {S::DidYouKnow_WaitForPlayer, "DidYouKnow_WaitForPlayer"},
      {S::DidYouKnow_NextQuestion_Transition, "DidYouKnow_NextQuestion_Transition"},
      {S::DidYouKnow_WaitForRewardResult, "DidYouKnow_WaitForRewardResult"},
      {S::DidYouKnow_RewardSuccess_Transition, "DidYouKnow_RewardSuccess_Transition"},
      {S::DidYouKnow_Leaving_Transition, "DidYouKnow_Leaving_Transition"},
  }};
};

template <>
struct EnumValues<Quiz::QuizMenuEvent> {
  using E = Quiz::QuizMenuEvent;
  // The same size rule holds here: a slot left unfilled would read as Opening, the event with
  // value 0, with an empty name.
  static constexpr std::array<std::pair<E, std::string_view>, 28> entries{{
      {E::Opening, "Opening"},
      {E::Opening_TransitionComplete, "Opening_TransitionComplete"},
      {E::StartQuiz, "StartQuiz"},
      {E::StartQuiz_TransitionComplete, "StartQuiz_TransitionComplete"},
      {E::ChoosingCorrectAnswer, "ChoosingCorrectAnswer"},
      {E::ChoosingCorrectAnswer_TransitionComplete, "ChoosingCorrectAnswer_TransitionComplete"},
      {E::ChoosingWrongAnswer, "ChoosingWrongAnswer"},
      {E::ChoosingWrongAnswer_TransitionComplete, "ChoosingWrongAnswer_TransitionComplete"},
      {E::NextQuestion, "NextQuestion"},
      {E::NextQuestion_TransitionComplete, "NextQuestion_TransitionComplete"},
      {E::EndQuizNoReward, "EndQuizNoReward"},
      {E::Leaving, "Leaving"},
      {E::Leaving_TransitionComplete, "Leaving_TransitionComplete"},
      {E::TryAgain, "TryAgain"},
      {E::TryAgainSuccess, "TryAgainSuccess"},
      {E::TryAgainFailed, "TryAgainFailed"},
      {E::TryAgainSuccess_TransitionComplete, "TryAgainSuccess_TransitionComplete"},
      {E::Continue, "Continue"},
      {E::ContinueSuccess, "ContinueSuccess"},
      {E::ContinueFailed, "ContinueFailed"},
      {E::ContinueSuccess_TransitionComplete, "ContinueSuccess_TransitionComplete"},
      {E::EndQuizReward, "EndQuizReward"},
      {E::RewardSuccess, "RewardSuccess"},
      {E::RewardSuccess_TransitionComplete, "RewardSuccess_TransitionComplete"},
      {E::CollectReward, "CollectReward"},
      {E::CollectReward_TransitionComplete, "CollectReward_TransitionComplete"},
      {E::DidYouKnow_Request, "DidYouKnow_Request"},
      {E::DidYouKnow_TransitionComplete, "DidYouKnow_TransitionComplete"},
  }};
};

}  // namespace Lettora::Scripts::Runtime::Utils

namespace Lettora::Scripts::Runtime::Quiz {

class QuizMenuMachine final : public Utils::GenericStateMachine<QuizMenuState, QuizMenuEvent> {
 public:
  // The call sits in this constructor's body because virtual calls made during a base constructor
  // would not yet reach the InitDictionaryTransition override below.
  QuizMenuMachine() { InitMachine(QuizMenuState::Closed); }

 protected:
  // Each pair of state and event appears once, so a next state is never ambiguous. A transition
  // added or changed here must be matched in the test's own table, which lists the same 36 pairs.
  void InitDictionaryTransition() override {
    using S = QuizMenuState;
    using E = QuizMenuEvent;
    // Four events lead from Closed to the first question: Opening, its completion, StartQuiz, its
    // completion.
    AddInstantTransition(S::Closed, E::Opening, S::Opening_Transition);
    AddInstantTransition(S::Opening_Transition, E::Opening_TransitionComplete, S::WaitForStartQuiz);
    AddInstantTransition(S::WaitForStartQuiz, E::StartQuiz, S::StartQuiz_Transition);
    AddInstantTransition(S::StartQuiz_Transition, E::StartQuiz_TransitionComplete, S::WaitForPlayerAnswer);
    // The machine does not judge the answer. The caller picks one of two events, and once either
    // is taken a second answer is ignored until the screen is back in WaitForPlayerAnswer.
    AddInstantTransition(S::WaitForPlayerAnswer, E::ChoosingCorrectAnswer, S::ChoosingCorrectAnswer_Transition);
    AddInstantTransition(S::ChoosingCorrectAnswer_Transition, E::ChoosingCorrectAnswer_TransitionComplete, S::CorrectAnswer);
    AddInstantTransition(S::CorrectAnswer, E::NextQuestion, S::NextQuestion_Transition);
    AddInstantTransition(S::NextQuestion_Transition, E::NextQuestion_TransitionComplete, S::WaitForPlayerAnswer);
    AddInstantTransition(S::WaitForPlayerAnswer, E::ChoosingWrongAnswer, S::ChoosingWrongAnswer_Transition);
    AddInstantTransition(S::ChoosingWrongAnswer_Transition, E::ChoosingWrongAnswer_TransitionComplete, S::WrongAnswer);
    AddInstantTransition(S::WrongAnswer, E::TryAgain, S::WaitForTryAgainResult);
    AddInstantTransition(S::WaitForTryAgainResult, E::TryAgainSuccess, S::TryAgainSuccess_Transition);
    // A successful retry goes back to answering, so the player must choose again and can be wrong
    // again.
    AddInstantTransition(S::TryAgainSuccess_Transition, E::TryAgainSuccess_TransitionComplete, S::WaitForPlayerAnswer);
    // A failed retry returns to WrongAnswer, where TryAgain, Continue and Leaving are all open
    // once more.
    AddInstantTransition(S::WaitForTryAgainResult, E::TryAgainFailed, S::WrongAnswer);
    AddInstantTransition(S::WrongAnswer, E::Continue, S::WaitForContinueResult);
    AddInstantTransition(S::WaitForContinueResult, E::ContinueSuccess, S::ContinueSuccess_Transition);
    // Unlike a retry, a successful continue lands in CorrectAnswer, as if the answer had been
    // right, so the next question, the fact panel and both endings become available without
    // another answer.
    AddInstantTransition(S::ContinueSuccess_Transition, E::ContinueSuccess_TransitionComplete, S::CorrectAnswer);
    AddInstantTransition(S::WaitForContinueResult, E::ContinueFailed, S::WrongAnswer);
    AddInstantTransition(S::CorrectAnswer, E::EndQuizNoReward, S::Leaving_Transition_Correct);
    AddInstantTransition(S::WrongAnswer, E::Leaving, S::Leaving_Transition_Wrong);
    AddInstantTransition(S::Leaving_Transition_Wrong, E::Leaving_TransitionComplete, S::Closed);
    AddInstantTransition(S::Leaving_Transition_Correct, E::Leaving_TransitionComplete, S::Closed);
    // The reward branch passes through a wait that only RewardSuccess ends, so closing this way
    // always takes a granted reward, its transition and then CollectReward.
    AddInstantTransition(S::CorrectAnswer, E::EndQuizReward, S::WaitForRewardResult);
    AddInstantTransition(S::WaitForRewardResult, E::RewardSuccess, S::RewardSuccess_Transition);
    AddInstantTransition(S::RewardSuccess_Transition, E::RewardSuccess_TransitionComplete, S::WaitForCollectReward);
    AddInstantTransition(S::DidYouKnow_WaitForRewardResult, E::RewardSuccess, S::DidYouKnow_RewardSuccess_Transition);
    // Both reward paths meet in WaitForCollectReward, and collecting is the same from there on.
    AddInstantTransition(S::DidYouKnow_RewardSuccess_Transition, E::RewardSuccess_TransitionComplete, S::WaitForCollectReward);
    AddInstantTransition(S::WaitForCollectReward, E::CollectReward, S::CollectReward_Transition);
    AddInstantTransition(S::CollectReward_Transition, E::CollectReward_TransitionComplete, S::Closed);
    // An optional detour after a correct answer. Its waiting state offers the same three choices
    // as CorrectAnswer, NextQuestion, EndQuizReward and EndQuizNoReward, but through states of its
    // own, so the current state still tells that the panel was shown.
    AddInstantTransition(S::CorrectAnswer, E::DidYouKnow_Request, S::DidYouKnow_Transition);
    AddInstantTransition(S::DidYouKnow_Transition, E::DidYouKnow_TransitionComplete, S::DidYouKnow_WaitForPlayer);
    AddInstantTransition(S::DidYouKnow_WaitForPlayer, E::NextQuestion, S::DidYouKnow_NextQuestion_Transition);
    AddInstantTransition(S::DidYouKnow_NextQuestion_Transition, E::NextQuestion_TransitionComplete, S::WaitForPlayerAnswer);
    AddInstantTransition(S::DidYouKnow_WaitForPlayer, E::EndQuizReward, S::DidYouKnow_WaitForRewardResult);
    AddInstantTransition(S::DidYouKnow_WaitForPlayer, E::EndQuizNoReward, S::DidYouKnow_Leaving_Transition);
    AddInstantTransition(S::DidYouKnow_Leaving_Transition, E::DidYouKnow_TransitionComplete, S::Closed);
  }
};

}  // namespace Lettora::Scripts::Runtime::Quiz
