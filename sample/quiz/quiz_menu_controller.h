#pragma once
/// The quiz menu: opened after an even level (when the end of level leads to
/// it) or from the list of quizzes, it shows the quiz's first question (its
/// category, its text with a blank, its answers then the right answer's
/// number) and leaves by Skip or Complete. It only emits intents; the menu
/// transitions make the menu changes and the quiz save records the quiz.
///
/// Every emission is synchronous with its trigger, in this order:
///   end of level towards the quiz: WantToShowQuizMenu{EndGameMenu}, QuizStarted
///   Skip / Complete:               WantToHideQuizMenu (once a next menu was set), QuizEnded
/// A quiz after a level leads on to the next level, or home when there is none.
/// The controller hears its own QuizStarted before anyone bound after it, so
/// the texts are set before the save records the start. A click while no quiz
/// runs still emits the hide intent and an end with quiz number -1.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "meta/quiz/quiz_data.h"
#include "sample/quiz/quiz_signals.h"
#include "sample/root/end_of_level.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Runtime::Quiz {

/// Where the question's placeholders go: two em dashes lowered by half a line.
inline constexpr const char* kQuizBlank = "<voffset=-0.5em>\u2014\u2014</voffset>";

/// The question with every placeholder filled by the blank.
inline std::string QuestionWithBlank(const std::string& question) {
  const int32_t blanks = std::max<int32_t>(1, ::Quiz::Runtime::BlankCount(question));
  const std::vector<engine::core::FormatArg> args(static_cast<size_t>(blanks), engine::core::FormatArg(kQuizBlank));
  return engine::core::FormatComposite(engine::core::Culture::Current(), question, args);
}

/// Every answer followed by a line break, then the right answer's number.
inline std::string AnswersText(const ::Quiz::Runtime::QuizEntry& entry) {
  std::string text;
  for (const std::string& answer : entry.Answers) text += answer + "\n";
  return text + std::to_string(entry.RightAnswer);
}

