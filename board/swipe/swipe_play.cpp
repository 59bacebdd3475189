/*
 * Turns the player's swipe over the letter grid into a judged word and keeps track of which
 * remaining words can still be swiped. On each frame, Frame drops, judges or redraws the selection
 * and, once the grid is at rest, tries to end the level and searches the grid again. Judge reads
 * the selection into a Move, classifies it, applies the outcome and reports it. If words remain
 * but none can be found, a task reshuffles the grid, and loadingNextLevel stops play until it
 * ends. The board holds the play state, while SwipePlay keeps the swipe's start, the tutorial's
 * progress and reused buffers.
 */
#include "board/swipe/swipe_play.h"

#include <algorithm>
#include <cctype>

#include "board/dictionary/utf8.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

// Letters farther than this along the ray from the camera are not hit.
constexpr float kRayLength = 100.0f;
constexpr double kReshuffleDelaySeconds = 1.0;
// The feedback of a refused word.
constexpr double kCellShakeSeconds = 0.5;
constexpr float kCellShakeStrength = 0.2f;
constexpr double kScaleShakeSeconds = 0.3;
constexpr float kScaleShakeStrength = 1.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
constexpr double kInvalidFadeInSeconds = 0.5;
constexpr double kInvalidFadeOutSeconds = 0.25;

// The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string CellLetter(const LetterExposer& cell) {
  auto* text = cell.text.Get();
  return text ? text->GetText() : std::string{};
}

// A level without a configuration counts as not classic.
bool IsClassic(const DataOrientedLetterSolverScript& board) {
  return board.Level().currentLevelConfiguration &&
         board.Level().currentLevelConfiguration->LevelType() == Common::LevelConfig::LevelType::Classic;
}

engine::tween::TweenManager* Tweens(const DataOrientedLetterSolverScript& board) {
  return board.GetServices().tweens.get();
}

/// The position shake of a refused word's cell, its running transform tweens completed first.
void ShakeCell(engine::tween::TweenManager& tweens, LetterExposer& cell) {
  auto& t = cell.GetGameObject().GetTransform();
  // Completing first puts the cell at its proper place. A shake started halfway through another
  // tween would take that halfway position as the one to return to.
  tweens.Complete(&t);
  engine::tween::ShakePosition(tweens, t, kCellShakeSeconds, kCellShakeStrength, kShakeVibrato, kShakeRandomness, true);
}

/// The scale shake of an object that stands for a word already played, its running transform tweens completed.
void ShakeScale(engine::tween::TweenManager& tweens, engine::scene::Transform& t) {
  tweens.Complete(&t);
  engine::tween::ShakeScale(tweens, t, kScaleShakeSeconds, kScaleShakeStrength, kShakeVibrato, kShakeRandomness, true);
}

