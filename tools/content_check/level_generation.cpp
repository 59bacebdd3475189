/*
 * Generates levels with the board's own generator to find out whether their words can be placed.
 * GenerateLevel flattens the words, derives a seed from the level id and retries on a growing
 * square grid until all words are placed, the generator throws or the attempts run out.
 * GenerateLevels spreads many cases over a thread pool and returns results in case order. The
 * constraint tables are shared, read-only statics.
 */
#include "tools/content_check/level_generation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "board/generator/generate_job.h"
#include "board/generator/xorshift.h"
#include "engine/core/thread_pool.h"

namespace Velmora::ContentCheck {

namespace Proto = Lettora::Scripts::Runtime::Proto;

const std::vector<int32_t>& PlayableWordsAtStartConstraint() {
  static const std::vector<int32_t> table{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};
  return table;
}

// The English table differs from the general one only at index 3, where it has 0 instead of 1.
const std::vector<int32_t>& TotalReversedWordsConstraint(const std::string& language) {
  static const std::vector<int32_t> table{0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  static const std::vector<int32_t> english{0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  return language == "en_US" ? english : table;
}

const std::vector<int32_t>& TotalReversedWordsAtStartConstraint() {
  static const std::vector<int32_t> table{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
  return table;
}

GenerationResult GenerateLevel(const GenerationCase& level, int32_t maxAttempts) {
  GenerationResult result;
  std::u16string letters;
  std::vector<int32_t> lengths;
  std::vector<int32_t> starts;
  int32_t longest = 0;
  for (const std::string& word : level.words) {
    // Taken before the letters are appended: CAT and DOG give the letters CATDOG, starts 0 and 3,
    // lengths 3 and 3.
    starts.push_back(static_cast<int32_t>(letters.size()));
    lengths.push_back(static_cast<int32_t>(word.size()));
    longest = std::max(longest, static_cast<int32_t>(word.size()));
    for (char c : word) letters.push_back(static_cast<char16_t>(c));
  }
  const auto wordCount = static_cast<int32_t>(level.words.size());
  // The seed comes from the id, so a run is the same every time.
  uint32_t seed = 2166136261u;
  for (unsigned char c : level.levelId) seed = (seed ^ c) * 16777619u;
  // Keeps the seed from being zero, a state an xorshift generator never leaves.
  seed |= 1u;

  const auto started = std::chrono::steady_clock::now();
  int32_t size = std::max(wordCount, longest);
  std::vector<char16_t> cells;
  std::vector<int32_t> ids;
  std::vector<Proto::IdOrientationAndDirection> used;
  // Grid and attempt grow together, so attempt n uses the starting side plus n - 1.
  for (result.attempts = 1; result.attempts <= maxAttempts; ++result.attempts, ++size) {
    cells.assign(static_cast<size_t>(size) * size, 0);
    ids.assign(cells.size(), 0);
    Proto::GenerateJob job;
    job.IsGamePlayTutorial = level.tutorial;
    job.GridWidth = size;
    job.GridHeight = size;
    job.Words = letters;
    job.WordsLength = lengths;
    job.WordsStartIndex = starts;
    job.TotalReversedWordsConstraint = TotalReversedWordsConstraint(level.language);
    job.TotalReversedWordsAtStartConstraint = TotalReversedWordsAtStartConstraint();
    job.PlayableWordsAtStartConstraint = PlayableWordsAtStartConstraint();
    job.CoinsCount = level.coins;
    job.EnforcePlayableWordsAtStartConstraint = !level.tutorial;
    job.RandomGen = Proto::XorShiftStep(seed);
    job.FinalResult = cells;
    job.FinalResultWordIds = ids;
    job.WordUsedIndices = &used;
    try {
      job.Execute();
    } catch (const std::exception& error) {
      // An exception ends the search; a larger grid is not tried.
      result.error = error.what();
      break;
    }
    if (static_cast<int32_t>(used.size()) == wordCount) {
      result.generated = true;
      result.gridSize = size;
      break;
    }
    // Gives the next attempt a different but repeatable seed.
    seed = Proto::XorShiftStep(job.RandomGen ^ static_cast<uint32_t>(result.attempts));
  }
  // Running out leaves the counter one past the limit; a throw leaves it on the failing attempt.
  if (!result.generated) result.attempts = std::min(result.attempts, maxAttempts);
  result.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return result;
}

std::vector<GenerationResult> GenerateLevels(const std::vector<GenerationCase>& cases, size_t threads,
                                             int32_t maxAttempts) {
  // Sized up front so that each worker writes its own slots without a lock.
  std::vector<GenerationResult> results(cases.size());
  if (cases.empty()) return results;
  if (threads == 0) threads = engine::core::ThreadPool::DefaultThreadCount();
  threads = std::max<size_t>(1, std::min(threads, cases.size()));
  engine::core::ThreadPool pool(threads);
  std::atomic<size_t> next{0};
  std::vector<engine::core::JobHandle> workers;
  for (size_t t = 0; t < threads; ++t) {
    workers.push_back(pool.Schedule([&] {
      // Each index is claimed once. With three cases and two workers, 0 to 2 are run, and 3 and 4
      // end the loops.
      for (size_t i = next++; i < cases.size(); i = next++) results[i] = GenerateLevel(cases[i], maxAttempts);
    }));
  }
  // The jobs refer to local variables, so they must finish before the return.
  for (const auto& worker : workers) worker.Complete();
  return results;
}

}  // namespace Velmora::ContentCheck
