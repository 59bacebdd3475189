#include "board/hints/bottom_buttons.h"

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/text.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Proto {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using State = DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;

namespace {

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

void SetButtonActive(const std::shared_ptr<Common::Component::Runtime::IButton>& button, bool active) {
  if (auto* component = dynamic_cast<engine::scene::Component*>(button.get())) component->GetGameObject().SetActive(active);
}

}  // namespace

BottomButtonsLevelParts::BottomButtonsLevelParts(std::shared_ptr<BoardLevelParts> inner, Dependencies dependencies)
    : ForwardingLevelParts(std::move(inner)), deps(std::move(dependencies)) {}

BottomButtonsLevelParts::~BottomButtonsLevelParts() {
  levelGifts.Cancel();
  prompt.Cancel();
}

bool BottomButtonsLevelParts::HintButtonsShown(const LevelConfiguration& level) {
  return level && (level->LevelIndex() >= kGiftLevel || level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle);
}

void BottomButtonsLevelParts::ActivateBottomButtons(DataOrientedLetterSolverScript& board, const LoadedLevel& level) {
  levelGifts.Cancel();
  levelGifts = engine::tasks::CancellationTokenSource();
  const bool shown = HintButtonsShown(level.LevelConfiguration);
  for (const auto& gift : kGifts) SetButtonActive(board.Refs().*gift.button, shown);
  GiftWhenIdle(board, level.LevelConfiguration, levelGifts.Token()).Forget();
  Inner().ActivateBottomButtons(board, level);
}

engine::tasks::Task<> BottomButtonsLevelParts::GiftWhenIdle(DataOrientedLetterSolverScript& board,
                                                           LevelConfiguration level,
                                                           engine::tasks::CancellationToken token) {
  for (const auto& gift : kGifts) {
    co_await engine::tasks::WaitUntil([&board] { return !board.IsBusyForAsyncOperation(); }, token);
    const auto& preferences = board.GetServices().preferences;
    if (!level || level->LevelType() != Common::LevelConfig::LevelType::Classic ||
        board.Level().currentLevel != kGiftLevel || !preferences || preferences->HasKey(gift.preference)) {
      continue;
    }
    if (deps.giftSound) deps.giftSound();
    preferences->SetInt(gift.preference, 1);
    preferences->Save();
    if (deps.transactions) deps.transactions->TryTransaction(gift.currency, CurrencyUpdateReason::EarnFromTutorial, 1);
  }
}

void BottomButtonsLevelParts::ShowBonusWordTutorialPrompt(DataOrientedLetterSolverScript& board) {
  // Saved with the next preference save, as the other tutorial flags of a level are.
  if (const auto& preferences = board.GetServices().preferences) preferences->SetInt(kBonusWordPromptKey, 1);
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
  play.bottomBoniiTutorialDisplayState = State::PendingOpening;
  if (auto* root = deps.promptRoot.Get()) root->SetActive(true);
  if (auto* text = deps.promptText.Get()) {
    const std::string fallback = "Earn 1 extra <sprite name=\"star\">\nfor 5 bonus words";
    text->SetText(deps.localize ? deps.localize("Tutorial_Button_Bonus_Description", fallback) : fallback);
  }
  co_await engine::tasks::Delay(kOpenSeconds, token);
  play.bottomBoniiTutorialDisplayState = State::Opened;

  bool clicked = false;
  engine::rx::CompositeDisposable clicks;
  for (const auto& button : {deps.promptButton, deps.actionButton}) {
    if (button) clicks.Add(button->OnClickAsObservable().Subscribe([&clicked](engine::rx::Unit) { clicked = true; }));
  }
  co_await engine::tasks::WaitUntil([&clicked] { return clicked; }, token);
  clicks.Dispose();

  play.bottomBoniiTutorialDisplayState = State::PendingClosing;
  co_await engine::tasks::Delay(kCloseSeconds, token);
  if (auto* root = deps.promptRoot.Get()) root->SetActive(false);
  play.bottomBoniiTutorialDisplayState = State::Closed;
}

}  // namespace Lettora::Scripts::Runtime::Proto
