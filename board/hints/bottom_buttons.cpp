/*
 * Decides for each level whether the hint buttons show, hands out the one-time gifts and runs the
 * bonus-word prompt, then passes each board call on to the wrapped parts. Gifts and prompt run as
 * forgotten coroutines, each under its own cancellation source, which is cancelled and replaced
 * when a new run starts and cancelled on destruction. The board's busy state orders the gifts, and
 * saved preference flags keep them from repeating. The prompt reports its progress only through
 * the display state in the board's play data, which has to end at Closed on both the normal and
 * the cancelled path.
 */
#include "board/hints/bottom_buttons.h"

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Proto {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using State = DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;

namespace {

// The button is a pointer to member, so the table can be constexpr and is resolved against the
// refs of whichever board is passed in. The same rows drive both the buttons' visibility and the
// gifts.
struct GiftRecord {
  std::shared_ptr<Common::Component::Runtime::IButton> BoardRefs::*button;
  const char* preference;
  CurrencyType currency;
};

// In this order: the gifts sound one after another in it.
constexpr GiftRecord kGifts[] = {
    {&BoardRefs::hintShowAvailableWord, kRevealWordGiftKey, CurrencyType::BonusRevealWord},
    {&BoardRefs::hintShowStartLetter, kRevealLetterGiftKey, CurrencyType::BonusHint},
    {&BoardRefs::hintShuffleLeftLetters, kShuffleGiftKey, CurrencyType::BonusShuffle},
};

// Runs once the box has opened; got it cancels it, and the prompt is closing from then on either way. A plain
// function, so that what it reads is kept in its own frame rather than in a closure the box may drop first.
engine::tasks::Task<> UntilPressed(BoardPlay& play, std::shared_ptr<bool> pressed,
                                   engine::tasks::CancellationToken open) {
  play.bottomBoniiTutorialDisplayState = State::Opened;
  try {
    auto isPressed = [pressed] { return *pressed; };
    co_await engine::tasks::WaitUntil(isPressed, open);
  } catch (const engine::tasks::OperationCanceledException&) {
    play.bottomBoniiTutorialDisplayState = State::PendingClosing;
    throw;
  }
  play.bottomBoniiTutorialDisplayState = State::PendingClosing;
}

// A null button, or one that is not a scene component, makes the cast null and is left as it is.
void SetButtonActive(const std::shared_ptr<Common::Component::Runtime::IButton>& button, bool active) {
  if (auto* component = dynamic_cast<engine::scene::Component*>(button.get())) component->GetGameObject().SetActive(active);
}

}  // namespace

BottomButtonsLevelParts::BottomButtonsLevelParts(std::shared_ptr<BoardLevelParts> inner, Dependencies dependencies)
    : ForwardingLevelParts(std::move(inner)), deps(std::move(dependencies)) {}

// GiftWhenIdle reads deps again after each wait, so its waits must not outlive this object.
BottomButtonsLevelParts::~BottomButtonsLevelParts() {
  levelGifts.Cancel();
  prompt.Cancel();
}

// A null level shows no buttons. Classic level 1 gives false and level 2 true, while a daily
// puzzle gives true even at index 0.
bool BottomButtonsLevelParts::HintButtonsShown(const LevelConfiguration& level) {
  return level && (level->LevelIndex() >= kGiftLevel || level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle);
}

// Runs for each level. Gifts still waiting from the previous level are cancelled first, and the
// fresh source gives the new run a token that is not already cancelled.
void BottomButtonsLevelParts::ActivateBottomButtons(DataOrientedLetterSolverScript& board, const LoadedLevel& level) {
  levelGifts.Cancel();
  levelGifts = engine::tasks::CancellationTokenSource();
  const bool shown = HintButtonsShown(level.LevelConfiguration);
  for (const auto& gift : kGifts) SetButtonActive(board.Refs().*gift.button, shown);
  GiftWhenIdle(board, level.LevelConfiguration, levelGifts.Token()).Forget();
  Inner().ActivateBottomButtons(board, level);
}

// The level and token are taken by value so that they live in the coroutine's frame across the
// waits; the board is only referenced and has to outlive them.
engine::tasks::Task<> BottomButtonsLevelParts::GiftWhenIdle(DataOrientedLetterSolverScript& board,
                                                           LevelConfiguration level,
                                                           engine::tasks::CancellationToken token) {
  for (const auto& gift : kGifts) {
    // Waits before each gift, not just the first, so a board that turns busy between two gifts
    // holds back the next one.
    co_await engine::tasks::WaitUntil([&board] { return !board.IsBusyForAsyncOperation(); }, token);
    const auto& preferences = board.GetServices().preferences;
    // Checked after the wait, because the board may have moved to another level meanwhile. The
    // type check keeps out a daily puzzle whose index is also 2, and without preferences nothing
    // is given, as the gift could not be recorded.
    if (!level || level->LevelType() != Common::LevelConfig::LevelType::Classic ||
        board.Level().currentLevel != kGiftLevel || !preferences || preferences->HasKey(gift.preference)) {
      // Goes on to the next row, since each gift has its own flag: with only the reveal-word flag
      // saved, the other two are still given.
      continue;
    }
    if (deps.giftSound) deps.giftSound();
    // The flag is saved before the transaction, so an interruption between the two cannot lead to
    // a second gift.
    preferences->SetInt(gift.preference, 1);
    preferences->Save();
    if (deps.transactions) deps.transactions->TryTransaction(gift.currency, CurrencyUpdateReason::EarnFromTutorial, 1);
  }
}

void BottomButtonsLevelParts::ShowBonusWordTutorialPrompt(DataOrientedLetterSolverScript& board) {
  // Saved with the next preference save, as the other tutorial flags of a level are.
  if (const auto& preferences = board.GetServices().preferences) preferences->SetInt(kBonusWordPromptKey, 1);
  // Only announces the prompt; the tip itself is put up by ShowBottomItemsTutorial.
  board.Streams().beginBottomItemsTutorialSubject.OnNext(engine::rx::Unit{});
  Inner().ShowBonusWordTutorialPrompt(board);
}

void BottomButtonsLevelParts::ShowBottomItemsTutorial(DataOrientedLetterSolverScript& board) {
  prompt.Cancel();
  prompt = engine::tasks::CancellationTokenSource();
  RunPrompt(board, prompt.Token()).Forget();
  Inner().ShowBottomItemsTutorial(board);
}

engine::tasks::Task<> BottomButtonsLevelParts::RunPrompt(DataOrientedLetterSolverScript& board,
                                                        engine::tasks::CancellationToken token) {
  auto& play = board.MutablePlay();
  // Set before the first wait, so the prompt already counts as under way while its box is opening.
  play.bottomBoniiTutorialDisplayState = State::PendingOpening;
  const std::string fallback = "Earn 1 extra <sprite name=\"star\">\nfor 5 bonus words";
  std::string text = deps.localize ? deps.localize("Tutorial_Button_Bonus_Description", fallback) : fallback;

  // Shared by the click subscription and the waiting task. A press that comes before the box has
  // opened is remembered here and ends the wait as soon as it begins.
  auto pressed = std::make_shared<bool>(false);
  engine::rx::CompositeDisposable press;
  if (deps.actionButton) {
    press.Add(deps.actionButton->OnClickAsObservable().Subscribe([pressed](engine::rx::Unit) { *pressed = true; }));
  }
  Foreground::TaskCreator<> untilPressed = [&play, pressed](engine::tasks::CancellationToken open) {
    return UntilPressed(play, pressed, std::move(open));
  };
  try {
    if (deps.tips) {
      // The whole screen is the window: the hint buttons and the bonus-words button stay usable under the tip.
      Foreground::TransformAndContext screen{board.Refs().fullScreenZone, board.Refs().targetCamera};
      // The false argument leaves the window without a border.
      co_await deps.tips->ShowTutorialWithGotItButton(std::move(text), deps.tips->BottomContext(),
                                                      std::move(untilPressed), std::move(screen), false, token);
    } else {
      // Without a tip service the state goes to Opened at once and the action button alone
      // answers; if that is missing too, only cancellation ends the wait.
      co_await untilPressed(token);
    }
  } catch (const engine::tasks::OperationCanceledException&) {
    // Taken down by a newer tip or the level's end: the board must not stay busy behind it.
    play.bottomBoniiTutorialDisplayState = State::Closed;
    // Rethrown so that the task ends as cancelled and does not run on as if the prompt had been
    // answered.
    throw;
  }
  play.bottomBoniiTutorialDisplayState = State::Closed;
}

}  // namespace Lettora::Scripts::Runtime::Proto
