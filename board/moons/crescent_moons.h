#pragma once
/// Crescent moons on a new level: while the running daily mission collects
/// moons and is not completed, the letters of one remaining word of 4 to 7
/// letters are marked in the found-words display, one after another 0.1 s
/// apart. A level played from its checkpoint keeps its saved marks (no new
/// choice); either way the marked cells are announced once play begins.
/// Collecting them is the found words' (each revealed marked cell reports one).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/state/board_level_parts.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/tasks/task.h"

namespace Lettora::Scripts::Runtime::Proto {

/// A word of 4 to 7 letters picked with `random(n)` (0 to n - 1) among `words`, or none.
std::optional<std::string> ChooseMoonWord(const std::vector<std::string>& words,
                                          const std::function<int32_t(int32_t)>& random);

class CrescentMoonsLevelParts final : public ForwardingLevelParts {
 public:
  static constexpr float kMoonDelayStepSeconds = 0.1f;

  struct Dependencies {
    /// True when the last level start was played from its checkpoint.
    std::function<bool()> resumed;
    /// The running mission; none: the board's.
    std::shared_ptr<Missions::IMissionsV2ProgressionController> missions;
    /// 0 to n - 1; empty: numbers seeded by the level's grid seed.
    std::function<int32_t(int32_t)> random;
  };

  CrescentMoonsLevelParts(std::shared_ptr<BoardLevelParts> inner, Dependencies dependencies);
  ~CrescentMoonsLevelParts() override;

  void ContinueGridGeneration(DataOrientedLetterSolverScript& board) override;

  /// Marks the chosen word's display cells when a moon mission runs.
  void SetCrescentMoons(DataOrientedLetterSolverScript& board);

 private:
  engine::tasks::Task<> MarkWhenPlayBegins(DataOrientedLetterSolverScript& board, engine::tasks::CancellationToken token);

  Dependencies deps;
  engine::tasks::CancellationTokenSource life;
};

}  // namespace Lettora::Scripts::Runtime::Proto
