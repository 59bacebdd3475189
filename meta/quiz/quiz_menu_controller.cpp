/*
 * Runs the quiz screen as a state machine: clicks, timers, ad results and balance updates raise
 * events, and OnState carries out what each new state asks for. A state moves on by starting a
 * timer, by raising the next event at once, or by waiting for a reply from outside. The flow's
 * Starting status must come before the menu opens, since it loads the questions that opening
 * depends on. Timed steps share one pending slot, so a new one replaces the last. Closing reports
 * the result, ends the flow and then sends the player on to the next menu.
 */
#include "meta/quiz/quiz_menu_controller.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/composite_format.h"
#include "engine/core/log.h"
#include "engine/rx/rx.h"
#include "engine/tasks/asset_await.h"
#include "foundations/collections/enumerable_extensions.h"
#include "foundations/result/argument_errors.h"
#include "meta/quiz/quiz_menu_rules.h"

namespace Lettora::Scripts::Runtime::Quiz {

namespace {

using S = QuizMenuState;
using E = QuizMenuEvent;
using ButtonState = QuizAnswerButtonState;

// A null object is skipped, so a view may leave out parts of the screen.
void Show(engine::scene::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
void Write(engine::scene::Text* text, std::string value) {
  if (text) text->SetText(std::move(value));
}

}  // namespace

std::string ResponseName(UserQuestionEndedInfoResponse response) {
  switch (response) {
    case UserQuestionEndedInfoResponse::A: return "A";
    case UserQuestionEndedInfoResponse::B: return "B";
    case UserQuestionEndedInfoResponse::C: return "C";
  }
  // Reached by a value outside the enumerators, which is then sent as its number. Having no
  // default case lets compilers warn when a new enumerator is not handled.
  return std::to_string(static_cast<int32_t>(response));
}

std::string StatusName(UserQuestionEndedInfoStatus status) {
  switch (status) {
    case UserQuestionEndedInfoStatus::Right: return "right";
    case UserQuestionEndedInfoStatus::Continue: return "continue";
    case UserQuestionEndedInfoStatus::Try_again: return "try_again";
    case UserQuestionEndedInfoStatus::Quit: return "quit";
  }
  return std::to_string(static_cast<int32_t>(status));
}

// Sets everything that depends on the state in one go, so no trace of the previous state remains.
// Hidden switches off the button and all three backgrounds; of the visible states, only Clickable
// accepts input.
void QuizAnswerButtonView::SetState(QuizAnswerButtonState state) {
  State = state;
  if (Button) {
    Button->GetGameObject().SetActive(state != ButtonState::Hidden);
    Button->SetInteractable(state == ButtonState::Clickable);
  }
  const bool white = state == ButtonState::Clickable || state == ButtonState::Unclickable;
  Show(WhiteBackground, white);
  Show(GreenBackground, state == ButtonState::Correct);
  Show(RedBackground, state == ButtonState::Incorrect);
  // Dark text on the white background, white text on green or red.
  if (Label) Label->SetColor(white ? engine::core::Color{0.1f, 0.1f, 0.12f, 1} : engine::core::Color{1, 1, 1, 1});
}

void QuizAnswerButtonView::SetAnswer(const std::string& text) { Write(Label, text); }

QuizMenuController::QuizMenuController(Dependencies deps) : own(std::move(deps)) {}

// The fallback stands in for a missing key only; a configured 0 is returned as 0.
int32_t QuizMenuController::IntValue(std::string_view key, int32_t fallback) const {
  return own.configValues->HasIntValue(key) ? own.configValues->GetIntValue(key) : fallback;
}

std::string QuizMenuController::QuizId() const { return own.progression->GetQuizId(currentQuizIndex); }

// Looks through the save at the moment of the call, so the answer can change once a reward has
// been recorded. A quiz without a record counts as not rewarded.
bool QuizMenuController::AlreadyRewarded() const {
  for (const auto& record : own.save.Get()->CurrentSave().Value().Entries) {
    if (record.QuizIndex == currentQuizIndex && record.State == ::Quiz::Runtime::QuizEntryState::Rewarded) return true;
  }
  return false;
}

void QuizMenuController::InitializeController() {
  QuizMenuExposer& view = *own.exposer;
  // The index is captured by value, so each handler keeps its own button number after the loop.
  for (int32_t b = 0; b < 3; ++b) {
    if (auto* button = view.AnswerButtons[static_cast<size_t>(b)].Button) {
      Disposable.Add(button->OnClick().Subscribe([this, b](engine::rx::Unit) {
        // The buttons already look clickable during the transition into a question, so a tap that
        // comes too early is dropped here.
        if (machine.CurrentState() == S::WaitForPlayerAnswer) Answer(b);
      }));
    }
  }
  Disposable.Add(own.wantToInitialize->Subscribe(
      [this](const ::Quiz::Runtime::WantToInitializeQuizConfiguration&) { LoadRewards(Token()).Forget(); }));
  // The first value is the state the machine already has. Handling an initial Closed would run
  // Close and announce the end of a quiz that never began.
  Disposable.Add((machine.AsObservable() | engine::rx::Skip(1)).Subscribe([this](S state) { OnState(state); }));
  // The questions are set up on Starting, before Running is published. Ending clears the index, so
  // whatever needs it must be sent before the flow ends.
  Disposable.Add(own.flow->currentFlowStatus.AsObservable().Subscribe([this](const QuizFlowStatus& status) {
    if (status.Status == QuizFlowState::Starting) SetUp(status);
    if (status.Status == QuizFlowState::Ending) currentQuizIndex = -1;
  }));
  // Other menu changes are reduced to open or not open, and repeats are dropped, so one opening
  // raises one event.
  Disposable.Add((own.menuState->CurrentMenuState().AsObservable() |
                  engine::rx::Select([](const ::Transitions::MenuState& m) { return m.IsOpen(::Transitions::MenuType::QuizMenu); }) |
                  engine::rx::DistinctUntilChanged())
                     .Subscribe([this](bool open) {
                       if (!open) return;
                       if (!quizEntries.empty()) {
                         Raise(E::Opening);
                         return;
                       }
                       // A quiz with no question: go on where it would have led.
                       engine::core::Log::Warning("QuizMenu opened for quiz " + std::to_string(currentQuizIndex) +
                                                  " without questions");
                       // Passes through none of the states, so no quiz start or end is reported.
                       hides.OnNext(GoingOn());
                     }));
  // The screen hides while any popup covers it.
  Disposable.Add(own.popupStates->Subscribe([this](const ::Popups::PopupState<Popups::PopupType>& popup) {
    if (own.exposer->RootGroup) {
      // Any state other than Closed makes the screen transparent, including the popup's
      // transitions. The objects stay active, so the state machine is not disturbed.
      own.exposer->RootGroup->SetAlpha(popup.TransitionState == ::Popups::PopupTransitionState::Closed ? 1.0f : 0.0f);
    }
  }));
  if (own.rewardedReady && view.TryAgainGroup) {
    Disposable.Add(engine::rx::CombineLatest(machine.AsObservable(), own.rewardedReady->IsRewardedVideoReady().AsObservable())
                       .Subscribe([this](const std::tuple<S, bool>& latest) {
                         // Trying again costs a rewarded video, so the offer shows while a video
                         // is ready and the quiz is not closed. Either change updates it.
                         own.exposer->TryAgainGroup->SetActive(std::get<0>(latest) != S::Closed && std::get<1>(latest));
                       }));
  }
  if (view.PlayButton) Disposable.Add(view.PlayButton->OnClick().Subscribe([this](engine::rx::Unit) { Raise(E::StartQuiz); }));
  if (view.LeaveButton) Disposable.Add(view.LeaveButton->OnClick().Subscribe([this](engine::rx::Unit) { Raise(E::Leaving); }));
  if (view.TryAgainButton) Disposable.Add(view.TryAgainButton->OnClick().Subscribe([this](engine::rx::Unit) { Raise(E::TryAgain); }));
  if (view.ContinueButton) Disposable.Add(view.ContinueButton->OnClick().Subscribe([this](engine::rx::Unit) { Raise(E::Continue); }));
  if (view.AnecdoteButton) {
    Disposable.Add(view.AnecdoteButton->OnClick().Subscribe([this](engine::rx::Unit) {
      // The tap counts once the anecdote is fully shown. Without the check, an early tap would
      // move on while the anecdote's own timer was still running.
      if (machine.CurrentState() == S::DidYouKnow_WaitForPlayer) NextOrEnd();
    }));
  }
  Disposable.Add(own.rewardedResults->Subscribe([this](const Common::Application::AdRewardedResult<RewardedSource>& result) {
    // Rewarded videos are shared with other parts of the game; results for other sources are
    // ignored.
    if (result.SourceInfo != RewardedSource::QuizTryAgain) return;
    Raise(result.ResultType == Common::Application::AdRewardedResultType::Completed ? E::TryAgainSuccess : E::TryAgainFailed);
  }));
  Disposable.Add(own.currencyUpdates->Subscribe([this](const Currencies::CurrencyUpdate& update) {
    // This is the reply to a currency reward: DrawAndGrant asks for the transaction, and the
    // balance update carrying this reason moves the quiz on.
    if (update.Reason == Currencies::CurrencyUpdateReason::EarnFromQuiz) Raise(E::RewardSuccess);
  }));
  if (own.discountsStarted) {
    // The same reply for a discount reward, which changes no balance.
    Disposable.Add(own.discountsStarted->Subscribe([this](const QuizDiscountStarted&) { Raise(E::RewardSuccess); }));
  }
  Disposable.Add(own.animations->Status().AsObservable().Subscribe([this](const Animations::AnimationRewardsStatus& status) {
    // The machine moves on when the reward animation has stopped; animations started elsewhere are
    // told apart by their source.
    if (!status.OnGoing && status.Source == Animations::AnimationSource::QuizMenu) Raise(E::CollectReward_TransitionComplete);
  }));
  // A timer left running would call back into a destroyed controller.
  Disposable.Add(engine::rx::Disposable::Create([this] { pending.Dispose(); }));
  ResetScreen();
}

// Raises the event after a delay. Setting the slot cancels the timer before it: pressing play
// during the start countdown begins the next transition, whose timer replaces the countdown's.
void QuizMenuController::After(double seconds, QuizMenuEvent event) {
  pending.Set(engine::rx::Timer(engine::core::Seconds(seconds), *own.scheduler).Subscribe([this, event](int64_t) { Raise(event); }));
}

// Takes over what the flow says about the quiz and puts the screen in its starting look. The quiz
// index must be set first, since both the questions and the rewarded check are looked up by it.
void QuizMenuController::SetUp(const QuizFlowStatus& status) {
  QuizMenuExposer& view = *own.exposer;
  // Without a menu to follow, the quiz leads into the game; GoingOn corrects that when there is no
  // level.
  nextMenu = status.PostQuizMenu.HasValue() ? status.PostQuizMenu.Value() : ::Transitions::MenuType::InGameMenu;
  nextLevel = status.NextLevel;
  currentQuizIndex = status.QuizIndex.HasValue() ? status.QuizIndex.Value() : -1;
  quizEntries = own.progression->GetQuizEntries(currentQuizIndex);
  const bool rewarded = AlreadyRewarded();
  currentQuizEntryIndex = 0;
  Show(view.JinglePanel, false);
  const std::string help = own.localization->Get(rewarded ? "Quiz_Jingle_Menu_Help_Rewarded" : "Quiz_Jingle_Menu_Help");
  // The help text comes from the translations. If its placeholders cannot be filled, it is shown
  // as it stands rather than stopping the quiz.
  try {
    Write(view.OnboardingText, engine::core::Format(help, static_cast<int32_t>(quizEntries.size())));
  } catch (const std::exception&) {
    Write(view.OnboardingText, help);
  }
  Write(view.ProgressText, "0/" + std::to_string(quizEntries.size()));
  // The gift is a promise of a reward, so it is left out for a quiz already won.
  Show(view.GiftHolder, !rewarded);
  ResetScreen();
  // The same key and fallback as in PayToContinue; they must stay equal, or the price shown
  // differs from the price charged.
  Write(view.ContinuePriceText, own.localization->GetNumberStringFormat(IntValue("quiz_continue_coins_price", 25)));
}

// Hides the question, anecdote, answers, badges and bottom bar. The jingle panel and the gift are
// left alone; callers handle those themselves.
void QuizMenuController::ResetScreen() {
  QuizMenuExposer& view = *own.exposer;
  Show(view.QuestionPanel, false);
  Show(view.AnecdotePanel, false);
  for (auto& button : view.AnswerButtons) button.SetState(ButtonState::Hidden);
  Show(view.RightBadge, false);
  Show(view.WrongBadge, false);
  Show(view.BottomBar, false);
}

// Writes the question with the given button's answer worked into its blanks, using the insert text
// as the pattern for the blank, green or red look.
void QuizMenuController::ShowQuestion(std::string_view insert, int32_t button) {
  const auto& entry = Entry();
  // Buttons are shuffled, so a button number is not an answer number. With the order 2, 0, 1,
  // button 0 stands for answer 2.
  const int32_t answer = buttonToAnswer[static_cast<size_t>(button)];
  const std::string& text = entry.Answers.at(static_cast<size_t>(answer));
  try {
    Write(own.exposer->QuestionText, FilledQuestion(entry.Question, text, insert));
  } catch (const std::exception& fault) {
    // A question that cannot be filled is logged and shown raw, so the quiz can still be played to
    // its end.
    engine::core::Log::Error("QuizQuestion " + entry.Id + " cannot be shown: " + fault.what());
    Write(own.exposer->QuestionText, entry.Question);
  }
}

// Prepares the current question. The order is kept without shuffle, so a player trying again finds
// the answers where they were.
void QuizMenuController::SetUpQuestion(bool shuffle) {
  if (shuffle) {
    // Mixes the order left by the last question in place; the list always remains a permutation of
    // the same answers.
    if (own.random) {
      Common::IEnumerableExtensions::ShuffleList(buttonToAnswer, *own.random);
    } else {
      Common::IEnumerableExtensions::ShuffleList(buttonToAnswer, fallbackRandom);
    }
  }
  const auto& entry = Entry();
  // Must follow the shuffle. With the order 2, 0, 1 and right answer 0, the correct button is 1.
  correctButtonIndex = CorrectButtonIndex({buttonToAnswer.begin(), buttonToAnswer.end()}, entry.RightAnswer);
  Write(own.exposer->CategoryText, entry.Category);
  ShowQuestion(QuestionBlankText, 0);
  for (size_t b = 0; b < 3; ++b) {
    const auto answer = static_cast<size_t>(buttonToAnswer[b]);
    // An answer missing from the entry leaves an empty label instead of reading past the list.
    own.exposer->AnswerButtons[b].SetAnswer(answer < entry.Answers.size() ? entry.Answers[answer] : std::string());
  }
  // Counts the questions already done: the last of three shows "2/3", and "3/3" is written when
  // the reward is collected.
  Write(own.exposer->ProgressText, std::to_string(currentQuizEntryIndex) + "/" + std::to_string(quizEntries.size()));
}

// Relies on lastButtonClickedIndex, which Answer sets before it raises the event that leads here.
void QuizMenuController::SetButtons(QuizAnswerButtonState chosen, QuizAnswerButtonState others) {
  for (int32_t b = 0; b < 3; ++b) {
    own.exposer->AnswerButtons[static_cast<size_t>(b)].SetState(b == lastButtonClickedIndex ? chosen : others);
  }
}

void QuizMenuController::Answer(int32_t button) {
  if (auto* clicked = own.exposer->AnswerButtons[static_cast<size_t>(button)].Button) clicked->SetInteractable(false);
  // Stored before raising, because the states entered next read it for colours, texts and the
  // question report.
  lastButtonClickedIndex = button;
  Raise(button == correctButtonIndex ? E::ChoosingCorrectAnswer : E::ChoosingWrongAnswer);
}

void QuizMenuController::NextOrEnd() {
  // The index counts from zero, so with three questions the quiz ends at index 2.
  if (currentQuizEntryIndex + 1 == static_cast<int32_t>(quizEntries.size())) {
    Raise(AlreadyRewarded() ? E::EndQuizNoReward : E::EndQuizReward);
  } else {
    Raise(E::NextQuestion);
  }
}

// Reports the chosen answer by its place in the question's own list, not by the button tapped, so
// the report does not depend on the shuffle.
void QuizMenuController::QuestionEnded(UserQuestionEndedInfoStatus status) {
  const auto answer = buttonToAnswer[static_cast<size_t>(lastButtonClickedIndex)];
  questionEndedInfo.OnNext(
      {Entry().Id, QuizId(), currentQuizIndex, static_cast<UserQuestionEndedInfoResponse>(answer), status});
}

void QuizMenuController::PayToContinue() {
  const int32_t price = IntValue("quiz_continue_coins_price", 25);
  // Read before the transaction: with 30 coins and a price of 25, a later reading could give 5 and
  // make a paid request look like a failure.
  const int32_t balance = own.currentValues->CurrencyCurrentValue(Currencies::CurrencyType::Coins).Value();
  // Asked in every case: a short balance gets the balances' bankruptcy signal.
  own.balances->TryTransaction(Currencies::CurrencyType::Coins, Currencies::CurrencyUpdateReason::SpendForQuizContinue, -price);
  // A balance equal to the price is enough.
  Raise(balance < price ? E::ContinueFailed : E::ContinueSuccess);
}

// Loads the reward table for DrawAndGrant. Each way out releases the asset handle, and a table
// that cannot be loaded or parsed leaves the previous one in place.
engine::tasks::Task<> QuizMenuController::LoadRewards(engine::tasks::CancellationToken token) {
  std::shared_ptr<engine::io::AssetHandle> handle;
  std::string text;
  try {
    handle = own.assets->LoadAsync("QuizRewards");
    if (!handle) throw std::runtime_error("no handle");
    co_await engine::tasks::WaitForAsset(handle, token);
    // Copied into a string of its own, since the handle is released before the text is parsed.
    text = std::string(handle->Text());
  } catch (const engine::tasks::OperationCanceledException&) {
    // Cancelling is not an error, so nothing is logged.
    if (handle) handle->Release();
    co_return;
  } catch (const std::exception&) {
    if (handle) handle->Release();
    engine::core::Log::Error("Failed to Initialize Quiz Rewards config.");
    co_return;
  }
  handle->Release();
  std::vector<QuizRewardItem> items;
  try {
    items = ParseQuizRewards(text);
  } catch (const std::exception&) {
    engine::core::Log::Error("Failed to Initialize Quiz Rewards config.");
    co_return;
  }
  // Cleared only after parsing has succeeded.
  rewards.clear();
  for (const QuizRewardItem& item : items) {
    auto rewardable = own.rewardables->GetRewardable(item.RewardType, item.RewardConfiguration);
    // With exceptions turned off, malformed text gives a discarded value, which the is_object
    // check below rejects.
    const auto rc = nlohmann::json::parse(item.RewardConfiguration, nullptr, false);
    const bool currency = item.RewardType == static_cast<int32_t>(::Rewardables::RewardableType::Currency);
    // The names of the two integers depend on the reward type; they end up as A and B of the
    // stored reward.
    const char* a = currency ? "ct" : "t";
    const char* b = currency ? "ca" : "d";
    // The keys must be checked before they are read: on a constant JSON object, operator[]
    // requires the key to exist.
    if (!rewardable.HasValue() || !rc.is_object() || !rc.contains(a) || !rc.contains(b) || !rc[a].is_number_integer() ||
        !rc[b].is_number_integer()) {
      engine::core::Log::Error("Invalid reward in quiz reward config");
      // Drops the one item; the draw then works with the weights of those that remain.
      continue;
    }
    rewards.push_back({rewardable.Value(), item.RewardType, item.Percent, rc[a].get<int32_t>(), rc[b].get<int32_t>()});
  }
}

// Picks a reward by weight and asks for it to be granted. It does not raise RewardSuccess for a
// drawn reward: that follows from the balance update or the discount signal.
void QuizMenuController::DrawAndGrant() {
  std::vector<int32_t> weights;
  for (const Reward& reward : rewards) weights.push_back(reward.Percent);
  const int64_t total = RewardDrawTotal(weights);
  engine::core::IRandom& random = own.random ? *own.random : fallbackRandom;
  // The total is added up in 64 bits but Next takes an int32_t, so it is capped. A total of zero
  // skips the random number.
  const int64_t r = total > 0 ? random.Next(static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX))) : 0;
  // Kept in a member, because PlayRewardAnimation needs the same reward later.
  drawn = DrawnReward(weights, r);
  if (!drawn.HasValue()) {
    // No table to draw from: the quiz still ends as won, with nothing to show.
    engine::core::Log::Warning("Quiz reward table is empty: no reward granted");
    Raise(E::RewardSuccess);
    return;
  }
  const Reward& reward = rewards[drawn.Value()];
  using Type = ::Rewardables::RewardableType;
  if (reward.Type == static_cast<int32_t>(Type::TimedDiscount)) {
    discounts.OnNext({reward.Rewardable, reward.A, reward.B});
  } else if (reward.Type == static_cast<int32_t>(Type::Currency)) {
    own.balances->TryTransaction(static_cast<Currencies::CurrencyType>(reward.A), Currencies::CurrencyUpdateReason::EarnFromQuiz,
                                 reward.B);
  } else {
    // The table loader does not restrict types to these two, so another type is found out here.
    throw Brovik::Common::ArgumentOutOfRangeException("rewardable", "Quiz rewards are currencies or timed discounts");
  }
}