template <class TLevelConfigData>
class QuizMenuController final : public Common::AbstractController,
                                 public virtual Common::IObservable<WantToHideQuizMenu<TLevelConfigData>>,
                                 public virtual Common::IObservable<QuizEnded>,
                                 public virtual Common::IObservable<::Quiz::Runtime::QuizStarted>,
                                 public virtual Common::IObservable<WantToShowQuizMenu>,
                                 public virtual Common::IObservable<::Quiz::Runtime::QuizQuestionStarted>,
                                 public virtual Common::IObservable<::Quiz::Runtime::QuizQuestionEnded> {
 public:
  using Level = ::Transitions::LevelConfigurationPtr<TLevelConfigData>;
  using Hide = WantToHideQuizMenu<TLevelConfigData>;
  using EndGameHide = Game::WantToHideEndGameMenu<TLevelConfigData>;
  using IButton = Common::Component::Runtime::IButton;
  using QuizStarted = ::Quiz::Runtime::QuizStarted;
  using QuizQuestionStarted = ::Quiz::Runtime::QuizQuestionStarted;
  using QuizQuestionEnded = ::Quiz::Runtime::QuizQuestionEnded;
  /// The list popup's configuration ("Popups/QuizList") is not injected: nothing here reads it.
  using Inject = engine::di::Deps<Common::IObservable<EndGameHide>, engine::di::Id<"QuizMenu/SkipButon", IButton>,
                                  engine::di::Id<"QuizMenu/CompleteButon", IButton>,
                                  engine::di::Id<"QuizMenu/QuestionType", engine::scene::Text>,
                                  engine::di::Id<"QuizMenu/Questions", engine::scene::Text>,
                                  engine::di::Id<"QuizMenu/Answers", engine::scene::Text>, IQuizProgressionService,
                                  Common::IObservable<WantToShowQuizFromListPopup>>;
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<Hide>, Common::IObservable<QuizEnded>, Common::IObservable<QuizStarted>,
                             Common::IObservable<WantToShowQuizMenu>, Common::IObservable<QuizQuestionStarted>,
                             Common::IObservable<QuizQuestionEnded>>;

  QuizMenuController(std::shared_ptr<Common::IObservable<EndGameHide>> wantToHideEndGameMenu,
                     std::shared_ptr<IButton> skipButton, std::shared_ptr<IButton> completeButton,
                     std::shared_ptr<engine::scene::Text> questionTypeText, std::shared_ptr<engine::scene::Text> questionsText,
                     std::shared_ptr<engine::scene::Text> answersText,
                     std::shared_ptr<IQuizProgressionService> quizProgressionService,
                     std::shared_ptr<Common::IObservable<WantToShowQuizFromListPopup>> wantToShowQuizFromListPopup)
      : wantToHideEndGameMenu(std::move(wantToHideEndGameMenu)),
        skipButton(std::move(skipButton)),
        completeButton(std::move(completeButton)),
        questionTypeText(std::move(questionTypeText)),
        questionsText(std::move(questionsText)),
        answersText(std::move(answersText)),
        quizProgressionService(std::move(quizProgressionService)),
        wantToShowQuizFromListPopup(std::move(wantToShowQuizFromListPopup)) {}

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Hide> observer) override {
    return hideSubject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<QuizEnded> observer) override {
    return endedSubject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<QuizStarted> observer) override {
    return startedSubject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<WantToShowQuizMenu> observer) override {
    return showSubject.SubscribeObserver(std::move(observer));
  }
  /// Never emits in the sample.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<QuizQuestionStarted> observer) override {
    return questionStartedSubject.SubscribeObserver(std::move(observer));
  }
  /// Never emits in the sample.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<QuizQuestionEnded> observer) override {
    return questionEndedSubject.SubscribeObserver(std::move(observer));
  }

  /// The running quiz's number; -1 when none runs.
  int32_t CurrentQuizId() const { return currentQuizId; }

 protected:
  void InitializeController() override {
    using ::Transitions::MenuType;
    Disposable.Add(startedSubject.Subscribe([this](const QuizStarted& started) { ShowQuiz(started.QuizIndex); }));
    Disposable.Add(wantToHideEndGameMenu->Subscribe([this](const EndGameHide& hide) {
      if (hide.NextMenu != MenuType::QuizMenu) return;
      optionalNextLevel = hide.NextLevel;
      const auto next = quizProgressionService->GetNextQuizIndexToUnlock();
      if (!next.HasValue()) {
        engine::core::Log::Warning("Error !! No next quiz entry !");
        return;
      }
      nextMenuToDisplay = Common::Optionals::Of(MenuType::InGameMenu);
      showSubject.OnNext(WantToShowQuizMenu{MenuType::EndGameMenu});
      startedSubject.OnNext(QuizStarted{next.Value()});
    }));
    Disposable.Add(wantToShowQuizFromListPopup->Subscribe([this](const WantToShowQuizFromListPopup& chosen) {
      optionalNextLevel = Common::Optionals::Empty<Level>();
      nextMenuToDisplay = Common::Optionals::Of(MenuType::SplashMenu);
      showSubject.OnNext(WantToShowQuizMenu{MenuType::SplashMenu});
      startedSubject.OnNext(QuizStarted{chosen.QuizIndex});
    }));
    Disposable.Add(skipButton->OnClickAsObservable().Subscribe([this](const engine::rx::Unit&) { End(QuizEndStatus::Skipped); }));
    Disposable.Add(
        completeButton->OnClickAsObservable().Subscribe([this](const engine::rx::Unit&) { End(QuizEndStatus::Rewarded); }));
  }

 private:
  /// The quiz's first question that exists; the texts keep their content when there is none.
  void ShowQuiz(int32_t quizIndex) {
    currentQuizId = quizIndex;
    const auto entries = quizProgressionService->GetQuizEntries(quizIndex);
    if (entries.empty()) {
      engine::core::Log::Error(engine::core::Format("QuizQuestion {0} not found", currentQuizId));
      return;
    }
    const ::Quiz::Runtime::QuizEntry& entry = entries.front();
    std::string question;
    try {
      question = QuestionWithBlank(entry.Question);
    } catch (const std::exception& e) {
      engine::core::Log::Error("QuizQuestion " + entry.Id + " has a malformed question: " + e.what());
      return;
    }
    questionTypeText->SetText(entry.Category);
    questionsText->SetText(std::move(question));
    answersText->SetText(AnswersText(entry));
  }

  void End(QuizEndStatus status) {
    if (nextMenuToDisplay.HasValue()) {
      // After the last level there is no level to go on to: the way out is the home screen.
      const bool noLevel = !optionalNextLevel.HasValue() || !optionalNextLevel.Value();
      const auto next = nextMenuToDisplay.Value() == ::Transitions::MenuType::InGameMenu && noLevel
                            ? ::Transitions::MenuType::SplashMenu
                            : nextMenuToDisplay.Value();
      hideSubject.OnNext(Hide{next, optionalNextLevel});
    }
    endedSubject.OnNext(QuizEnded{currentQuizId, status});
    currentQuizId = -1;
  }

  std::shared_ptr<Common::IObservable<EndGameHide>> wantToHideEndGameMenu;
  std::shared_ptr<IButton> skipButton;
  std::shared_ptr<IButton> completeButton;
  std::shared_ptr<engine::scene::Text> questionTypeText;
  std::shared_ptr<engine::scene::Text> questionsText;
  std::shared_ptr<engine::scene::Text> answersText;
  std::shared_ptr<IQuizProgressionService> quizProgressionService;
  std::shared_ptr<Common::IObservable<WantToShowQuizFromListPopup>> wantToShowQuizFromListPopup;

  int32_t currentQuizId = -1;
  Common::Optional<::Transitions::MenuType> nextMenuToDisplay;
  Common::Optional<Level> optionalNextLevel;
  engine::rx::Subject<Hide> hideSubject;
  engine::rx::Subject<QuizEnded> endedSubject;
  engine::rx::Subject<QuizStarted> startedSubject;
  engine::rx::Subject<WantToShowQuizMenu> showSubject;
  engine::rx::Subject<QuizQuestionStarted> questionStartedSubject;
  engine::rx::Subject<QuizQuestionEnded> questionEndedSubject;
};

}  // namespace SampleGame::Scripts::Runtime::Quiz