// Fills the first {0} only, and returns a text without one unchanged.
std::string Replace(std::string text, const std::string& value) {
  auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

SwipePlay::SwipePlay(Dependencies dependencies) : deps(std::move(dependencies)) {}

// The grid is stored row by row: with a width of 5, the cell at (2, 1) has index 2 + 1 * 5 = 7. A
// position outside the grid gives null, which callers read as the end of a run or as no neighbour.
LetterExposer* SwipePlay::CellAtGrid(const DataOrientedLetterSolverScript& board, int32_t x, int32_t y) {
  const auto& grid = board.Grid();
  if (x < 0 || y < 0 || x >= grid.actualWidth || y >= grid.actualHeight) return nullptr;
  auto index = static_cast<size_t>(x + y * grid.actualWidth);
  return index < grid.chars.size() ? grid.chars[index].Get() : nullptr;
}

// Casts a ray from the target camera through the screen point. The result is null when there is no
// camera, when nothing is hit, or when the object hit has no LetterExposer.
LetterExposer* SwipePlay::CellAt(const DataOrientedLetterSolverScript& board, engine::core::Vector2 screen) {
  auto* camera = board.Refs().targetCamera.Get();
  if (!camera) return nullptr;
  auto hit = engine::scene::Physics::Raycast(camera->GetScene(), camera->ScreenPointToRay(screen), kRayLength);
  if (!hit || !hit->collider) return nullptr;
  return hit->collider->GetGameObject().GetComponent<LetterExposer>();
}

void SwipePlay::ClearSelection(DataOrientedLetterSolverScript& board) {
  const auto& refs = board.Refs();
  for (auto& ref : board.Play().exposersSelected) {
    // Only a cell that is still Selected goes back to Normal. Judge calls this after a grid word's
    // cells have become Deactivated, and resetting those would make a taken word playable again.
    if (auto* cell = ref.Get(); cell && cell->State() == LetterState::Selected) cell->SetState(LetterState::Normal);
  }
  board.MutablePlay().exposersSelected.clear();
  if (auto* t = refs.previewText.Get()) t->SetText("");
  if (auto* t = refs.previewTextForeground.Get()) t->SetText("");
  if (auto* image = refs.previewTextBackground.Get()) image->SetEnabled(false);
}

// At rest means that no letter or coin is waiting to be consumed and no cell is in a moving state.
// Empty slots are ignored.
bool SwipePlay::GridAtRest(const DataOrientedLetterSolverScript& board) {
  if (board.Play().waitingForConsumption != 0 || board.Play().waitingForCoinConsumption != 0) return false;
  return std::none_of(board.Grid().chars.begin(), board.Grid().chars.end(), [](const auto& ref) {
    auto* cell = ref.Get();
    return cell && IsMoving(cell->State());
  });
}

void SwipePlay::Frame(DataOrientedLetterSolverScript& board, const engine::scene::Input& input) {
  const auto& play = board.Play();
  // This also covers an automatic reshuffle, which raises the same flag while it waits and
  // regenerates.
  if (play.loadingNextLevel) return;
  // A coin on its way to the chest, or ready to go, cancels the swipe.
  const bool coinWaits = play.waitingForCoinConsumption >= 1 || CoinReady(board);
  if (!play.exposersSelected.empty() && coinWaits) {
    ClearSelection(board);
    startExposer = nullptr;
  }
  // The list of solvable words comes from the last refresh. While it is empty, a release is not
  // judged.
  if (input.GetMouseButtonUp(0) && !CantPlay(board) && !play.nextSolvableWordsIds.empty() &&
      !play.exposersSelected.empty() && !coinWaits) {
    Judge(board);
  }
  LetterExposer* touched = nullptr;
  // If the button reads as held and released in the same frame, the release wins. Otherwise the
  // cell under the finger would start a new selection straight after Judge cleared the old one.
  if (input.GetMouseButton(0) && !input.GetMouseButtonUp(0) && !CantPlay(board) && !coinWaits) {
    touched = CellAt(board, input.MousePosition());
  }
  if (touched) {
    Touch(board, touched);
  } else if (selectedLetterCount != static_cast<int32_t>(play.exposersSelected.size())) {
    selectedLetterCount = 0;
  }
  if (deps.found) deps.found->Settle(board);
  // The search below goes by where the cells stand now, so it waits until nothing moves and no
  // coin is ready to go.
  if (GridAtRest(board) && !CoinReady(board)) {
    if (board.TryStartEndOfLevel()) ResetCharsFoundSolvable(board);
    CheckForStuckGame(board);
  }
}

// Without the found-words helper this is false, so coins do not hold up play.
bool SwipePlay::CoinReady(const DataOrientedLetterSolverScript& board) const {
  return deps.found && FoundWords::CheckIfAtLeastOneCoinIsReadyToBeCollected(board);
}

// Rebuilds the whole selection from startExposer to the touched cell on each call, instead of
// adding to the previous one. This is what lets a swipe shrink, turn or change direction while the
// finger is down.
void SwipePlay::Touch(DataOrientedLetterSolverScript& board, LetterExposer* touched) {
  auto& play = board.MutablePlay();
  const auto& refs = board.Refs();
  if (!touched) return;
  const bool tutorial = play.tutorialGamePlayEnabled && !board.Level().tutorialGridWordsOrderedIndexes.empty();
  const int32_t tutorialId = tutorial ? board.Level().tutorialGridWordsOrderedIndexes.front() : -1;
  // Points into the board's list of solvable cells. Nothing in this method resizes that list, so
  // the pointer stays valid to the end.
  const std::vector<engine::scene::Ref<LetterExposer>>* embedded = nullptr;
  if (play.mustShowEmbeddedTutorial && play.embeddedTutorialWordId >= 0 &&
      play.embeddedTutorialWordId < static_cast<int32_t>(play.nextSolvableWordsExposer.size())) {
    embedded = &play.nextSolvableWordsExposer[static_cast<size_t>(play.embeddedTutorialWordId)];
  }
  auto inEmbedded = [&](LetterExposer* cell) {
    return std::any_of(embedded->begin(), embedded->end(), [&](const auto& r) { return r.Get() == cell; });
  };
  if (tutorial && touched->wordId != tutorialId) return;
  if (embedded && !inEmbedded(touched)) return;
  const auto state = touched->State();
  // Returning here, before ClearSelection, keeps the previous selection when the finger passes
  // over a cell that cannot be used.
  if ((state != LetterState::Normal && state != LetterState::Selected) || touched->hasCoin) return;
  if (!startExposer || play.exposersSelected.empty()) startExposer = touched;
  LetterExposer* start = startExposer;
  ClearSelection(board);

  const int32_t dx = std::abs(start->x - touched->x);
  const int32_t dy = std::abs(start->y - touched->y);
  // The longer axis wins and a tie goes to the vertical. From (1, 1) to (4, 2), dx is 3 and dy is
  // 1, so the run is horizontal: x from 1 to 4 at y 1, four cells if the limit allows.
  const bool horizontal = dy < dx;
  // This counts steps, not letters. The loop includes the start cell, so a limit of 7 lets 8
  // letters be selected, and CheckMaxSelectedLetterCount allows for the same difference.
  const int32_t distance = std::min(horizontal ? dx : dy, refs.maxSelectedLetterCount);
  const int32_t step = horizontal ? (touched->x >= start->x ? 1 : -1) : (touched->y >= start->y ? 1 : -1);
  std::string preview;
  for (int32_t i = 0; i <= distance; ++i) {
    auto* cell = horizontal ? CellAtGrid(board, start->x + i * step, start->y)
                            : CellAtGrid(board, start->x, start->y + i * step);
    // The run ends at the first cell that cannot be used, so a selection has no gaps even when the
    // finger is beyond one.
    if (!cell || cell->State() == LetterState::Deactivated || cell->hasCoin) break;
    if (tutorial && cell->wordId != tutorialId) break;
    if (embedded && !inEmbedded(cell)) break;
    cell->SetState(LetterState::Selected);
    play.exposersSelected.emplace_back(cell);
    preview += CellLetter(*cell);
  }
  if (auto* t = refs.previewText.Get()) t->SetText(preview);
  if (auto* t = refs.previewTextForeground.Get()) t->SetText(preview);
  if (auto* image = refs.previewTextBackground.Get()) image->SetEnabled(!play.exposersSelected.empty());
  const auto length = static_cast<int32_t>(play.exposersSelected.size());
  if (length != selectedLetterCount) selectedLetterCount = length;
}

/// The selection as the finger left it.
struct SwipePlay::Move {
  std::vector<LetterExposer*> cells;  ///< in the order swiped
  std::string word;                   ///< their letters
  MoveDirectionType direction = MoveDirectionType::SingleLetter;
  bool embedded = false;              ///< a live letter on either side along the line
  bool tutorial = false;              ///< the tutorial level asks for its next word
  bool embeddedTutorial = false;      ///< the hidden-word tip asks for its word
  int32_t gridWord = -1;              ///< the grid word it matches (index into `currentGridWords`), or -1
};

MoveStatusType SwipePlay::Judge(DataOrientedLetterSolverScript& board) {
  // Read before anything changes. The steps below alter cell states and remove words, and gridWord
  // is an index into the word list as it stands now.
  const Move move = ReadMove(board);
  const MoveStatusType status = Classify(board, move);
  switch (status) {
    case MoveStatusType::ValidPlay:
      TakeGridWord(board, move);
      break;
    case MoveStatusType::BonusWord:
      TakeBonusWord(board, move);
      break;
    case MoveStatusType::AlreadyPlayed:
      ReleaseCells(move);
      AlreadyPlayedFeedback(board, move);
      break;
    case MoveStatusType::BonusWordAlreadyPlayed:
      ReleaseCells(move);
      BonusWordAlreadyPlayedFeedback(board, move);
      break;
    case MoveStatusType::WrongWord:
      ReleaseCells(move);
      WrongWordFeedback(board, move);
      break;
  }
  // Sent after the outcome has been applied, so listeners find the word already taken or the cells
  // already released.
  ReportMove(board, move, status);
  ClearSelection(board);
  startExposer = nullptr;
  return status;
}

// Copies what the rest of Judge needs, so that the outcome no longer depends on the live
// selection. Cells that have gone are left out.
SwipePlay::Move SwipePlay::ReadMove(const DataOrientedLetterSolverScript& board) {
  const auto& play = board.Play();
  Move move;
  for (auto& ref : play.exposersSelected) {
    if (auto* cell = ref.Get()) move.cells.push_back(cell);
  }
  for (auto* cell : move.cells) move.word += CellLetter(*cell);
  const auto& cells = move.cells;
  // A single letter has no line: it keeps SingleLetter and does not count as embedded.
  if (cells.size() > 1) {
    const bool vertical = cells.front()->x == cells.back()->x;
    if (vertical) {
      // The y coordinate grows upwards, so a last cell with a larger y than the first means an
      // upward swipe.
      move.direction = cells.front()->y < cells.back()->y ? MoveDirectionType::Upward : MoveDirectionType::Downward;
    } else {
      move.direction = cells.front()->x < cells.back()->x ? MoveDirectionType::Rightward : MoveDirectionType::Leftward;
    }
    // The starting values lie beyond any grid coordinate, so the first cell replaces both.
    int32_t low = 1 << 30, high = -1;
    for (auto* c : cells) {
      low = std::min(low, vertical ? c->y : c->x);
      high = std::max(high, vertical ? c->y : c->x);
    }
    auto present = [&](int32_t along) {
      auto* c = vertical ? CellAtGrid(board, cells.front()->x, along) : CellAtGrid(board, along, cells.front()->y);
      return c && !(c->State() == LetterState::Deactivated && c->hasCoin);
    };
    // For cells at x 2 to 4 this looks at x 1 and x 5. A word touching the edge of the grid has no
    // neighbour on that side, so it is not embedded.
    move.embedded = present(low - 1) && present(high + 1);
  }
  move.tutorial = play.tutorialGamePlayEnabled && !board.Level().tutorialGridWordsOrdered.empty();
  move.embeddedTutorial = play.mustShowEmbeddedTutorial;
  move.gridWord = MatchGridWord(board, move);
  return move;
}

// Finds the first remaining grid word with the same letters in swipe order, or -1. While a
// tutorial or tip asks for a word, a selection of another length is refused before the list is
// searched.
int32_t SwipePlay::MatchGridWord(const DataOrientedLetterSolverScript& board, const Move& move) {
  const auto& level = board.Level();
  const auto& play = board.Play();
  const auto& cells = move.cells;
  const auto n = static_cast<int32_t>(cells.size());
  // A tutorial takes only a selection as long as the word it asks for.
  if (move.tutorial && n != static_cast<int32_t>(level.tutorialGridWordsOrdered.front().size())) return -1;
  if (move.embeddedTutorial && play.embeddedTutorialWordId >= 0 &&
      play.embeddedTutorialWordId < static_cast<int32_t>(play.nextSolvableWordsExposer.size()) &&
      n != static_cast<int32_t>(
               play.nextSolvableWordsExposer[static_cast<size_t>(play.embeddedTutorialWordId)].size())) {
    return -1;
  }
  // Adds up the offsets from the lowest coordinate and compares them with 0 + 1 + ... + (n - 1),
  // the sum that consecutive cells give in either swipe direction. For x 3, 4, 5: 12 - 3 * 3 = 3,
  // and 3 * 2 / 2 = 3. A column at x 3 gives 9 - 9 = 0, so it passes only when y is tested.
  auto straightRun = [&](bool alongX) {
    int32_t sum = 0, low = 1 << 30;
    for (auto* c : cells) {
      sum += alongX ? c->x : c->y;
      low = std::min(low, alongX ? c->x : c->y);
    }
    return sum - n * low == n * (n - 1) / 2;
  };
  for (size_t i = 0; i < level.currentGridWords.size(); ++i) {
    const auto& grid = level.currentGridWords[i];
    if (static_cast<int32_t>(grid.size()) != n) continue;
    bool same = true;
    for (int32_t k = 0; k < n && same; ++k) {
      // Only the level's word is upper-cased. The cell's text is compared as it stands, so it has
      // to be upper case to match.
      same = std::string(1, Upper(grid[static_cast<size_t>(k)])) == CellLetter(*cells[static_cast<size_t>(k)]);
    }
    if (same && (straightRun(true) || straightRun(false))) return static_cast<int32_t>(i);
  }
  return -1;
}

// The order of the tests decides the outcome. A word still on the grid is valid even if it was
// found before, and both sets of found words are asked before the dictionary, so that a repeated
// bonus word is not counted again.
MoveStatusType SwipePlay::Classify(const DataOrientedLetterSolverScript& board, const Move& move) const {
  if (move.gridWord >= 0) return MoveStatusType::ValidPlay;
  if (board.Level().wordsFound.count(move.word)) return MoveStatusType::AlreadyPlayed;
  if (board.Level().bonusWordsFound.count(move.word)) return MoveStatusType::BonusWordAlreadyPlayed;
  // A tutorial takes no bonus word.
  const bool inDictionary =
      deps.dictionary && deps.dictionary->HasWordWithCurrentLocale(move.word, board.Refs().minWordLength,
                                                                   board.Refs().maxSelectedLetterCount);
  if (!inDictionary || move.tutorial || move.embeddedTutorial) return MoveStatusType::WrongWord;
  return MoveStatusType::BonusWord;
}

void SwipePlay::TakeGridWord(DataOrientedLetterSolverScript& board, const Move& move) {
  auto& play = board.MutablePlay();
  for (auto* cell : move.cells) {
    cell->SetState(LetterState::Deactivated);
    ++play.waitingForConsumption;  // lowered when its consume animation ends
  }
  auto& level = board.MutableLevel();
  const auto index = static_cast<size_t>(move.gridWord);
  // The last word fills the gap, and both lists are changed alike so that a word and its id keep
  // the same index. Taking index 1 from A, B, C, D leaves A, D, C. Indexes gathered earlier, such
  // as those in nextSolvableWordsIds, fit again only after the next refresh.
  level.currentGridWords[index] = level.currentGridWords.back();
  level.currentGridWords.pop_back();
  level.currentGridIds[index] = level.currentGridIds.back();
  level.currentGridIds.pop_back();
  play.automaticGamePlayModeCurrentLetter = -1;
  play.automaticGamePlayEnabled = false;
  if (play.mustShowEmbeddedTutorial) {
    play.mustShowEmbeddedTutorial = false;
    if (deps.preferences) {
      // RefreshSolvableWords tests only whether this key exists, so storing it keeps the
      // hidden-word tip from being offered again.
      deps.preferences->SetInt(kEmbeddedWordShownKey, 1);
      deps.preferences->Save();
    }
    HideTutorial(board);
  }
  if (play.tutorialGamePlayEnabled && !level.tutorialGridWordsOrdered.empty()) {
    // The words and their indexes are removed together, because the front of each list stands for
    // the word the tutorial asks for next.
    level.tutorialGridWordsOrdered.erase(level.tutorialGridWordsOrdered.begin());
    level.tutorialGridWordsOrderedIndexes.erase(level.tutorialGridWordsOrderedIndexes.begin());
    // Also forgets the current message, without which ShowTutorial would not write the one for the
    // next word.
    HideTutorial(board);
  }
  // Must come before the signal, which carries the answer. Without the helper the answer is false.
  const bool crescent = deps.found && deps.found->OnGridWordFound(board, move.word, move.cells);
  level.wordsFound.insert(move.word);
  board.Streams().gridWordFound.OnNext(GridWordFoundSignal{move.word, crescent});
}

void SwipePlay::TakeBonusWord(DataOrientedLetterSolverScript& board, const Move& move) {
  // A bonus word takes nothing from the grid, so its cells become playable again.
  ReleaseCells(move);
  auto& streams = board.Streams();
  streams.singleBonusWordFoundSubject.OnNext(SingleBonusWordFoundSignal{move.word});
  // With vibrations and counted: the one place the carried-over count rises.
  if (deps.addBonusWord) {
    deps.addBonusWord(board, move.word);
  } else {
    // The word goes into the set first because the signal below carries the whole set.
    board.MutableLevel().bonusWordsFound.insert(move.word);
    streams.bonusWordFoundSubject.OnNext(BonusWordFoundSignal{board.Level().bonusWordsFound});
  }
  if (deps.found) deps.found->OnBonusWordFound(board, move.cells);
}

void SwipePlay::ReleaseCells(const Move& move) {
  for (auto* cell : move.cells) cell->SetState(LetterState::Normal);
}

// Shakes each cell of the refused word. Without a tween manager there is no feedback, but the move
// is still judged and reported.
void SwipePlay::InformInvalidOrAlreadyPlayedWord(DataOrientedLetterSolverScript& board,
                                                 const std::vector<LetterExposer*>& cells) {
  auto* tweens = Tweens(board);
  if (!tweens) return;
  for (auto* cell : cells) {
    if (cell) ShakeCell(*tweens, *cell);
  }
}

void SwipePlay::AlreadyPlayedFeedback(DataOrientedLetterSolverScript& board, const Move& move) {
  // The word's letters in the found-words display shake their scale. No sound: the board has none yet.
  const auto& grid = board.Grid();
  // The two maps place a found word in the display: one gives its row, the other the tile where it
  // starts. A word missing from either gets no scale shake, though its grid cells still shake.
  const auto line = grid.lineDic.find(move.word);
  const auto column = grid.columnDic.find(move.word);
  auto* tweens = Tweens(board);
  if (tweens && line != grid.lineDic.end() && column != grid.columnDic.end() && line->second >= 0 &&
      static_cast<size_t>(line->second) < grid.charsFound.size()) {
    const auto& row = grid.charsFound[static_cast<size_t>(line->second)];
    // Tiles are counted in UTF-16 units, not bytes: É takes two bytes in UTF-8 but one tile here.
    const size_t length = Board::Utf16Length(move.word);
    for (size_t k = 0; k < length; ++k) {
      const auto at = static_cast<size_t>(column->second) + k;
      // A word that would run past the end of its row shakes only the tiles that exist.
      if (at >= row.size()) break;
      if (auto* cell = row[at].Get()) ShakeScale(*tweens, cell->GetGameObject().GetTransform());
    }
  }
  InformInvalidOrAlreadyPlayedWord(board, move.cells);
}

void SwipePlay::BonusWordAlreadyPlayedFeedback(DataOrientedLetterSolverScript& board, const Move& move) {
  // The bonus-word counter and its icon shake their scale.
  if (auto* tweens = Tweens(board)) {
    if (auto* text = board.Refs().bonusWordsFoundText.Get()) ShakeScale(*tweens, text->GetGameObject().GetTransform());
    if (auto* image = board.Refs().bonusWordsImage.Get()) ShakeScale(*tweens, image->GetGameObject().GetTransform());
  }
  InformInvalidOrAlreadyPlayedWord(board, move.cells);
}

void SwipePlay::WrongWordFeedback(DataOrientedLetterSolverScript& board, const Move& move) {
  InformInvalidOrAlreadyPlayedWord(board, move.cells);
  auto* tweens = Tweens(board);
  if (!tweens) return;
  // Each cell's invalid overlay fades in, then out while the cell shakes again.
  for (auto* cell : move.cells) {
    auto* overlay = cell ? cell->spriteRendererInvalid.Get() : nullptr;
    if (!overlay) continue;
    tweens->Complete(overlay);
    // The overlay takes 0.5 seconds to appear and 0.25 to go. Both fades are linked to the cell's
    // lifetime because the callback holds raw pointers to the cell and its overlay.
    engine::tween::Fade(*tweens, *overlay, 1.f, kInvalidFadeInSeconds)
        .SetLink(cell->Lifetime())
        .OnComplete([tweens, cell, overlay] {
          engine::tween::Fade(*tweens, *overlay, 0.f, kInvalidFadeOutSeconds).SetLink(cell->Lifetime());
          ShakeCell(*tweens, *cell);
        });
  }
}

void SwipePlay::ReportMove(DataOrientedLetterSolverScript& board, const Move& move, MoveStatusType status) const {
  const auto& level = board.Level();
  UserPlayOccurredInfo info;
  info.MoveStatus = status;
  info.MoveDirection = move.direction;
  info.LevelIndex = level.currentLevel;
  if (level.currentLevelConfiguration) info.LevelId = level.currentLevelConfiguration->Id();
  // Called even when the level has no configuration, so the function supplied has to accept a null
  // one.
  if (deps.latticeType) info.LatticeType = deps.latticeType(level.currentLevelConfiguration);
  info.Word = move.word;
  info.Embedded = move.embedded;
  board.Streams().userPlayOccurredSubject.OnNext(info);
}

// A function given in the dependencies replaces the board's own test instead of adding to it.
bool SwipePlay::CantPlay(const DataOrientedLetterSolverScript& board) const {
  return deps.cantPlay ? deps.cantPlay(board) : board.CantPlay();
}

// Tests whether the word starts at exactly (x, y) and runs in the given direction. The cells are
// collected along the way, so found can be half filled after a false result and may be read only
// after true.
bool SwipePlay::Search(const DataOrientedLetterSolverScript& board, const std::string& word, int32_t x, int32_t y,
                       Direction direction, WordOccurrence& found) {
  int32_t sx = 0, sy = 0;
  switch (direction) {
    case Direction::LeftToRight: sx = 1; break;
    case Direction::RightToLeft: sx = -1; break;
    case Direction::BottomToTop: sy = 1; break;
    case Direction::TopToBottom: sy = -1; break;
  }
  const auto n = static_cast<int32_t>(word.size());
  // An empty word would match at any position, so it is refused.
  if (n == 0) return false;
  found.cells.clear();
  found.horizontal = sx != 0;
  for (int32_t k = 0; k < n; ++k) {
    auto* cell = CellAtGrid(board, x + k * sx, y + k * sy);
    if (!cell || cell->State() == LetterState::Deactivated || cell->hasCoin) return false;
    if (CellLetter(*cell) != std::string(1, Upper(word[static_cast<size_t>(k)]))) return false;
    found.cells.push_back(cell);
  }
  // Positions -1 and n are the cells just before and just after the word. A word of 3 letters
  // running left from x 4 covers 4, 3 and 2, so its neighbours are x 5 and x 1.
  auto live = [&](int32_t k) {
    auto* cell = CellAtGrid(board, x + k * sx, y + k * sy);
    return cell && cell->State() != LetterState::Deactivated && !cell->hasCoin;
  };
  found.embedded = live(-1) && live(n);
  return true;
}

// Searches the grid afresh for each remaining word, records the cells of those it finds, and
// starts a tutorial message when one is due. Returns false when no word can be found, which
// CheckForStuckGame takes as the sign to consider a reshuffle.
bool SwipePlay::RefreshSolvableWords(DataOrientedLetterSolverScript& board) {
  const auto& level = board.Level();
  const auto& grid = board.Grid();
  auto& play = board.MutablePlay();
  // This runs on every frame the grid is at rest, so it works in buffers it
  // keeps: a settled level allocates nothing from frame to frame.
  play.nextSolvableWordsIds.clear();
  hintedScratch.clear();
  for (auto& ref : grid.chars) {
    if (auto* cell = ref.Get()) {
      cell->solvable = false;
      // Noted before the flag is cleared, so that CheckForStuckGame can give the hint back to
      // words that are still hinted in full.
      if (cell->hinted) hintedScratch.push_back(cell);
      cell->hinted = false;
    }
  }
  // The swap hands over the new list and takes the old one's memory for the next frame.
  play.previouslyHintedExposers.swap(hintedScratch);
  ResetCharsFoundSolvable(board);
  // The outer list is indexed by a word's place in currentGridWords, while ResetCharsFoundSolvable
  // walks managedWords, so it is sized for the longer of the two. The inner lists are cleared, not
  // replaced, and so keep their memory.
  play.nextSolvableWordsExposer.resize(std::max(level.managedWords.size(), level.currentGridWords.size()));
  for (auto& cells : play.nextSolvableWordsExposer) cells.clear();

  auto& pairs = orderScratch;
  pairs.clear();
  for (const auto& placement : grid.wordsUsedIndices) {
    auto at = std::find(level.currentGridIds.begin(), level.currentGridIds.end(), placement.id);
    // A placement whose id has left currentGridIds is skipped. The others are paired with their
    // current index, which changes as words are taken.
    if (at != level.currentGridIds.end()) {
      pairs.emplace_back(static_cast<int32_t>(at - level.currentGridIds.begin()), placement);
    }
  }
  // By placement order, ties kept in list order; an insertion sort needs no buffer (a level has a few words).
  for (size_t i = 1; i < pairs.size(); ++i) {
    for (size_t j = i; j > 0 && pairs[j].second.orderId < pairs[j - 1].second.orderId; --j) std::swap(pairs[j], pairs[j - 1]);
  }
  const bool lookForEmbedded =
      !(deps.preferences && deps.preferences->HasKey(kEmbeddedWordShownKey)) && !play.tutorialGamePlayEnabled;

  bool messageShown = false;
  WordOccurrence& found = occurrenceScratch;
  for (const auto& [index, placement] : pairs) {
    const auto& w = level.currentGridWords[static_cast<size_t>(index)];
    // The placement only decides which direction is tried first at each cell. The opposite one is
    // tried as well, so a word is found whichever way it now reads along that axis.
    Direction first = placement.isHorizontal ? Direction::LeftToRight : Direction::TopToBottom;
    Direction second = placement.isHorizontal ? Direction::RightToLeft : Direction::BottomToTop;
    if (placement.isReversed) std::swap(first, second);
    bool hit = false;
    for (int32_t y = 0; y < grid.actualHeight && !hit; ++y) {
      for (int32_t x = 0; x < grid.actualWidth && !hit; ++x) {
        // The first hit ends both loops. When a word occurs twice, the lowest row wins, and within
        // it the lowest x.
        hit = Search(board, w, x, y, first, found) || Search(board, w, x, y, second, found);
      }
    }
    if (!hit) continue;
    // The tip can only come from the first word found in placement order, because the list is no
    // longer empty for the next.
    const bool tip = found.embedded && lookForEmbedded && play.nextSolvableWordsIds.empty();
    if (tip && !play.mustShowEmbeddedTutorial && !play.tutorialGamePlayEnabled && IsClassic(board)) {
      play.mustShowEmbeddedTutorial = true;
      play.embeddedTutorialWordId = index;
    }
    for (auto* cell : found.cells) play.nextSolvableWordsExposer[static_cast<size_t>(index)].emplace_back(cell);
    play.nextSolvableWordsIds.push_back(index);
    // Compared by id, not by index, since a word's index can change when another word is taken.
    const bool tutorialWord =
        play.tutorialGamePlayEnabled && !level.tutorialGridWordsOrderedIndexes.empty() &&
        level.currentGridIds[static_cast<size_t>(index)] == level.tutorialGridWordsOrderedIndexes.front();
    if (tutorialWord || (tip && IsClassic(board))) {
      ShowTutorial(board, found, w, tip);
      messageShown = true;
    }
  }
  // With no message to show, the tutorial ends and Touch stops limiting the swipe to one word.
  if (!messageShown && play.tutorialGamePlayEnabled) play.tutorialGamePlayEnabled = false;
  return !play.nextSolvableWordsIds.empty();
}

// A missing or empty translation gives the fallback, so a tip always has a text.
std::string SwipePlay::Text(const std::string& key, const std::string& fallback, const std::string& value) const {
  std::string text = deps.localize ? deps.localize(key) : std::string{};
  return Replace(text.empty() ? fallback : text, value);
}

namespace {
// A tip stays until the board takes it down.
engine::tasks::Task<> UntilTakenDown(engine::tasks::CancellationToken token) {
  co_await engine::tasks::Never(std::move(token));
}
}  // namespace

// Called again on each frame at rest while the word is waiting. tutorialText and handShown make
// the message and the hand start once, until HideTutorial resets them.
void SwipePlay::ShowTutorial(DataOrientedLetterSolverScript& board, const WordOccurrence& occurrence,
                             const std::string& word, bool tip) {
  const auto& level = board.Level();
  if (tutorialText.empty()) {
    const std::string expected = level.tutorialGridWordsOrdered.empty() ? word : level.tutorialGridWordsOrdered.front();
    if (tip) {
      tutorialText = Text("Tutorial_Gameplay_Embedded_Word_Description", "A word can be hidden into another one.", word);
    } else if (level.currentLevel == 1 && level.wordsFound.size() < 3) {
      static const char* keys[] = {"Tutorial_Gameplay_FirstLevel_FirstWord_Description",
                                   "Tutorial_Gameplay_FirstLevel_SecondWord_Description",
                                   "Tutorial_Gameplay_FirstLevel_ThirdWord_Description"};
      static const char* fallbacks[] = {"Swipe the word\n<color=#519EFB>{0}</color>",
                                        "Great ! Now swipe the word\n<color=#519EFB>{0}</color>",
                                        "Marvellous ! Now swipe the word\n<color=#519EFB>{0}</color>"};
      // The condition above limits the count to 0, 1 or 2, which are valid indexes for both
      // arrays.
      tutorialText = Text(keys[level.wordsFound.size()], fallbacks[level.wordsFound.size()], expected);
    } else {
      tutorialText = Text(occurrence.horizontal ? "Tutorial_Gameplay_Swipe_Horizontal_Description"
                                                : "Tutorial_Gameplay_Swipe_Vertical_Description",
                          "Swipe <color=#519EFB>{0}</color>\nwith your finger", expected);
    }
    if (deps.tips) {
      // HideTutorial cancels the previous source for good, so a new tip on the old token would end
      // at once.
      tipSource = engine::tasks::CancellationTokenSource();
      // The whole screen is the window: the grid stays in view and takes the swipe the tip asks for.
      Foreground::TransformAndContext screen{board.Refs().fullScreenZone, board.Refs().targetCamera};
      // The task is not awaited. It stays open until HideTutorial cancels its token.
      deps.tips
          ->ShowTutorial(tutorialText, deps.tips->BottomContext(),
                         UntilTakenDown,
                         std::move(screen), false, tipSource.Token())
          .Forget();
    }
  }
  if (!handShown) {
    // Set even when there is no hand or camera, so the attempt is not repeated on each frame.
    handShown = true;
    auto* camera = board.Refs().targetCamera.Get();
    if (deps.hand && camera && !occurrence.cells.empty()) {
      // The hand is placed on the word's first letter before it is shown, so it does not appear in
      // its old position.
      deps.hand->SetPositionRelativeToContext(occurrence.cells.front()->GetGameObject().GetTransform(), *camera);
      deps.hand->ActivateHand(true);
      deps.hand->SetAlpha(1);
    }
  }
}

void SwipePlay::HideTutorial(DataOrientedLetterSolverScript&) {
  handShown = false;
  tutorialText.clear();
  if (deps.hand) deps.hand->ResetHand();
  // Taken down at once, as the player's swipe answered it.
  tipSource.Cancel();
}

// Either marks the cells and display tiles of the words that can be swiped, or, when words remain
// but none can be found, starts a reshuffle.
void SwipePlay::CheckForStuckGame(DataOrientedLetterSolverScript& board) {
  const auto& play = board.Play();
  if (!RefreshSolvableWords(board)) {
    // An empty word list means that the level is solved, not stuck. Letters or coins still being
    // consumed can change the grid, so they put the decision off as well.
    if (!play.loadingNextLevel && !play.waitingForShuffleConsumption && play.waitingForConsumption == 0 &&
        play.waitingForCoinConsumption == 0 && !board.Level().currentGridWords.empty()) {
      for (auto& ref : board.Grid().chars) {
        if (auto* cell = ref.Get()) cell->solvable = cell->hinted = false;
      }
      ResetCharsFoundSolvable(board);
      // The task raises loadingNextLevel, which makes Frame return early and so prevents a second
      // reshuffle during the wait.
      ReorderAutomaticallyAfter1Second(board, board.LevelToken()).Forget();
    }
    return;
  }
  for (int32_t index : play.nextSolvableWordsIds) {
    auto& cells = play.nextSolvableWordsExposer[static_cast<size_t>(index)];
    // The hint returns only if each cell of the word had it before the refresh. One hinted letter
    // shared with another word is not enough.
    const bool allHinted = std::all_of(cells.begin(), cells.end(), [&](const auto& ref) {
      return std::find(board.Play().previouslyHintedExposers.begin(), board.Play().previouslyHintedExposers.end(),
                       ref.Get()) != board.Play().previouslyHintedExposers.end();
    });
    for (auto& ref : cells) {
      if (auto* cell = ref.Get()) {
        cell->solvable = true;
        if (allHinted) cell->hinted = true;
      }
    }
    SetFoundTilesSolvable(board, board.Level().currentGridWords[static_cast<size_t>(index)], true);
  }
}

// Sets the flag on the display tiles of one word. A word without a row and column in the display
// is ignored.
void SwipePlay::SetFoundTilesSolvable(DataOrientedLetterSolverScript& board, const std::string& word, bool solvable) {
  auto& grid = board.MutableGrid();
  // The display is keyed by the upper-cased word; a scratch string keeps a frame at rest free of allocations.
  upperScratch.assign(word);
  for (char& c : upperScratch) c = Upper(c);
  const auto line = grid.lineDic.find(upperScratch);
  const auto column = grid.columnDic.find(upperScratch);
  if (line == grid.lineDic.end() || column == grid.columnDic.end() || line->second < 0 ||
      line->second >= static_cast<int32_t>(grid.charsFound.size())) {
    return;
  }
  auto& row = grid.charsFound[static_cast<size_t>(line->second)];
  const auto length = static_cast<int32_t>(Board::Utf16Length(word));
  // A word at column 2 with 3 letters covers tiles 2, 3 and 4. The loop also stops at the end of
  // the row, and a negative column starts at tile 0.
  for (int32_t i = std::max(column->second, 0); i < column->second + length && i < static_cast<int32_t>(row.size()); ++i) {
    if (auto* tile = row[static_cast<size_t>(i)].Get()) tile->solvable = solvable;
  }
}

void SwipePlay::ResetCharsFoundSolvable(DataOrientedLetterSolverScript& board) {
  const auto& words = board.Level().managedWords;
  auto& exposers = board.MutablePlay().nextSolvableWordsExposer;
  for (size_t i = 0; i < words.size(); ++i) {
    SetFoundTilesSolvable(board, words[i], false);
    // The list can still be shorter than managedWords, because RefreshSolvableWords calls this
    // method before it sets the size.
    if (i < exposers.size()) exposers[i].clear();
  }
}

engine::tasks::Task<> SwipePlay::ReorderAutomaticallyAfter1Second(DataOrientedLetterSolverScript& board,
                                                                  engine::tasks::CancellationToken token) {
  ++autoShuffles;
  const auto& configuration = board.Level().currentLevelConfiguration;
  board.Streams().AutoShuffleOccurredSubject.OnNext(
      AutoShuffleOccurredInfo{configuration ? configuration->Id() : std::string{}});
  board.MutablePlay().loadingNextLevel = true;
  try {
    co_await engine::tasks::Delay(kReshuffleDelaySeconds, token);
    // Regeneration can go on after this call returns, so the loop below looks once a frame until
    // it has finished. Both waits end early when the level's token is cancelled.
    if (deps.regenerate) deps.regenerate(board);
    while (deps.regenerating && deps.regenerating()) co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  // Lowered only after the new grid is complete, so swipes and searches do not meet a half-made
  // one.
  board.MutablePlay().loadingNextLevel = false;
}

SwipeLevelParts::SwipeLevelParts(std::shared_ptr<BoardLevelParts> innerParts, SwipePlay::Dependencies dependencies)
    : ForwardingLevelParts(std::move(innerParts)), play(std::move(dependencies)) {}

// Lets play run only while the in-game menu is settled, no popup is up and the board's bonii
// tutorial is closed. In any other case the frame is skipped and the selection stays as it was.
void SwipeLevelParts::OnFrame(DataOrientedLetterSolverScript& board) {
  const auto& services = board.GetServices();
  if (!services.currentMenuStateController || !services.popupController) return;
  if (!IsInGameMenuSettled(services.currentMenuStateController->CurrentMenuState().Value())) return;
  // Anything but Closed stops play, so a popup that is still opening or closing blocks it too.
  if (services.popupController->CurrentPopupState().Value().TransitionState != ::Popups::PopupTransitionState::Closed) return;
  if (board.Play().bottomBoniiTutorialDisplayState !=
      DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState::Closed) {
    return;
  }
  play.Frame(board, board.GetScene().Manager().GetInput());
}

void SwipeLevelParts::ContinueGridGeneration(DataOrientedLetterSolverScript& board) {
  // A failed check only logs an error. The grid is generated either way, since the result is not
  // used.
  CheckMaxSelectedLetterCount(board);
  Inner().ContinueGridGeneration(board);
}

// The limit counts steps from the first letter, hence the 1 taken off. With a limit of 8, a word
// of 9 letters needs 8 steps and passes, while one of 10 logs the error. A level without words
// passes.
bool CheckMaxSelectedLetterCount(const DataOrientedLetterSolverScript& board) {
  size_t longest = 0;
  for (const auto& w : board.Level().managedWords) longest = std::max(longest, w.size());
  if (longest == 0 || static_cast<int32_t>(longest) - 1 <= board.Refs().maxSelectedLetterCount) return true;
  engine::core::Log::Error("Lettora : maxSelectedLetterCount " + std::to_string(board.Refs().maxSelectedLetterCount) +
                           " cannot select the level word of " + std::to_string(longest) + " letters");
  return false;
}

}  // namespace Lettora::Scripts::Runtime::Proto
