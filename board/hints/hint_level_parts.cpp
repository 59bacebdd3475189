/*
 * Gates, prices, pays for and carries out the shuffle, letter and word hints as a layer over the
 * swipe handling. The letter hint completes within its press. The other two are spread out: a
 * shuffle press starts a re-laying that ConsumeShuffle closes and bills, and a word press only
 * raises a request that OnFrame serves once the board is free. A served word is selected letter by
 * letter, judged like a swipe and billed on a match. These stages hand over to each other through
 * flags in the board's play state and the `playing` cell list.
 */
#include "board/hints/hint_level_parts.h"

#include <algorithm>
#include <string>

#include "board/found/found_words.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Proto {

using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;
using State = DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;

namespace {

// The built-in amounts apply when there is no configuration or it lacks the key.
struct HintRow {
  CurrencyType item;
  const char* key;
  const char* discountedKey;
  int32_t builtIn;
  int32_t discountedBuiltIn;
  CurrencyUpdateReason reason;
  CurrencyUpdateReason discountedReason;
};

// The rows are function statics, so the returned reference stays valid for callers to hold.
// RevealWord, like a value outside the enum, ends at the word row.
const HintRow& RowOf(HintKind kind) {
  static const HintRow shuffle{CurrencyType::BonusShuffle, "game_shuffle_hint_cost_coins",
                               "game_shuffle_hint_discounted_cost_coins", 80, 40,
                               CurrencyUpdateReason::SpendForBonusShuffle,
                               CurrencyUpdateReason::SpendForBonusShuffleDiscounted};
  static const HintRow letter{CurrencyType::BonusHint, "game_letter_hint_cost_coins",
                              "game_letter_hint_discounted_cost_coins", 70, 35,
                              CurrencyUpdateReason::SpendForBonusRevealFirstLetter,
                              CurrencyUpdateReason::SpendForBonusRevealFirstLetterDiscounted};
  static const HintRow word{CurrencyType::BonusRevealWord, "game_word_hint_cost_coins",
                            "game_word_hint_discounted_cost_coins", 120, 60, CurrencyUpdateReason::SpendForBonusRevealWord,
                            CurrencyUpdateReason::SpendForBonusRevealWordDiscounted};
  switch (kind) {
    case HintKind::Shuffle: return shuffle;
    case HintKind::RevealLetter: return letter;
    case HintKind::RevealWord: break;
  }
  return word;
}

}  // namespace

// One flag picks key, fallback and reason together, so the booked reason matches the price tier. A
// configured value is taken as it is, even 0. A discounted RevealLetter whose key is absent costs
// 35 coins.
HintPrice ReadHintPrice(const ::DefaultConfig::Runtime::IConfigValuesService& config, HintKind kind, bool discounted) {
  const auto& row = RowOf(kind);
  const char* key = discounted ? row.discountedKey : row.key;
  const int32_t coins = config.HasIntValue(key) ? config.GetIntValue(key) : (discounted ? row.discountedBuiltIn : row.builtIn);
  return HintPrice{row.item, coins, discounted ? row.discountedReason : row.reason};
}

HintLevelParts::HintLevelParts(std::shared_ptr<SwipeLevelParts> swipeParts, Dependencies dependencies)
    : ForwardingLevelParts(swipeParts), swipes(std::move(swipeParts)), deps(std::move(dependencies)) {}

// Computed afresh on each call. A discount that starts or ends between Shuffle and ConsumeShuffle
// therefore changes the amount that is booked.
HintPrice HintLevelParts::Price(const DataOrientedLetterSolverScript& board, HintKind kind) const {
  bool discounted = false;
  // Discounts from the dependencies win over the board's; with neither, the normal price holds.
  const auto& discounts = deps.discounts ? deps.discounts : board.GetServices().timedDiscounts;
  if (discounts) {
    switch (kind) {
      case HintKind::Shuffle: discounted = discounts->Shuffle().Value().Active; break;
      case HintKind::RevealLetter: discounted = discounts->RevealLetter().Value().Active; break;
      case HintKind::RevealWord: discounted = discounts->RevealWord().Value().Active; break;
    }
  }
  if (!deps.config) {
    const auto& row = RowOf(kind);
    return HintPrice{row.item, discounted ? row.discountedBuiltIn : row.builtIn,
                     discounted ? row.discountedReason : row.reason};
  }
  return ReadHintPrice(*deps.config, kind, discounted);
}

