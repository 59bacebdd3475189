// Stand-in: leaves out the quiz's flow; its status stays NotRunning unless a test sets it.
#pragma once
/// The quiz's flow status as the menu flow reads it (which quiz runs, where
/// it came from and where it leads), and the quiz screen's closing signal.
/// Every status is notified, also one equal to the last.

#include <cstdint>
#include <memory>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/optional/optional.h"
#include "shared/levels/level_config_data.h"
#include "platform/config/level_configuration.h"
#include "ui/flow/transitions/menu_models.h"

namespace Lettora::Scripts::Runtime::Quiz {

using QuizLevel = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<Levels::LevelConfigData>>;

enum class QuizFlowState : int32_t { Starting = 0, Running = 1, Ending = 2, NotRunning = 3 };

struct QuizFlowStatus {
  QuizFlowState Status = QuizFlowState::NotRunning;
  Common::Optional<int32_t> QuizIndex;
  Common::Optional<::Transitions::MenuType> FromMenu;
  Common::Optional<::Transitions::MenuType> PostQuizMenu;
  Common::Optional<QuizLevel> NextLevel;
  bool operator==(const QuizFlowStatus&) const = default;
};

/// The quiz screen closes towards NextMenu, with the level to play next when there is one.
template <class TLevelConfigData>
struct WantToHideQuizMenu {
  ::Transitions::MenuType NextMenu = ::Transitions::MenuType::SplashMenu;
  Common::Optional<std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>> NextLevel;
  bool operator==(const WantToHideQuizMenu&) const = default;
};

/// The player chose a quiz in the list of quizzes.
struct WantToShowQuizFromListPopup {
  int32_t QuizIndex = 0;
  bool operator==(const WantToShowQuizFromListPopup&) const = default;
};

class QuizFlowController final {
 public:
  /// Publishes Starting then Running; a start while a quiz runs replaces it.
  void Start(int32_t quizIndex, ::Transitions::MenuType fromMenu, ::Transitions::MenuType postQuizMenu,
             Common::Optional<QuizLevel> nextLevel) {
    optionalQuizIndex = Common::Optionals::Of(quizIndex);
    optionalFromMenu = Common::Optionals::Of(fromMenu);
    optionalPostQuizMenu = Common::Optionals::Of(postQuizMenu);
    optionalNextLevel = std::move(nextLevel);
    Publish(QuizFlowState::Starting);
    Publish(QuizFlowState::Running);
  }
  /// Publishes Ending, then NotRunning with only the menu it came from kept.
  void End() {
    Publish(QuizFlowState::Ending);
    optionalQuizIndex = {};
    optionalPostQuizMenu = {};
    optionalNextLevel = {};
    Publish(QuizFlowState::NotRunning);
  }

  /// NotRunning with every optional empty until the quiz runs.
  engine::rx::ReactiveProperty<QuizFlowStatus> currentFlowStatus{QuizFlowStatus{}};

 private:
  void Publish(QuizFlowState state) {
    currentFlowStatus.SetValueAndForceNotify(
        {state, optionalQuizIndex, optionalFromMenu, optionalPostQuizMenu, optionalNextLevel});
  }

  Common::Optional<int32_t> optionalQuizIndex;
  Common::Optional<::Transitions::MenuType> optionalFromMenu;
  Common::Optional<::Transitions::MenuType> optionalPostQuizMenu;
  Common::Optional<QuizLevel> optionalNextLevel;
};

}  // namespace Lettora::Scripts::Runtime::Quiz
