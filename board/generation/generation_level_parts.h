#pragma once
/// The board's grid building: the generator search on a worker of the shared
/// pool (the frame never waits for it; the result comes back through the
/// frame loop), one letter cell per grid position, the found-words display,
/// the entry animation and the bonus-word stars. Plugs into the board with
/// `board.SetLevelParts(...)`.
///
/// | mode      | started by                               | grid size                  |
/// |-----------|------------------------------------------|----------------------------|
/// | restart   | the enter timeline's end (a level start) | from the words and the zone; +1 × +1 per retry |
/// | reshuffle | a shuffle, a stuck grid, the orientation switch | the current grid, same size per retry |

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/generation/bonus_stars.h"
#include "board/generation/grid_generation.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/tasks/task.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Proto {

class GenerationLevelParts : public BoardLevelParts {
 public:
  static constexpr int32_t kRetryWarningEvery = 100;
  static constexpr const char* kPlayableAtStartKey = "grid_generation_playable_words_count_at_start_constraint";
  static constexpr const char* kTotalReversedKey = "grid_generation_total_reversed_words_count_constraint";
  static constexpr const char* kReversedAtStartKey =
      "grid_generation_total_reversed_playable_words_count_at_start_constraint";

  struct Dependencies {
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
    std::shared_ptr<engine::io::IPreferences> preferences;
    /// The localisation manager's current language ("en_US").
    std::function<std::string()> language;
    /// Where the level's entry is left as a breadcrumb; none: the log only.
    std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance;
  };
  explicit GenerationLevelParts(Dependencies dependencies);
  ~GenerationLevelParts() override;

  void ContinueGridGeneration(DataOrientedLetterSolverScript& board) override;
  void RegenerateWithoutRestart(DataOrientedLetterSolverScript& board) override;
  void UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) override;
  void InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board) override;

  BonusStars& Stars() { return stars; }

  /// Called when a shuffle's letters have been sent to their new places (`moved`:
  /// at least one changed place); none: the shuffle's wait is just cleared.
  using ShuffleRelaid = std::function<void(DataOrientedLetterSolverScript&, bool moved)>;
  void SetShuffleRelaid(ShuffleRelaid callback) { shuffleRelaid = std::move(callback); }

  /// The localised text of a key, composite-formatted ("{0}") with the parameters.
  using Localise = std::function<std::string(const std::string& key, const std::vector<std::string>& parameters)>;
  /// None: the header shows the key itself.
  void SetLocalise(Localise callback) { localise = std::move(callback); }
  /// A day in the language's date format; none: the day as "yyyy-MM-dd".
  using FormatDate = std::function<std::string(const engine::core::DateTime&)>;
  void SetFormatDate(FormatDate callback) { formatDate = std::move(callback); }

  /// Level 1 of the Classic levels.
  static bool IsTutorialGamePlayEnabled(const DataOrientedLetterSolverScript& board);
  /// The header of the board's level: "Level N" and the sub-theme for a Classic level (localised), the date for
  /// a daily puzzle.
  void SetHeaderTexts(DataOrientedLetterSolverScript& board) const;
  /// The entry of a level as its breadcrumb reads: level, header, sub-theme (a daily puzzle: its day), id, restart.
  static std::string EnterLevelBreadcrumb(const DataOrientedLetterSolverScript& board, bool restart);
  /// `key` + "_" + language when the configuration has it, else `key`.
  std::string GetLocalizedDefaultKeyOrDefault(const std::string& key) const;
  GridConstraintOnEachNumberOfWords GetGridGenerationPlayableWordsAtStartCountConstraint() const;
  GridConstraintOnEachNumberOfWords GetGridGenerationTotalReversedWordsCountConstraint() const;
  GridConstraintOnEachNumberOfWords GetGridGenerationReversedPlayableWordsAtStartCountConstraint() const;

  /// A generation is in progress (from its set-up to its last step).
  bool IsGenerating() const { return generating; }
  /// The size a level start computed, before any retry grew it.
  GridSize FirstAttemptGridSize() const { return firstAttemptGridSize; }
  /// Attempts of the last generation beyond the first.
  int32_t LastRetryCount() const { return lastRetryCount; }

  /// Column and letter statistics of the board's grid: (standard deviation, mean).
  static std::pair<float, float> ComputeColumnsStandardDeviationAndMean(const DataOrientedLetterSolverScript& board);
  static std::pair<float, float> ComputeLettersCountStandardDeviationAndMean(const DataOrientedLetterSolverScript& board);

 private:
  struct Work;
  engine::tasks::Task<> GenerateGrid(DataOrientedLetterSolverScript& board, bool restart,
                                     engine::tasks::CancellationToken token);
  engine::tasks::Task<> GenerateGridContinuation(DataOrientedLetterSolverScript& board, bool restart,
                                                 engine::tasks::CancellationToken token);
  void SetUpRestart(DataOrientedLetterSolverScript& board);
  void FillInput(DataOrientedLetterSolverScript& board, Work& work, bool restart) const;
  void CreateCells(DataOrientedLetterSolverScript& board);
  void FrameCamerasAndLayOutWords(DataOrientedLetterSolverScript& board);
  void FillCells(DataOrientedLetterSolverScript& board, const Work& work, bool restart);
  float PlayEntryAnimations(DataOrientedLetterSolverScript& board);
  void FadeInCells(DataOrientedLetterSolverScript& board, float& longestDelay);
  void EndGeneration(DataOrientedLetterSolverScript& board, bool restart);
  float RandomRange(float min, float max);
  /// Ends the running performance moment and starts `name` (with "_no_restart" for a reshuffle).
  void NextMoment(const char* name, bool restart);
  void EndMoment();

  Dependencies deps;
  ShuffleRelaid shuffleRelaid;
  Localise localise;
  FormatDate formatDate;
  BonusStars stars;
  std::shared_ptr<Work> work;
  engine::rx::CompositeDisposable cellSubscriptions;
  bool generating = false;
  std::string runningMoment;
  int32_t lastRetryCount = 0;
  GridSize firstAttemptGridSize;
  uint32_t animationRandom = 0x9E3779B9u;
  GridConstraintOnEachNumberOfWords playableAtStart, totalReversed, reversedAtStart;
};

}  // namespace Lettora::Scripts::Runtime::Proto