void QuizMenuController::PlayRewardAnimation() {
  if (!drawn.HasValue()) {
    // With no reward drawn, no animation will ever report its end, so the step is completed here.
    Raise(E::CollectReward_TransitionComplete);
    return;
  }
  const Reward& reward = rewards[drawn.Value()];
  const bool discount = reward.Type == static_cast<int32_t>(::Rewardables::RewardableType::TimedDiscount);
  try {
    const auto type = discount ? own.animations->GetGiftAnimationFromTimedDiscountType(static_cast<Animations::TimedDiscountType>(reward.A))
                               : own.animations->GetGiftTypeFromCurrencyType(static_cast<Currencies::CurrencyType>(reward.A));
    own.animations->PlayRewardAnimation({Animations::AnimationSource::QuizMenu, type, reward.Rewardable, discount}, Token());
  } catch (const std::out_of_range& fault) {
    // A reward without an animation has already been granted; completing the step by hand keeps
    // the quiz from waiting for an animation that never starts.
    engine::core::Log::Error(std::string("Quiz reward has no animation: ") + fault.what());
    Raise(E::CollectReward_TransitionComplete);
  }
}

void QuizMenuController::Close() {
  // Drops a timer still waiting, so it cannot raise an event in the closed screen.
  pending.Set({});
  // Sent before ended, whose listener ends the flow and thereby resets currentQuizIndex to -1.
  quizEndedInfo.OnNext({currentQuizIndex, currentQuizEntryIndex, QuizId()});
  ResetScreen();
  Show(own.exposer->JinglePanel, false);
  // The index reaches the number of questions when the reward is collected. Leaving at the second
  // of three gives 1, which is not 3, so the quiz counts as skipped.
  const bool won = currentQuizEntryIndex == static_cast<int32_t>(quizEntries.size());
  ended.OnNext({currentQuizIndex, won ? QuizEndStatus::Rewarded : QuizEndStatus::Skipped});
  // Comes last, so the flow has already ended when the menus move on.
  hides.OnNext(GoingOn());
}

