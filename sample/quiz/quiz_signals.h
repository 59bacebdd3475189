#pragma once
/// The sample game's quiz: the status of an ended quiz, the quiz menu's
/// intents, and what the rest of the sample asks of the quiz progression.

#include <cstdint>
#include <string>
#include <vector>

#include "foundations/optional/optional.h"
#include "meta/quiz/quiz_data.h"
#include "meta/quiz/quiz_flow.h"
#include "meta/quiz/quiz_progression.h"
// WantToShowQuizMenu: the menus read it, the quiz menu emits it.
#include "sample/menus/menu_signals.h"
#include "ui/flow/transitions/menu_models.h"

namespace SampleGame::Scripts::Runtime::Quiz {

/// The sample's own status of an ended quiz (not the shipped game's type).
enum class QuizEndStatus : int32_t { Unreached = 0, Skipped = 1, Rewarded = 2 };

using QuizEnded = ::Quiz::Runtime::QuizEnded<QuizEndStatus>;

/// Leave the quiz menu towards NextMenu, with the level to play when NextMenu
/// is the in-game menu: the shipped game's closing signal, which the menu
/// transitions of both games read.
template <class TLevelConfigData>
using WantToHideQuizMenu = Lettora::Scripts::Runtime::Quiz::WantToHideQuizMenu<TLevelConfigData>;

/// The player chose a quiz in the list of quizzes.
struct WantToShowQuizFromListPopup {
  int32_t QuizIndex = 0;
  bool operator==(const WantToShowQuizFromListPopup&) const = default;
};

/// Which quizzes exist, which comes next, and whether it follows a level. The
/// end of a level asks only the last question, through the base it shares
/// with the shipped game's end of level.
class IQuizProgressionService : public Lettora::Scripts::Runtime::Quiz::IQuizProgressionService {
 public:
  /// The questions of the language divided by "quiz_question_count" (0 when that is 0).
  virtual int32_t NumberOfQuizes() const = 0;
  /// The quiz to offer next; empty when none is left.
  virtual Common::Optional<int32_t> GetNextQuizIndex() const = 0;
  /// The questions of the quiz that exist, in order.
  virtual std::vector<::Quiz::Runtime::QuizEntry> GetQuizEntries(int32_t quizIndex) const = 0;
  /// The ids of the quiz's questions joined with "-".
  virtual std::string GetQuizId(int32_t quizIndex) const = 0;
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
