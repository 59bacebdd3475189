#pragma once
/// The sample game's quiz: the status of an ended quiz, the quiz menu's
/// intents, and what the rest of the sample asks of the quiz progression.

#include <cstdint>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_data.h"
#include "meta/quiz/quiz_flow.h"
#include "meta/quiz/quiz_progression.h"
#include "meta/quiz/quiz_services.h"
#include "meta/quiz/quiz_tables.h"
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

/// The quizzes the player chooses in the list, as the quiz menu hears them; the list pushes them.
class QuizListChoices final : public Common::IObservable<WantToShowQuizFromListPopup> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<WantToShowQuizFromListPopup>>;
  void Choose(int32_t quizIndex) { chosen.OnNext({quizIndex}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowQuizFromListPopup> observer) override {
    return chosen.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<WantToShowQuizFromListPopup> chosen;
};

/// Which quizzes exist, which comes next, and whether it follows a level:
/// the quiz tree's service, over the sample's table.
using IQuizProgressionService = ::Quiz::Runtime::IQuizProgressionService;

/// The sample's quiz rules: the quiz after the highest saved one, offered
/// after even levels; a won quiz may be played and saved again; no earlier
/// version's preference to migrate.
inline ::Quiz::Runtime::QuizTable SampleQuizTable() {
  return {::Quiz::Runtime::NextQuizRule::AfterHighestRecord, ::Quiz::Runtime::QuizOfferRule::EvenLevels, false, ""};
}

}  // namespace SampleGame::Scripts::Runtime::Quiz
