/*
 * Turns signals from the quiz and the popups into the feature status, a visit note, the burger
 * menu's look and analytics events. Each controller subscribes in InitializeController and hands
 * its subscriptions to Disposable. The feature status set by the first controller drives the menu
 * entry of the second. The third subscribes in two stages: its quiz and question subscriptions are
 * made once the tagging signal arrives, and sit in a separate holder.
 */
#include "meta/quiz/quiz_feature.h"

#include <utility>

namespace Lettora::Scripts::Runtime::Quiz {

void QuizFeatureController::InitializeController() {
  Disposable.Add(initialized->Subscribe(
      [this](const ::Quiz::Runtime::QuizInitializedInfo&) { status.SetValueAndForceNotify(QuizFeatureStatus{true}); }));
  Disposable.Add(popupStates->Subscribe([this](const ::Popups::PopupState<Popups::PopupType>& state) {
    // Opening and closing also pass through here; waiting for Opened gives one note per opening.
    if (state.CustomInfo != Popups::PopupType::QuizList || state.TransitionState != ::Popups::PopupTransitionState::Opened) return;
    // The language is asked for at each opening, so a language changed during the session gets its
    // own key.
    preferences->SetInt(GetQuizListPopupVisitedPlayerPrefKey(languages->GetLanguageFromPlayerPrefOrPhoneSettings()), 1);
    preferences->Save();
  }));
}

void QuizButtonController::InitializeController() {
  Disposable.Add(feature->FeatureStatus().Subscribe([this](const QuizFeatureStatus& status) {
    burgerMenuQuizRoot->GetGameObject().SetActive(status.Available);
  }));
  Disposable.Add(save->CurrentSave().Subscribe(
      [this](const ::Quiz::Runtime::QuizSave& current) { burgerMenuPictoQuiz->SetActive(HasQuizToWin(current)); }));
}

void QuizTagController::InitializeController() {
  Disposable.Add(tagging->Subscribe([this](const Startup::FirebaseTagInitializedInfo&) {
    // Shared ownership keeps the four subscriptions alive inside the disposable stored below,
    // after this handler has returned.
    auto held = std::make_shared<engine::rx::CompositeDisposable>();
    held->Add(quizStarted->Subscribe([this](const UserQuizStartedInfo& info) {
      eventLogger->GameStarted(info.LevelId, info.LevelIndex, "quiz", nullptr);
    }));
    held->Add(quizEnded->Subscribe([this](const UserQuizEndedInfo& info) {
      eventLogger->GameEnded(info.LevelId, info.LevelIndex, "quiz", info.Score, nullptr);
    }));
    held->Add(questionStarted->Subscribe([this](const UserQuestionStartedInfo& info) { TagQuestionStarted(info); }));
    held->Add(questionEnded->Subscribe([this](const UserQuestionEndedInfo& info) { TagQuestionEnded(info); }));
    // Setting the serial holder disposes what it held before, so a repeated tagging signal does
    // not send each event twice.
    listening.Set(engine::rx::Disposable::Create([held] { held->Dispose(); }));
  }));
  // The holder is not itself in Disposable, so its subscriptions, which capture this, are ended
  // through this entry.
  Disposable.Add(engine::rx::Disposable::Create([this] { listening.Dispose(); }));
}

void QuizTagController::TagQuestionStarted(const UserQuestionStartedInfo& info) {
  auto list = pool->Get(Analytics::NameValue("question_id", info.QuestionId), Analytics::NameValue("level_id", info.LevelId),
                        Analytics::NameValue("level_index", int64_t{info.LevelIndex}), Analytics::NameValue("lattice_type", "quiz"));
  // The logger gets a raw pointer; the list stays owned here until the call returns and goes back
  // to the pool afterwards.
  eventLogger->CustomEvent("question_started", false, list.get());
  pool->FreeItem(std::move(list));
}

void QuizTagController::TagQuestionEnded(const UserQuestionEndedInfo& info) {
  auto list = pool->GetItem();
  // The order of the fields matters to the tests, which find the response at position 3 and the
  // status at position 4.
  list->emplace_back("question_id", info.QuestionId);
  list->emplace_back("level_id", info.LevelId);
  list->emplace_back("level_index", int64_t{info.LevelIndex});
  list->emplace_back("response", ResponseName(info.Response));
  list->emplace_back("status", StatusName(info.Status));
  list->emplace_back("lattice_type", "quiz");
  eventLogger->CustomEvent("question_ended", false, list.get());
  pool->FreeItem(std::move(list));
}

}  // namespace Lettora::Scripts::Runtime::Quiz
