#pragma once
/// The player's side of a level: the swipe that selects a straight line of
/// cells, the judgement of the word when the finger lifts, the words that can
/// be swiped now, the first levels' tips (through the foreground's tutorial
/// service and pointing hand) and the reshuffle of a stuck
/// grid. Touches come only from the engine's pointer, ray-cast through the
/// board camera onto the cells' colliders.
///
/// | frame                         | what                                               |
/// |-------------------------------|----------------------------------------------------|
/// | pointer held over a cell      | selection rebuilt from the start cell along the dominant axis |
/// | pointer released              | the selection is judged and cleared                |
/// | a word refused                | its cells shake; a wrong word's overlays fade in and out, they shake again |
/// | after the swipe               | the found words' step: gravity, sliding, coins     |
/// | grid at rest                  | end test; playable words refreshed; none left: reshuffle after 1 s |

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/found/found_words.h"
#include "board/state/board_level_parts.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/scene/input.h"
#include "engine/tasks/cancellation.h"
#include "game/foreground/foreground_hand.h"
#include "game/foreground/tutorial_service.h"

namespace Lettora::Scripts::Runtime::Proto {

inline constexpr const char* kEmbeddedWordShownKey = "Tutorial_Gameplay_Embedded_Word_Shown_Key";

/// One found occurrence of a word.
struct WordOccurrence {
  std::vector<LetterExposer*> cells;  ///< reading order, first letter first
  bool horizontal = false;
  bool embedded = false;
};

class SwipePlay {
 public:
  struct Dependencies {
    std::shared_ptr<Board::ISwitchingWordsDictionaryService> dictionary;
    std::shared_ptr<engine::io::IPreferences> preferences;
    /// The localised text of a key, empty when the table has none.
    std::function<std::string(const std::string& key)> localize;
    /// The re-laying of the remaining words (the grid generation without restart).
    std::function<void(DataOrientedLetterSolverScript&)> regenerate;
    /// True while that re-laying runs.
    std::function<bool()> regenerating;
    /// The board's CantPlay; replaced only where the board runs without its services.
    std::function<bool(const DataOrientedLetterSolverScript&)> cantPlay;
    /// What follows a judged word and settles the grid; none: words vanish and nothing moves.
    std::shared_ptr<FoundWords> found;
    /// Records a new bonus word of the level as the bonus stars do (the level's set, the carried-over
    /// count of a Classic level, the signal); none: only the set and the signal.
    std::function<void(DataOrientedLetterSolverScript&, const std::string& word)> addBonusWord;
    /// The game's lattice-type text of a level for the analytics events ("normal", "daily_puzzle"); none: empty.
    std::function<std::string(const LevelConfiguration&)> latticeType;
    /// Where the tips show, and the hand that points at the word's first letter; none: a tip is only kept
    /// as its text.
    std::shared_ptr<Foreground::ITutorialService> tips;
    std::shared_ptr<Foreground::ForegroundBasicHandAnimatorController> hand;
  };
  explicit SwipePlay(Dependencies dependencies);

  /// One frame of play: coin cancel, judgement on release, the selection, then the stuck test at rest.
  void Frame(DataOrientedLetterSolverScript& board, const engine::scene::Input& input);

  /// The cell under a screen point through the board camera, or null.
  static LetterExposer* CellAt(const DataOrientedLetterSolverScript& board, engine::core::Vector2 screen);
  /// Rebuilds the selection from `startExposer` to `touched` (the touch rules included).
  void Touch(DataOrientedLetterSolverScript& board, LetterExposer* touched);
  /// Judges the current selection and clears it.
  MoveStatusType Judge(DataOrientedLetterSolverScript& board);
  static void ClearSelection(DataOrientedLetterSolverScript& board);
  /// Shakes the position of each cell for 0.5 s (strength 0.2, vibrato 10, randomness 90, fading out), its
  /// running transform tweens completed first: an invalid or already played word. Nothing without tweens.
  static void InformInvalidOrAlreadyPlayedWord(DataOrientedLetterSolverScript& board,
                                               const std::vector<LetterExposer*>& cells);