QuizMenuController::Hide QuizMenuController::GoingOn() const {
  // After the last level there is no level to go on to: the way out is the home screen.
  const bool noLevel = !nextLevel.HasValue() || !nextLevel.Value();
  if (nextMenu == ::Transitions::MenuType::InGameMenu && noLevel) return Hide{::Transitions::MenuType::SplashMenu, {}};
  return Hide{nextMenu, nextLevel};
}

// Every case returns, so the exception at the end is met only by a state without a case.
void QuizMenuController::OnState(QuizMenuState state) {
  QuizMenuExposer& view = *own.exposer;
  switch (state) {
    case S::Closed:
      Close();
      return;
    case S::Opening_Transition:
      started.OnNext({currentQuizIndex});
      quizStartedInfo.OnNext({currentQuizIndex, QuizId()});
      Show(view.JinglePanel, true);
      After(kOpeningSeconds, E::Opening_TransitionComplete);
      return;
    case S::WaitForStartQuiz: {
      const int32_t seconds = IntValue("quiz_start_quiz_countdown_s", 5);
      Write(view.CountdownText, own.localization->GetNumberStringFormat(seconds));
      // Starts the quiz by itself when the player does not press play; both ways raise the same
      // event.
      After(seconds, E::StartQuiz);
      return;
    }
    case S::StartQuiz_Transition:
      Show(view.JinglePanel, false);
      Show(view.QuestionPanel, true);
      Show(view.QuestionBox, true);
      SetUpQuestion(true);
      for (auto& button : view.AnswerButtons) button.SetState(ButtonState::Clickable);
      After(kStartQuizSeconds, E::StartQuiz_TransitionComplete);
      return;
    case S::WaitForPlayerAnswer:
      // Reported when an answer can be given, not when the question appears. The last value is the
      // quiz's index, not the question's.
      questionStartedInfo.OnNext({Entry().Id, QuizId(), currentQuizIndex});
      return;
    case S::ChoosingCorrectAnswer_Transition:
      QuestionEnded(UserQuestionEndedInfoStatus::Right);
      SetButtons(ButtonState::Correct, ButtonState::Unclickable);
      ShowQuestion(QuestionGreenText, lastButtonClickedIndex);
      Show(view.RightBadge, true);
      After(kAnswerSeconds, E::ChoosingCorrectAnswer_TransitionComplete);
      return;
    case S::CorrectAnswer:
      Show(view.RightBadge, false);
      // An entry without an anecdote goes straight on to the next question or the end.
      if (Entry().DidYouKnow.empty()) {
        NextOrEnd();
      } else {
        Raise(E::DidYouKnow_Request);
      }
      return;
    case S::NextQuestion_Transition:
    // The way on is the same with or without an anecdote; hiding a panel that is already hidden
    // does no harm.
    case S::DidYouKnow_NextQuestion_Transition:
      Show(view.AnecdotePanel, false);
      for (auto& button : view.AnswerButtons) button.SetState(ButtonState::Hidden);
      pending.Set(engine::rx::Timer(engine::core::Seconds(kNextQuestionSeconds), *own.scheduler).Subscribe([this](int64_t) {
        // Moves on only when the timer fires; until then Entry() still gives the finished
        // question.
        ++currentQuizEntryIndex;
        SetUpQuestion(true);
        for (auto& button : own.exposer->AnswerButtons) button.SetState(ButtonState::Clickable);
        Raise(E::NextQuestion_TransitionComplete);
      }));
      return;
    case S::ChoosingWrongAnswer_Transition:
      // The question is not reported as ended yet: its status depends on whether the player quits,
      // tries again or pays to continue.
      SetButtons(ButtonState::Incorrect, ButtonState::Unclickable);
      ShowQuestion(QuestionRedText, lastButtonClickedIndex);
      Show(view.WrongBadge, true);
      // Uses its own timer rather than After, because the badge must give way to the bottom bar
      // before the event is raised.
      pending.Set(engine::rx::Timer(engine::core::Seconds(kAnswerSeconds), *own.scheduler).Subscribe([this](int64_t) {
        Show(own.exposer->WrongBadge, false);
        Show(own.exposer->BottomBar, true);
        Raise(E::ChoosingWrongAnswer_TransitionComplete);
      }));
      return;
    // Waits for a button of the bottom bar.
    case S::WrongAnswer:
      return;
    case S::Leaving_Transition_Wrong:
      QuestionEnded(UserQuestionEndedInfoStatus::Quit);
      Raise(E::Leaving_TransitionComplete);
      return;
    case S::Leaving_Transition_Correct:
      // No report here, since the question was already reported as right when it was answered.
      Raise(E::Leaving_TransitionComplete);
      return;
    case S::WaitForTryAgainResult:
      // The outcome comes back through the rewardedResults subscription.
      own.rewardedPlayer->Play(RewardedSource::QuizTryAgain);
      return;
    case S::TryAgainSuccess_Transition:
      QuestionEnded(UserQuestionEndedInfoStatus::Try_again);
      SetUpQuestion(false);
      for (auto& button : view.AnswerButtons) button.SetState(ButtonState::Clickable);
      Show(view.BottomBar, false);
      After(kTryAgainSeconds, E::TryAgainSuccess_TransitionComplete);
      return;
    case S::WaitForContinueResult:
      PayToContinue();
      return;
    case S::ContinueSuccess_Transition:
      // Reported before lastButtonClickedIndex changes below, so the report holds the wrong answer
      // that the player gave.
      QuestionEnded(UserQuestionEndedInfoStatus::Continue);
      Show(view.BottomBar, false);
      ShowQuestion(QuestionGreenText, correctButtonIndex);
      for (int32_t b = 0; b < 3; ++b) {
        view.AnswerButtons[static_cast<size_t>(b)].SetState(b == correctButtonIndex ? ButtonState::Correct : ButtonState::Unclickable);
      }
      // From here on the right button counts as the one chosen, just as after a correct answer.
      lastButtonClickedIndex = correctButtonIndex;
      After(kContinueSeconds, E::ContinueSuccess_TransitionComplete);
      return;
    case S::WaitForRewardResult:
    case S::DidYouKnow_WaitForRewardResult:
      // Waits for the grant to be confirmed, or moves on at once when the table is empty.
      DrawAndGrant();
      return;
    case S::RewardSuccess_Transition:
      Raise(E::RewardSuccess_TransitionComplete);
      return;
    case S::DidYouKnow_RewardSuccess_Transition:
      Show(view.AnecdotePanel, false);
      Raise(E::RewardSuccess_TransitionComplete);
      return;
    case S::WaitForCollectReward:
      Raise(E::CollectReward);
      return;
    case S::CollectReward_Transition:
      pending.Set(engine::rx::Timer(engine::core::Seconds(kRewardSeconds), *own.scheduler).Subscribe([this](int64_t) {
        // Marks the quiz as won: Close compares this index with the number of questions and also
        // reports it as the score.
        currentQuizEntryIndex = static_cast<int32_t>(quizEntries.size());
        Write(own.exposer->ProgressText, std::to_string(quizEntries.size()) + "/" + std::to_string(quizEntries.size()));
        Show(own.exposer->GiftHolder, false);
        // The last step of the timer, because it may raise the completing event at once.
        PlayRewardAnimation();
      }));
      return;
    case S::DidYouKnow_Transition:
      Write(view.AnecdoteText, Entry().DidYouKnow);
      // The hint stays hidden until a tap is accepted, in the next state.
      Show(view.TapToContinueHint, false);
      for (auto& button : view.AnswerButtons) button.SetState(ButtonState::Hidden);
      Show(view.AnecdotePanel, true);
      After(kAnecdoteSeconds, E::DidYouKnow_TransitionComplete);
      return;
    case S::DidYouKnow_WaitForPlayer:
      Show(view.TapToContinueHint, true);
      return;
    case S::DidYouKnow_Leaving_Transition:
      Raise(E::DidYouKnow_TransitionComplete);
      return;
  }
  throw Brovik::Common::ArgumentOutOfRangeException("newState", "Unknown quiz menu state");
}

}  // namespace Lettora::Scripts::Runtime::Quiz