// Reads 0 without a balance controller, so a hint with a positive coin price then counts as
// unaffordable.
int32_t HintLevelParts::Balance(CurrencyType type) const {
  return deps.balances ? deps.balances->CurrencyCurrentValue(type).Value() : 0;
}

bool HintLevelParts::PressAllowed(const DataOrientedLetterSolverScript& board) const {
  // Only Opened lets a press through a busy board; while the prompt is pending opening or closing
  // the press is dropped.
  return !board.IsBusyForAsyncOperation() || board.Play().bottomBoniiTutorialDisplayState == State::Opened;
}

// True also proves that debugValues exists, which StepAutomaticPlay relies on when it reads the
// delay.
bool HintLevelParts::DebugAutoplay(const DataOrientedLetterSolverScript& board) const {
  const auto& debug = board.GetServices().debugValues;
  return debug && debug->AutoplayConfig().Value().Enabled;
}

void HintLevelParts::Vibrate() const {
  if (deps.lightVibration) deps.lightVibration();
}

void HintLevelParts::Shuffle(DataOrientedLetterSolverScript& board) {
  if (!PressAllowed(board)) return;
  const auto price = Price(board, HintKind::Shuffle);
  // One owned item is enough whatever the coins. Without one, the exact price passes: at 80 coins
  // a balance of 80 goes on and 79 is refused.
  if (Balance(price.item) <= 0 && Balance(CurrencyType::Coins) < price.coins) {
    // Refused by the balances, which signal the bankruptcy (the shop opens on it).
    if (deps.transactions) deps.transactions->TryTransaction(CurrencyType::Coins, price.reason, -price.coins);
    return;
  }
  // Set before the re-laying starts, because ConsumeShuffle clears it: a re-laying that reported
  // back within the call would otherwise leave the flag raised.
  board.MutablePlay().waitingForShuffleConsumption = true;
  Inner().RegenerateWithoutRestart(board);
}

void HintLevelParts::ConsumeShuffle(DataOrientedLetterSolverScript& board, bool moved) {
  board.MutablePlay().waitingForShuffleConsumption = false;
  // The old marks go even when no letter moved. Only `chars` is walked, not `charsFound`, where
  // RevealLetter leaves its marks.
  for (auto& ref : board.Grid().chars) {
    if (auto* cell = ref.Get()) cell->solvable = cell->hinted = false;
  }
  // Price and balances are read again here, not carried over from the press. An item goes first,
  // then coins if they cover the price; with neither, nothing is booked.
  if (moved && deps.transactions) {
    const auto price = Price(board, HintKind::Shuffle);
    if (Balance(price.item) > 0) {
      deps.transactions->TryTransaction(price.item, price.reason, -1);
    } else if (Balance(CurrencyType::Coins) >= price.coins) {
      deps.transactions->TryTransaction(CurrencyType::Coins, price.reason, -price.coins);
    }
  }
  Vibrate();
}

