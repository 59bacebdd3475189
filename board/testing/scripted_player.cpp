/*
 * Turns words into pointer gestures: a word is looked up on the live grid, its end cells are
 * projected to screen points, and the pointer is pressed, moved and released with frames run in
 * between. The single-word swipe is the base of both loops, the counted one and the one that plays
 * until no word is left. A true result says that the gesture was made, not that the board accepted
 * the word.
 */
#include "board/testing/scripted_player.h"

#include <cctype>

#include "board/swipe/swipe_play.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/transform.h"

namespace Lettora::Scripts::Runtime::Proto::testing {

namespace {
// A null cell is simply not visible, so callers may pass a failed lookup; a cell with a coin is
// passed over like a deactivated one.
bool Visible(const LetterExposer* cell) {
  return cell && cell->GetGameObject().ActiveInHierarchy() && cell->State() != LetterState::Deactivated && !cell->hasCoin;
}
}  // namespace

ScriptedPlayer::ScriptedPlayer(engine::testing::TestBed& testBed, DataOrientedLetterSolverScript& theBoard)
    : bed(testBed), board(theBoard) {}

std::vector<LetterExposer*> ScriptedPlayer::FindWord(const std::string& word) const {
  const auto& grid = board.Grid();
  auto at = [&](int32_t x, int32_t y) -> LetterExposer* {
    // Both axes are checked because the index alone would wrap: on a grid 5 wide, x = 5, y = 0
    // gives index 5, the first cell of the next row.
    if (x < 0 || y < 0 || x >= board.Grid().actualWidth || y >= board.Grid().actualHeight) return nullptr;
    auto index = static_cast<size_t>(x + y * board.Grid().actualWidth);
    return index < board.Grid().chars.size() ? board.Grid().chars[index].Get() : nullptr;
  };
  const int32_t n = static_cast<int32_t>(word.size());
  const int32_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int32_t y = 0; y < grid.actualHeight; ++y) {
    for (int32_t x = 0; x < grid.actualWidth; ++x) {
      // The four directions run along rows and columns, never diagonally, and the first full match
      // in scan order wins when a word occurs twice.
      for (const auto& s : steps) {
        std::vector<LetterExposer*> cells;
        for (int32_t k = 0; k < n; ++k) {
          auto* cell = at(x + k * s[0], y + k * s[1]);
          auto* text = cell ? cell->text.Get() : nullptr;
          const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[static_cast<size_t>(k)])));
          // Leaving early keeps `cells` shorter than the word, which the size check below rejects:
          // a miss on the third of four letters leaves two cells.
          if (!Visible(cell) || !text || text->GetText() != std::string(1, letter)) break;
          cells.push_back(cell);
        }
        if (static_cast<int32_t>(cells.size()) == n && n > 0) return cells;
      }
    }
  }
  return {};
}

engine::core::Vector2 ScriptedPlayer::ScreenOf(const LetterExposer& cell) const {
  // The camera is used without a check, so SwipeCells returns before calling this when there is
  // none.
  auto* camera = board.Refs().targetCamera.Get();
  auto screen = camera->WorldToScreenPoint(cell.GetGameObject().GetTransform().Position());
  return {screen.x, screen.y};
}

bool ScriptedPlayer::SwipeCells(const std::vector<LetterExposer*>& cells) {
  const auto& play = board.Play();
  if (cells.empty() || !board.Refs().targetCamera.Get()) return false;
  // A player waits for the letters to land before the next swipe.
  bed.RunUntil([&] { return SwipePlay::GridAtRest(board); }, 600);
  using Prompt = DataOrientedLetterSolverScript::BottomBoniiTutorialDisplayState;
  if (closeBottomPrompt && play.bottomBoniiTutorialDisplayState != Prompt::Closed) {
    // A player reads the prompt, then taps its button.
    bed.RunUntil([&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::Opened; }, 120);
    closeBottomPrompt();
    bed.RunUntil([&] { return board.Play().bottomBoniiTutorialDisplayState == Prompt::Closed; }, 240);
  }
  // Runs before every swipe, whether or not a tip is up, so the callback must cope with having
  // nothing to close.
  if (closeTip) closeTip();
  auto& input = bed.GetInput();
  input.PointerDown(ScreenOf(*cells.front()));
  bed.RunFrames(1);
  input.PointerMove(ScreenOf(*cells.back()));
  bed.RunFrames(1);
  input.PointerUp(ScreenOf(*cells.back()));
  bed.RunFrames(1 + settleFrames);
  return true;
}

bool ScriptedPlayer::SwipeWord(const std::string& word) {
  auto cells = FindWord(word);
  return !cells.empty() && SwipeCells(cells);
}

int ScriptedPlayer::MakeValidMoves(int n) {
  const auto& level = board.Level();
  const auto& play = board.Play();
  // One word the player can see now, the tutorial's while one is shown.
  auto swipeOne = [&] {
    // A copy, because swiping runs frames in which the board may change its own list while this
    // loop is still walking it.
    std::vector<std::string> words = level.currentGridWords;
    const auto embedded = static_cast<size_t>(play.embeddedTutorialWordId);
    // An embedded id of 2 leaves only words[2]; a negative or too large id falls through to the
    // next choice.
    if (play.mustShowEmbeddedTutorial && play.embeddedTutorialWordId >= 0 && embedded < words.size()) {
      words = {words[embedded]};
    } else if (play.tutorialGamePlayEnabled && !level.tutorialGridWordsOrdered.empty()) {
      words = {level.tutorialGridWordsOrdered.front()};
    }
    for (const auto& word : words) {
      if (SwipeWord(word)) return true;
    }
    return false;
  };
  int done = 0;
  while (done < n) {
    // A player waits for the letters to land, and a moment longer for a grid being
    // re-laid on the worker thread, whose end depends on real time.
    bool swiped = false;
    // Tries at waited = 0, 10, up to 120, so at most 13 attempts with 12 pauses of 10 frames
    // between them.
    for (int waited = 0;; waited += 10) {
      bed.RunUntil([&] { return SwipePlay::GridAtRest(board); }, 600);
      swiped = swipeOne();
      if (swiped || waited >= kPatienceFrames || level.currentGridWords.empty()) break;
      bed.RunFrames(10);
    }
    if (!swiped) break;
    ++done;
  }
  return done;
}

bool ScriptedPlayer::PlayAllWords(int maxFrames) {
  for (int frames = 0; frames < maxFrames && !board.Level().currentGridWords.empty();) {
    if (MakeValidMoves(1) == 0) {
      bed.RunFrames(10);  // a settling or reshuffling grid
      frames += 10;
    } else {
      // A swipe runs 1 + 1 + (1 + settleFrames) frames, 5 by default. Waits inside MakeValidMoves
      // are not added, so `maxFrames` bounds this tally and not the frames really run.
      frames += 3 + settleFrames;
    }
  }
  return board.Level().currentGridWords.empty();
}

}  // namespace Lettora::Scripts::Runtime::Proto::testing
