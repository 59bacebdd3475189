#pragma once
/// Runs the real grid generator on shipped levels, as the board does at a
/// level start: a square grid as wide as the longer of the word count and the
/// longest word, the shipped constraint tables, the level's coins, the
/// tutorial rules on the first classic level; a generation that leaves a word
/// out is retried with a new seed in a grid one larger each way. The levels
/// run on worker threads.

#include <cstdint>
#include <string>
#include <vector>

namespace Velmora::ContentCheck {

/// Attempts after which a level counts as one that does not generate.
inline constexpr int32_t kMaxGenerationAttempts = 1000;

struct GenerationCase {
  std::string asset;
  std::string language;
  std::string levelId;
  std::vector<std::string> words;  ///< normal form
  int32_t coins = 0;
  bool tutorial = false;
};

struct GenerationResult {
  bool generated = false;
  int32_t attempts = 0;      ///< generator runs, the successful one included
  int32_t gridSize = 0;      ///< side of the grid that held every word
  double milliseconds = 0;   ///< wall time of all the attempts
  std::string error;         ///< what the generator refused, if it did
};

/// The shipped "grid_generation_*" constraint tables (entry N for N words).
/// The built-in configuration table will hold them; until then they are here.
const std::vector<int32_t>& PlayableWordsAtStartConstraint();
const std::vector<int32_t>& TotalReversedWordsConstraint(const std::string& language);
const std::vector<int32_t>& TotalReversedWordsAtStartConstraint();

/// One level, up to `maxAttempts` attempts, seeded from the level id.
GenerationResult GenerateLevel(const GenerationCase& level, int32_t maxAttempts = kMaxGenerationAttempts);

/// Every case, on `threads` workers (0: the machine's count); results in case order.
std::vector<GenerationResult> GenerateLevels(const std::vector<GenerationCase>& cases, size_t threads = 0,
                                             int32_t maxAttempts = kMaxGenerationAttempts);

}  // namespace Velmora::ContentCheck
