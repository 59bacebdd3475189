/*
 * Checks QuizMenuMachine against a second, hand-written copy of its transition table. For each
 * state and event a new machine is driven to the state along a path searched in that table, then
 * given the event, and both the returned result and the resulting state are compared. Because the
 * expectation does not come from the machine, an extra, missing or redirected transition shows up
 * as a failure.
 */
#include "meta/quiz/quiz_menu_machine.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace Lettora::Scripts::Runtime::Quiz {
namespace quiz_menu_machine_test {

using S = QuizMenuState;
using E = QuizMenuEvent;

/// A machine moved to `state` by the events that lead there from Closed.
class QuizMenuMachineAt final {
 public:
  /// Any state, by the shortest path of the table from Closed.
  static bool Reach(QuizMenuMachine& machine, S target, const std::map<std::pair<S, E>, S>& table) {
    // Maps each state found so far to the events that lead to it. Closed starts with an empty
    // path, so asking for Closed skips the search and sends nothing.
    std::map<S, std::vector<E>> paths{{S::Closed, {}}};
    std::vector<S> frontier{S::Closed};
    while (!frontier.empty() && !paths.count(target)) {
      std::vector<S> next;
      for (S from : frontier) {
        for (const auto& [key, to] : table) {
          // A state keeps the first path found for it. This makes the path a shortest one and also
          // ends the search, since the table has loops such as NextQuestion back to
          // WaitForPlayerAnswer.
          if (key.first != from || paths.count(to)) continue;
          paths[to] = paths[from];
          paths[to].push_back(key.second);
          next.push_back(to);
        }
      }
      // Moves on one whole level at a time: CorrectAnswer, for example, is found on the sixth
      // level, after six events. An empty level means nothing new can be reached.
      frontier = next;
    }
    if (!paths.count(target)) return false;
    for (E e : paths[target]) machine.HandleTransitionEvent(e);
    // The path comes from the table but is played on the real machine, so a false result can also
    // mean that the two disagree somewhere along the way.
    return machine.CurrentState() == target;
  }
};

// Covers 26 states times 28 events, 728 pairs, of which 36 must move and 692 must change nothing.
TEST(QuizMenuMachine, EveryStateMovesOnlyOnItsOwnEvents) {
  // The complete table of the screen: every pair not in it leaves the state as it is.
  const std::map<std::pair<S, E>, S> table{
      {{S::Closed, E::Opening}, S::Opening_Transition},
      {{S::Opening_Transition, E::Opening_TransitionComplete}, S::WaitForStartQuiz},
      {{S::WaitForStartQuiz, E::StartQuiz}, S::StartQuiz_Transition},
      {{S::StartQuiz_Transition, E::StartQuiz_TransitionComplete}, S::WaitForPlayerAnswer},
      {{S::WaitForPlayerAnswer, E::ChoosingCorrectAnswer}, S::ChoosingCorrectAnswer_Transition},
      {{S::ChoosingCorrectAnswer_Transition, E::ChoosingCorrectAnswer_TransitionComplete}, S::CorrectAnswer},
      {{S::CorrectAnswer, E::NextQuestion}, S::NextQuestion_Transition},
      {{S::NextQuestion_Transition, E::NextQuestion_TransitionComplete}, S::WaitForPlayerAnswer},
      {{S::WaitForPlayerAnswer, E::ChoosingWrongAnswer}, S::ChoosingWrongAnswer_Transition},
      {{S::ChoosingWrongAnswer_Transition, E::ChoosingWrongAnswer_TransitionComplete}, S::WrongAnswer},
      {{S::WrongAnswer, E::TryAgain}, S::WaitForTryAgainResult},
      {{S::WaitForTryAgainResult, E::TryAgainSuccess}, S::TryAgainSuccess_Transition},
      {{S::TryAgainSuccess_Transition, E::TryAgainSuccess_TransitionComplete}, S::WaitForPlayerAnswer},
      {{S::WaitForTryAgainResult, E::TryAgainFailed}, S::WrongAnswer},
      {{S::WrongAnswer, E::Continue}, S::WaitForContinueResult},
      {{S::WaitForContinueResult, E::ContinueSuccess}, S::ContinueSuccess_Transition},
      {{S::ContinueSuccess_Transition, E::ContinueSuccess_TransitionComplete}, S::CorrectAnswer},
      {{S::WaitForContinueResult, E::ContinueFailed}, S::WrongAnswer},
      {{S::CorrectAnswer, E::EndQuizNoReward}, S::Leaving_Transition_Correct},
      {{S::WrongAnswer, E::Leaving}, S::Leaving_Transition_Wrong},
      {{S::Leaving_Transition_Wrong, E::Leaving_TransitionComplete}, S::Closed},
      {{S::Leaving_Transition_Correct, E::Leaving_TransitionComplete}, S::Closed},
      {{S::CorrectAnswer, E::EndQuizReward}, S::WaitForRewardResult},
      {{S::WaitForRewardResult, E::RewardSuccess}, S::RewardSuccess_Transition},
      {{S::RewardSuccess_Transition, E::RewardSuccess_TransitionComplete}, S::WaitForCollectReward},
      {{S::DidYouKnow_WaitForRewardResult, E::RewardSuccess}, S::DidYouKnow_RewardSuccess_Transition},
      {{S::DidYouKnow_RewardSuccess_Transition, E::RewardSuccess_TransitionComplete}, S::WaitForCollectReward},
      {{S::WaitForCollectReward, E::CollectReward}, S::CollectReward_Transition},
      {{S::CollectReward_Transition, E::CollectReward_TransitionComplete}, S::Closed},
      {{S::CorrectAnswer, E::DidYouKnow_Request}, S::DidYouKnow_Transition},
      {{S::DidYouKnow_Transition, E::DidYouKnow_TransitionComplete}, S::DidYouKnow_WaitForPlayer},
      {{S::DidYouKnow_WaitForPlayer, E::NextQuestion}, S::DidYouKnow_NextQuestion_Transition},
      {{S::DidYouKnow_NextQuestion_Transition, E::NextQuestion_TransitionComplete}, S::WaitForPlayerAnswer},
      {{S::DidYouKnow_WaitForPlayer, E::EndQuizReward}, S::DidYouKnow_WaitForRewardResult},
      {{S::DidYouKnow_WaitForPlayer, E::EndQuizNoReward}, S::DidYouKnow_Leaving_Transition},
      {{S::DidYouKnow_Leaving_Transition, E::DidYouKnow_TransitionComplete}, S::Closed},
  };
  for (const auto& [state, stateName] : Utils::EnumValues<S>::entries) {
    for (const auto& [event, eventName] : Utils::EnumValues<E>::entries) {
      // A new machine for each pair, because the event under test may move it away from the state.
      QuizMenuMachine machine;
      // An assertion rather than an expectation: without the right starting state the checks below
      // would mean nothing, so the test stops here.
      ASSERT_TRUE(QuizMenuMachineAt::Reach(machine, state, table)) << stateName << " cannot be reached";
      const auto found = table.find({state, event});
      // The call gives back the state before the event and an optional next state, which is empty
      // when the event was ignored.
      const auto [before, next] = machine.HandleTransitionEvent(event);
      EXPECT_EQ(before, state);
      EXPECT_EQ(next.HasValue(), found != table.end()) << stateName << " on " << eventName;
      // Also checks the stored state, so a machine that reports a move without making it, or moves
      // without reporting it, is caught.
      EXPECT_EQ(machine.CurrentState(), found != table.end() ? found->second : state) << stateName << " on " << eventName;
    }
  }
}

}  // namespace quiz_menu_machine_test
}  // namespace Lettora::Scripts::Runtime::Quiz
