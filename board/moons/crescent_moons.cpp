/*
 * Once the grid is generated, a background task waits for loading to end, marks one word's display
 * cells if a moon mission calls for it, and then sends a single signal with the marked cells. The
 * task is not awaited; it is bound to both the level's token and this object's lifetime.
 */
#include "board/moons/crescent_moons.h"

#include "engine/core/random.h"
#include "engine/tasks/waits.h"

namespace Lettora::Scripts::Runtime::Proto {

std::optional<std::string> ChooseMoonWord(const std::vector<std::string>& words,
                                          const std::function<int32_t(int32_t)>& random) {
  std::vector<const std::string*> fitting;
  for (const auto& word : words) {
    // Both ends count: "CAT" (3) and "ELEPHANT" (8) are left out, "BEAR" (4) and "HORSE" (5) stay.
    // The pointers refer into `words`, so the result is returned as a copy.
    if (word.size() >= 4 && word.size() <= 7) fitting.push_back(&word);
  }
  if (fitting.empty()) return std::nullopt;
  const auto n = static_cast<int32_t>(fitting.size());
  int32_t at = random ? random(n) : 0;
  // An index out of range falls back to the first fitting word: with n = 2, a source that returns
  // 5 gives index 0.
  if (at < 0 || at >= n) at = 0;
  return *fitting[static_cast<size_t>(at)];
}

CrescentMoonsLevelParts::CrescentMoonsLevelParts(std::shared_ptr<BoardLevelParts> inner, Dependencies dependencies)
    : ForwardingLevelParts(std::move(inner)), deps(std::move(dependencies)) {}

// The waiting task uses this object's members after its wait, so it is cancelled before they are
// destroyed.
CrescentMoonsLevelParts::~CrescentMoonsLevelParts() { life.Cancel(); }

void CrescentMoonsLevelParts::ContinueGridGeneration(DataOrientedLetterSolverScript& board) {
  Inner().ContinueGridGeneration(board);
  auto linked = engine::tasks::CancellationTokenSource::CreateLinkedTokenSource({board.LevelToken(), life.Token()});
  MarkWhenPlayBegins(board, linked.Token()).Forget();
}

engine::tasks::Task<> CrescentMoonsLevelParts::MarkWhenPlayBegins(DataOrientedLetterSolverScript& board,
                                                                  engine::tasks::CancellationToken token) {
  try {
    while (board.Play().loadingNextLevel) co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    // A cancelled wait leaves the cells unmarked and sends no signal.
    co_return;
  }
  // An empty `resumed` counts as a fresh start.
  if (!(deps.resumed && deps.resumed())) SetCrescentMoons(board);
  CrescentMoonsWordGenerated generated;
  generated.LetterRatio = board.Grid().letterRatio;
  for (auto& line : board.Grid().charsFound) {
    for (auto& ref : line) {
      // Cells are gathered from the display, not from the choice just made, so restored marks are
      // included. The signal goes out even when none are found.
      if (auto* cell = ref.Get(); cell && cell->IsCrescentMooned()) generated.Exposers.push_back(cell);
    }
  }
  board.Streams().crescentMoonsWordGeneratedSubject.OnNext(generated);
}

void CrescentMoonsLevelParts::SetCrescentMoons(DataOrientedLetterSolverScript& board) {
  const auto& grid = board.Grid();
  const auto& missions = deps.missions ? deps.missions : board.GetServices().missionsV2ProgressionController;
  if (!missions) return;
  const auto running = missions->RunningMission();
  if (!running.HasValue() || running.Value().MissionType != Missions::MissionV2Type::CollectCrescentMoons ||
      running.Value().Completed()) {
    return;
  }
  // Without a given source, the level's own seed picks the word.
  engine::core::DefaultRandom levelRandom(static_cast<int32_t>(board.Level().currentSeed));
  const auto word = ChooseMoonWord(
      board.Level().currentGridWords,
      deps.random ? deps.random : [&levelRandom](int32_t n) { return levelRandom.Next(n); });
  if (!word) return;
  const auto line = grid.lineDic.find(*word);
  const auto column = grid.columnDic.find(*word);
  if (line == grid.lineDic.end() || column == grid.columnDic.end() || line->second < 0 ||
      line->second >= static_cast<int32_t>(grid.charsFound.size())) {
    return;
  }
  auto& cells = grid.charsFound[static_cast<size_t>(line->second)];
  for (size_t i = 0; i < word->size(); ++i) {
    // A word starting at column 2 takes cells 2, 3, 4 and so on, with delays of 0, 0.1 and 0.2 s.
    // Letters beyond the end of the line are dropped.
    const auto at = static_cast<size_t>(column->second) + i;
    if (at >= cells.size()) break;
    if (auto* cell = cells[at].Get()) {
      cell->SetAsCrescentMoon(true, static_cast<float>(i) * kMoonDelayStepSeconds);
      cell->RefreshVisualState(cell->State());
    }
  }
}

}  // namespace Lettora::Scripts::Runtime::Proto