void HintLevelParts::RevealLetter(DataOrientedLetterSolverScript& board) {
  const auto& level = board.Level();
  const auto& grid = board.Grid();
  if (!PressAllowed(board)) return;
  LetterExposer* chosen = nullptr;
  // Finds the word's row and start column in the found-words display and returns its first cell
  // without a mark. A word missing from either dictionary, or with a row out of range, yields null
  // and the search moves on to the next word.
  auto firstUnhinted = [&](const std::string& word) -> LetterExposer* {
    const auto line = grid.lineDic.find(word);
    const auto column = grid.columnDic.find(word);
    if (line == grid.lineDic.end() || column == grid.columnDic.end()) return nullptr;
    if (line->second < 0 || line->second >= static_cast<int32_t>(grid.charsFound.size())) return nullptr;
    const auto& cells = grid.charsFound[static_cast<size_t>(line->second)];
    for (size_t i = 0; i < word.size(); ++i) {
      const auto at = static_cast<size_t>(column->second) + i;
      // Also ends the scan for a negative start column, which becomes a huge index after the cast.
      if (at >= cells.size()) break;
      if (auto* cell = cells[at].Get(); cell && !cell->hinted) return cell;
    }
    return nullptr;
  };
  // Words that can be swiped now come first. Their ids are looked up in currentGridIds, and the
  // same position in currentGridWords gives the text.
  std::vector<std::string> order;
  for (int32_t id : board.Play().nextSolvableWordsIds) {
    const auto at = std::find(level.currentGridIds.begin(), level.currentGridIds.end(), id);
    if (at != level.currentGridIds.end()) {
      order.push_back(level.currentGridWords[static_cast<size_t>(at - level.currentGridIds.begin())]);
    }
  }
  // The remaining grid words follow, skipping those already queued, so a letter can be revealed
  // even when no playable word has an open cell.
  for (const auto& word : level.currentGridWords) {
    if (std::find(order.begin(), order.end(), word) == order.end()) order.push_back(word);
  }
  for (const auto& word : order) {
    if ((chosen = firstUnhinted(word))) break;
  }
  // Leaves before any payment, so a press with nothing to reveal is free.
  if (!chosen) return;

  const auto price = Price(board, HintKind::RevealLetter);
  if (Balance(price.item) <= 0) {
    // The balance must be read before the transaction lowers it. With 70 coins at a price of 70,
    // reading it afterwards would give 0 and refuse a letter already paid for.
    const int32_t coins = Balance(CurrencyType::Coins);
    if (deps.transactions) deps.transactions->TryTransaction(CurrencyType::Coins, price.reason, -price.coins);
    if (coins < price.coins) return;
  } else if (deps.transactions) {
    deps.transactions->TryTransaction(price.item, price.reason, -1);
  }
  Vibrate();
  chosen->hinted = true;
  FoundWords::PunchCharFound(board, *chosen, false);
  // Comes after the mark is set, so the checkpoint can include it.
  if (deps.found) deps.found->UpdateSaveDataOnDisk(board);
}

void HintLevelParts::RevealWord(DataOrientedLetterSolverScript& board) {
  if (!PressAllowed(board)) return;
  // Further presses before OnFrame serves the flag merge into one request.
  board.MutablePlay().wantToTriggerRevealWord = true;
}

bool HintLevelParts::UseRevealWord(DataOrientedLetterSolverScript& board) {
  auto& play = board.MutablePlay();
  playing.clear();
  for (int32_t id : play.nextSolvableWordsIds) {
    // Here the id is itself the index into the exposer list, unlike in RevealLetter, which
    // searches for it.
    if (id < 0 || id >= static_cast<int32_t>(play.nextSolvableWordsExposer.size())) continue;
    const auto& cells = play.nextSolvableWordsExposer[static_cast<size_t>(id)];
    const bool open = std::any_of(cells.begin(), cells.end(), [](const auto& ref) {
      auto* cell = ref.Get();
      return cell && !cell->hinted;
    });
    if (!open) continue;
    // Hinted cells are taken too, since the whole word has to be selected for judging.
    for (const auto& ref : cells) {
      if (auto* cell = ref.Get()) playing.push_back(cell);
    }
    break;
  }
  if (playing.empty()) return false;
  if (!DebugAutoplay(board)) {
    const auto price = Price(board, HintKind::RevealWord);
    // Checks the funds without taking anything; PayRevealWord books the cost on a match. Emptying
    // `playing` on refusal keeps OnFrame from stepping through an unpaid word.
    if (Balance(price.item) <= 0 && Balance(CurrencyType::Coins) < price.coins) {
      if (deps.transactions) deps.transactions->TryTransaction(CurrencyType::Coins, price.reason, -price.coins);
      playing.clear();
      return false;
    }
  }
  Vibrate();
  play.automaticGamePlayEnabled = true;
  // With -1 the first step selects index 0, and the time far in the past lets that step skip the
  // delay.
  play.automaticGamePlayModeCurrentLetter = -1;
  lastLetterTime = -1e30;
  return true;
}