  bool RefreshSolvableWords(DataOrientedLetterSolverScript& board);
  void CheckForStuckGame(DataOrientedLetterSolverScript& board);
  /// Every level word's tiles in the found-words display lose `solvable`, and its playable cells are forgotten.
  void ResetCharsFoundSolvable(DataOrientedLetterSolverScript& board);
  /// Reads `word` from (x, y) in one direction into `found`; false when a cell is missing, empty, a coin or
  /// another letter (`found` then holds nothing of use).
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  static bool Search(const DataOrientedLetterSolverScript& board, const std::string& word, int32_t x, int32_t y,
                     Direction direction, WordOccurrence& found);
  /// No cell moving and nothing in flight.
  static bool GridAtRest(const DataOrientedLetterSolverScript& board);

  /// The tutorial message shown last (empty when none).
  const std::string& TutorialText() const { return tutorialText; }
  bool TutorialHandShown() const { return handShown; }
  /// Automatic reshuffles started.
  int32_t AutoShuffles() const { return autoShuffles; }

 private:
  /// Sets `solvable` on the found-words display's tiles of `word`.
  void SetFoundTilesSolvable(DataOrientedLetterSolverScript& board, const std::string& word, bool solvable);
  // The judge, one step each: the move read, its kind, the kind's handling, the report.
  struct Move;
  static Move ReadMove(const DataOrientedLetterSolverScript& board);
  static int32_t MatchGridWord(const DataOrientedLetterSolverScript& board, const Move& move);
  MoveStatusType Classify(const DataOrientedLetterSolverScript& board, const Move& move) const;
  void TakeGridWord(DataOrientedLetterSolverScript& board, const Move& move);
  void TakeBonusWord(DataOrientedLetterSolverScript& board, const Move& move);
  static void ReleaseCells(const Move& move);
  void ReportMove(DataOrientedLetterSolverScript& board, const Move& move, MoveStatusType status) const;
  // The feedback of a refused word, on what the scene has.
  static void AlreadyPlayedFeedback(DataOrientedLetterSolverScript& board, const Move& move);
  static void BonusWordAlreadyPlayedFeedback(DataOrientedLetterSolverScript& board, const Move& move);
  static void WrongWordFeedback(DataOrientedLetterSolverScript& board, const Move& move);

  static LetterExposer* CellAtGrid(const DataOrientedLetterSolverScript& board, int32_t x, int32_t y);
  void ShowTutorial(DataOrientedLetterSolverScript& board, const WordOccurrence& occurrence, const std::string& word,
                    bool tip);
  void HideTutorial(DataOrientedLetterSolverScript& board);
  std::string Text(const std::string& key, const std::string& fallback, const std::string& value) const;
  engine::tasks::Task<> ReorderAutomaticallyAfter1Second(DataOrientedLetterSolverScript& board,
                                                         engine::tasks::CancellationToken token);
  bool CoinReady(const DataOrientedLetterSolverScript& board) const;
  bool CantPlay(const DataOrientedLetterSolverScript& board) const;

  Dependencies deps;
  LetterExposer* startExposer = nullptr;
  int32_t selectedLetterCount = 0;
  std::string tutorialText;
  bool handShown = false;
  int32_t autoShuffles = 0;
  // The solvable-word refresh's buffers, kept from frame to frame.
  std::vector<LetterExposer*> hintedScratch;
  std::vector<std::pair<int32_t, IdOrientationAndDirection>> orderScratch;
  WordOccurrence occurrenceScratch;
  std::string upperScratch;
  // Last: destroyed first, so a tip still on screen goes with the swipes.
  engine::tasks::CancellationTokenSource tipSource;
};

/// The board's per-frame seam with the swipes plugged in; every other step is the wrapped parts'.
class SwipeLevelParts final : public ForwardingLevelParts {
 public:
  SwipeLevelParts(std::shared_ptr<BoardLevelParts> inner, SwipePlay::Dependencies dependencies);
  void OnFrame(DataOrientedLetterSolverScript& board) override;
  void ContinueGridGeneration(DataOrientedLetterSolverScript& board) override;

  SwipePlay& Play() { return play; }

 private:
  SwipePlay play;
};

/// Logs an error when `maxSelectedLetterCount` cannot reach the longest level word; true when it can.
bool CheckMaxSelectedLetterCount(const DataOrientedLetterSolverScript& board);

}  // namespace Lettora::Scripts::Runtime::Proto
