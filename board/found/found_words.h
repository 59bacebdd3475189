#pragma once
/// What the board does after a word is judged and until the grid is still:
/// blue dots from a found word's letters to its row of the found-words
/// display, the letters revealed there and the word's completion mark, the
/// congratulation text, the grid closing its gaps towards the anchor row,
/// columns sliding left over an empty one, and coins on the anchor row handed
/// to the treasure chest. The checkpoint is written after each of these moves.
///
/// | each frame (after the swipe)                 | condition                          |
/// |----------------------------------------------|------------------------------------|
/// | gravity, then sliding columns                | always (a column still falling is left alone) |
/// | moved cells animate 0.3 s, then Normal       | no consume, dot or coin hand-over in flight |
/// | coins on the anchor row go to the chest      | the same, and no cell falling or sliding |
///
/// The anchor row is the top row when the debug value TopDown holds (the
/// shipped value), else the bottom row.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/checkpoint/level_checkpoint.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/scene/component.h"
#include "engine/scene/particles.h"
#include "platform/localisation/localization_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

/// The completion mark of one level word in the found-words display.
class WordFoundCompleteExposer final : public engine::scene::Behaviour {
 public:
  std::string word;
  engine::scene::Ref<engine::scene::ParticleSystem> explosionParticleSystem;
};

class FoundWords {
 public:
  struct Dependencies {
    /// Where moves are saved; none: nothing is written.
    std::shared_ptr<LevelCheckpoint> checkpoint;
    /// The congratulation texts; none: the key is shown.
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
    /// The bonus-word dial's step when a bonus word's last dot lands.
    std::function<void(DataOrientedLetterSolverScript&)> updateProgressOfStarGainFromBonusWord;
  };

  static constexpr int32_t kCongratulationTexts = 25;
  static constexpr double kDotStagger = 0.035;
  static constexpr double kBonusDotStagger = 0.1;
  static constexpr double kMoveSeconds = 0.3;
  static constexpr double kMarkDelaySeconds = 0.6;
  /// A blue-dot template without a particle system flies this long.
  static constexpr float kDefaultDotSeconds = 0.4f;

  explicit FoundWords(Dependencies dependencies);

  // ---- after the judgement of a word
  /// A grid word found with these cells: dots, reveal, star and congratulation
  /// timelines. True when a letter of its row in the display carries a crescent moon.
  bool OnGridWordFound(DataOrientedLetterSolverScript& board, const std::string& word,
                       const std::vector<LetterExposer*>& selected);
  /// A new bonus word: its dots fly to the bonus counter; the checkpoint is written at once.
  void OnBonusWordFound(DataOrientedLetterSolverScript& board, const std::vector<LetterExposer*>& selected);

  // ---- each frame after the swipe
  void Settle(DataOrientedLetterSolverScript& board);
  void Gravity(DataOrientedLetterSolverScript& board);
  void SlideColumns(DataOrientedLetterSolverScript& board);
  void AnimateMovedCells(DataOrientedLetterSolverScript& board);
  void CollectCoins(DataOrientedLetterSolverScript& board);

  // ---- the operations of the found-words display
  void LaunchBlueDotToTargetPositionAndTriggerCallback(DataOrientedLetterSolverScript& board, float delay,
                                                       engine::core::Vector3 from, engine::core::Vector3 to,
                                                       std::function<void()> callback);
  void RevealCellToFindExposer(DataOrientedLetterSolverScript& board, int32_t line, int32_t superCnt, bool fakeReveal);
  static void PunchCharFound(DataOrientedLetterSolverScript& board, LetterExposer& cell, bool makeDisapear);
  void LaunchCongratulationsTextAndTimeline(DataOrientedLetterSolverScript& board);
  static void UpdateCurrentLevelStarsCount(DataOrientedLetterSolverScript& board);
  void UpdateSaveDataOnDisk(DataOrientedLetterSolverScript& board);

  // ---- the grid's rules
  static bool TopDown(const DataOrientedLetterSolverScript& board);
  static int32_t AnchorRow(const DataOrientedLetterSolverScript& board);
  static bool CoinReadyToBeCollected(const DataOrientedLetterSolverScript& board, const LetterExposer& cell);
  static bool CheckIfAtLeastOneCoinIsReadyToBeCollected(const DataOrientedLetterSolverScript& board);
  static bool IsLetterBusyFallingOrSliding(const DataOrientedLetterSolverScript& board);

  // ---- completion marks
  /// Names each unnamed mark after the word whose tiles it stands between.
  static void LabelCompletionMarks(DataOrientedLetterSolverScript& board);
  /// One mark per laid-out word between its first and last tile; a found word's mark is shown, its tiles hidden.
  static void MakeCompletionMarks(DataOrientedLetterSolverScript& board);
  static engine::scene::GameObject* CompletionMark(const DataOrientedLetterSolverScript& board, const std::string& word);

  int32_t CurrentCongratulationsId() const { return currentCongratulationsId; }
  const std::vector<engine::scene::Ref<LetterExposer>>& ExposersWhichMustFall() const { return exposersWhichMustFall; }
  const std::vector<engine::scene::Ref<LetterExposer>>& ExposersWhichMustSlide() const { return exposersWhichMustSlide; }

 private:
  LetterExposer* At(DataOrientedLetterSolverScript& board, int32_t x, int32_t y) const;
  void Swap(DataOrientedLetterSolverScript& board, int32_t a, int32_t b) const;
  float DotSeconds(const DataOrientedLetterSolverScript& board) const;

  Dependencies deps;
  std::vector<engine::scene::Ref<LetterExposer>> exposersWhichMustFall;
  std::vector<engine::scene::Ref<LetterExposer>> exposersWhichMustSlide;
  int32_t currentCongratulationsId = 0;
};

}  // namespace Lettora::Scripts::Runtime::Proto