void HintLevelParts::PayRevealWord(const DataOrientedLetterSolverScript& board) {
  if (DebugAutoplay(board) || !deps.transactions) return;
  const auto price = Price(board, HintKind::RevealWord);
  if (Balance(price.item) > 0) {
    deps.transactions->TryTransaction(price.item, price.reason, -1);
  } else if (Balance(CurrencyType::Coins) >= price.coins) {
    deps.transactions->TryTransaction(CurrencyType::Coins, price.reason, -price.coins);
  } else {
    // The funds seen at the start can be gone by now. The word has already been matched, so the
    // shortfall is only logged.
    engine::core::Log::Warning(kUnpaidRevealWordWarning);
  }
}

void HintLevelParts::StepAutomaticPlay(DataOrientedLetterSolverScript& board) {
  auto& play = board.MutablePlay();
  const auto& loop = board.GetServices().loop;
  const double now = loop ? loop->GetClocks().Time() : 0;
  const auto& debug = board.GetServices().debugValues;
  const double delay = DebugAutoplay(board) ? debug->AutoplayConfig().Value().DelayBetweenLettersInSeconds
                                            : kRevealWordLetterDelaySeconds;
  // One action per delay, judging included. At 0.07 s a three-letter word started at t selects at
  // t, t+0.07 and t+0.14, and is judged at t+0.21 at the earliest.
  if (now - lastLetterTime < delay) return;
  lastLetterTime = now;
  const auto next = static_cast<size_t>(play.automaticGamePlayModeCurrentLetter + 1);
  if (next < playing.size()) {
    playing[next]->SetState(LetterState::Selected);
    play.exposersSelected.emplace_back(playing[next]);
    play.automaticGamePlayModeCurrentLetter = static_cast<int32_t>(next);
    return;
  }
  // Every letter is selected: the word is judged as a swipe would be.
  const auto status = swipes->Play().Judge(board);
  if (status == MoveStatusType::ValidPlay) PayRevealWord(board);
  // The selection is cleared only after judging, whatever the verdict, and the play state is reset
  // so the next word starts from its first letter.
  SwipePlay::ClearSelection(board);
  play.automaticGamePlayEnabled = false;
  play.automaticGamePlayModeCurrentLetter = -1;
  playing.clear();
}

void HintLevelParts::StepDebugTicks(DataOrientedLetterSolverScript& board) {
  const auto& debug = board.GetServices().debugValues;
  const auto& loop = board.GetServices().loop;
  if (!debug || !loop || !debug->AutoplayConfig().Value().Enabled) {
    // Switching autoplay off re-arms the start delay for the next time it is enabled.
    idleSince = -1;
    return;
  }
  const auto& menus = board.GetServices().currentMenuStateController;
  if (!menus || !IsInGameMenuSettled(menus->CurrentMenuState().Value()) || board.IsBusyForAsyncOperation()) return;
  const auto config = debug->AutoplayConfig().Value();
  const double now = loop->GetClocks().Time();
  // Set once, on the first settled and free frame. Later busy spells do not reset it, so the start
  // delay runs once and the delay between words sets the pace from then on.
  if (idleSince < 0) idleSince = now;
  if (now - idleSince < config.StartDelayInSeconds) return;
  if (now - lastTick < config.DelayBetweenWordsInSeconds) return;
  lastTick = now;
  board.MutablePlay().wantToTriggerRevealWord = true;
}

void HintLevelParts::OnFrame(DataOrientedLetterSolverScript& board) {
  auto& play = board.MutablePlay();
  Inner().OnFrame(board);
  // The inner part has already run for this frame, so the check sees the play state as it left it.
  if (play.automaticGamePlayEnabled && !playing.empty() && !play.loadingNextLevel) StepAutomaticPlay(board);
  StepDebugTicks(board);
  // A tick raised just above can be served in the same frame. On a busy board the request stays up
  // and waits.
  if (play.wantToTriggerRevealWord && !board.IsBusyForAsyncOperation()) {
    // Lowered before the attempt, so a refused word is not tried again on each frame.
    play.wantToTriggerRevealWord = false;
    UseRevealWord(board);
  }
}

}  // namespace Lettora::Scripts::Runtime::Proto
