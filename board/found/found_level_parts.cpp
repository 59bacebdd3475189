/*
 * Decides at each level start between a saved grid and a newly built one, and keeps the save
 * current while the level is played. ContinueGridGeneration is the fork: a restored grid gets
 * here, step by step, the marks, colours, fades, subscriptions and events it needs before play
 * opens, while any other start goes to the wrapped parts. Later calls run the wrapped parts first
 * and write the save afterwards, at once or when the letters have settled. The two waiting tasks
 * look once per frame and end quietly when the level's token is cancelled.
 */
#include "board/found/found_level_parts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

// The entry look of a grid, as a generated one gets it.
constexpr double kBackgroundFadeSeconds = 1.0;
constexpr float kCellsBackgroundAlpha = 0.7f;
constexpr float kBottomBackgroundAlpha = 0.5f;

// Relies on corners 1 and 2 being the left and right ends of one horizontal edge.
float WorldWidth(const engine::scene::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return c[2].x - c[1].x;
}

/// Each found-words line centred in its zone.
void CentreFoundWordLines(DataOrientedLetterSolverScript& board) {
  const auto& grid = board.Grid();
  const auto& refs = board.Refs();
  const auto& configuration = board.Level().currentLevelConfiguration;
  const bool daily = configuration && configuration->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle;
  auto* zone = daily ? refs.dailyFoundWordZone.Get() : refs.foundWordZone.Get();
  auto* camera = refs.targetCamera.Get();
  // Camera size now over the size kept in the grid: 10 against 8 gives 1.25. Without a camera or a
  // kept size the factor is 1, which also avoids a division by zero.
  const float v = camera && grid.preLoadFromSaveOrthographicSize > 0
                      ? camera->OrthographicSize() / grid.preLoadFromSaveOrthographicSize
                      : 1.f;
  const float width = zone ? WorldWidth(*zone) * v : 0.f;
  const float ratio = grid.letterRatio > 0 ? grid.letterRatio : 1.f;
  for (auto& line : grid.charsFound) {
    // Starting at -1 makes a line with no active letter zero wide, since (-1 + 1) / ratio is 0.
    float lastX = -1;
    for (auto& ref : line) {
      // The last active cell wins, not the largest value, so a line's cells must be in order from
      // left to right.
      if (auto* cell = ref.Get(); cell && cell->State() != LetterState::Deactivated) lastX = cell->xWithSpace;
    }
    // With a width of 10, a last letter at 3 and a ratio of 2, the line is 4 / 2 = 2 wide and
    // moves by (10 - 2) / 2 = 4.
    const float shift = (width - (lastX + 1) / ratio) * 0.5f;
    for (auto& ref : line) {
      if (auto* cell = ref.Get()) {
        auto& t = cell->GetGameObject().GetTransform();
        // The shift is added to the present position, so a second pass over the same cells would
        // move them again. Inactive cells move along and keep their distance to the others.
        t.SetLocalPosition(t.LocalPosition() + engine::core::Vector3{shift, 0, 0});
      }
    }
  }
}

}  // namespace

FoundLevelParts::FoundLevelParts(std::shared_ptr<BoardLevelParts> innerParts, Dependencies dependencies)
    : ForwardingLevelParts(std::move(innerParts)), deps(std::move(dependencies)) {}

void FoundLevelParts::ContinueGridGeneration(DataOrientedLetterSolverScript& board) {
  // Overwritten at each start, so Resumed() speaks of the latest level only.
  resumed = ResumeFromCheckpoint(board);
  if (resumed) return;
  Inner().ContinueGridGeneration(board);
  LabelMarksWhenPlayBegins(board, board.LevelToken()).Forget();
}

bool FoundLevelParts::ResumeFromCheckpoint(DataOrientedLetterSolverScript& board) {
  const auto& grid = board.Grid();
  auto& play = board.MutablePlay();
  const auto& refs = board.Refs();
  if (!deps.checkpoint) return false;
  // The level's record is tested before any search: a matching one is the grid played.
  cellSubscriptions.Clear();
  // Whatever the reason, any outcome but Restored means that a grid has to be built, and the flag
  // must not say otherwise.
  if (deps.checkpoint->CheckForSaveDataToLoadFrom(board) != CheckpointReadOutcome::Restored) {
    board.MutableLevel().loadedFromDisk = false;
    return false;
  }
  play.tutorialGamePlayEnabled = false;  // the tutorial level writes no checkpoint
  if (deps.setHeaderTexts) deps.setHeaderTexts(board);
  CentreFoundWordLines(board);
  FoundWords::MakeCompletionMarks(board);
  auto* loop = board.GetServices().loop.get();
  LetterExposer::GenerateColors(grid.wordsUsedIndices, loop ? static_cast<int64_t>(loop->GetClocks().Time() * 60) : 0);
  if (board.Level().currentLevelLevelStarsFound.Value() > 0 && !board.Level().firstStarWon) {
    // Set before the director plays, so this start's celebration is not repeated while the flag
    // stands.
    board.MutableLevel().firstStarWon = true;
    if (auto* director = refs.firstStarWonDirector.Get()) director->Play();
  }
  // Calls the wrapped parts directly. This class's own override would write the save again if the
  // star count rose.
  Inner().UpdateProgressOfStarGainFromBonusWord(board);
  if (auto* tweens = board.GetServices().tweens.get()) {
    if (auto* fade = refs.cellsFadeBackgroundSprite.Get()) {
      auto& t = fade->GetGameObject().GetTransform();
      // For a height of 8 this is 4.25, half of the 8.5 that the sprite's size and scale come to
      // below.
      t.SetLocalPosition({0, grid.actualHeight * 0.5f + 0.25f, 10});
      const float scale = grid.actualWidth + 0.5f;
      t.SetLocalScale({scale, scale, scale});
      // The scale applies to both axes, so the height is divided by it first: with width 6 and
      // height 8, 8.5 / 6.5 times the scale 6.5 gives 8.5 again.
      fade->SetSize({1, (grid.actualHeight + 0.5f) / (grid.actualWidth + 0.5f)});
      engine::tween::Fade(*tweens, *fade, kCellsBackgroundAlpha, kBackgroundFadeSeconds);
    }
    if (auto* image = refs.cellsFadeBackgroundBottomImage.Get()) {
      engine::tween::Fade(*tweens, *image, kBottomBackgroundAlpha, kBackgroundFadeSeconds);
    }
    if (auto* image = refs.cellsFadeBackgroundBottomImageBottomSafeArea.Get()) {
      engine::tween::Fade(*tweens, *image, kBottomBackgroundAlpha, kBackgroundFadeSeconds);
    }
  }
  WatchConsumption(board);

  GridGeneratedInfo info;
  if (const auto& level = board.Level().currentLevelConfiguration) {
    info.LevelId = level->Id();
    info.LevelIndex = level->LevelIndex();
    info.TreasureAmount = level->LevelConfigData() ? level->LevelConfigData()->TreasureAmount() : 0;
  }
  info.LoadedFromSave = true;
  info.GridWidth = grid.actualWidth;
  info.GridHeight = grid.actualHeight;
  info.GameZoneRatio = grid.currentGameZoneRatio;
  info.Seed = board.Level().currentSeed;
  // Sent before play opens, so listeners know the grid by the time the first move is possible.
  board.Streams().GridGeneratedInfoSubject.OnNext(info);
  play.nextSolvableWordsExposer.assign(board.Level().managedWords.size(), {});
  play.nextSolvableWordsIds = board.Level().currentGridIds;
  board.LetPlayBegin();
  return true;
}

void FoundLevelParts::WatchConsumption(DataOrientedLetterSolverScript& board) {
  // Drops the subscriptions to earlier cells, so that one consumed item is not counted twice.
  cellSubscriptions.Clear();
  for (auto& ref : board.Grid().chars) {
    if (auto* cell = ref.Get()) {
      cellSubscriptions.Add(cell->ConsumedItemStream().Subscribe([&board](const ConsumedItem&) {
        // The callback is looked up when an item is consumed, not when subscribing, so it may be
        // set or emptied in between.
        if (board.Play().incrementWaitingForConsumption) board.Play().incrementWaitingForConsumption();
      }));
    }
  }
}

engine::tasks::Task<> FoundLevelParts::LabelMarksWhenPlayBegins(DataOrientedLetterSolverScript& board,
                                                                engine::tasks::CancellationToken token) {
  try {
    while (board.Play().loadingNextLevel) co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    // Nobody awaits this task, so a cancelled level just ends it and the marks of a board that has
    // moved on stay untouched.
    co_return;
  }
  FoundWords::LabelCompletionMarks(board);
}

void FoundLevelParts::RegenerateWithoutRestart(DataOrientedLetterSolverScript& board) {
  Inner().RegenerateWithoutRestart(board);
  // Started after the wrapped call, so that a re-lay begun there is already reported by
  // regenerating() at the first look.
  SaveWhenLaidOut(board, board.LevelToken()).Forget();
}

engine::tasks::Task<> FoundLevelParts::SaveWhenLaidOut(DataOrientedLetterSolverScript& board,
                                                       engine::tasks::CancellationToken token) {
  // An empty regenerating ends the loop at once, and the save follows without waiting a frame.
  try {
    while (deps.regenerating && deps.regenerating()) co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    co_return;
  }
  if (deps.found) deps.found->UpdateSaveDataOnDisk(board);
}

void FoundLevelParts::DeleteSaveDataOnDisk(DataOrientedLetterSolverScript& board) {
  if (deps.checkpoint) deps.checkpoint->DeleteSaveDataOnDisk(board);
  Inner().DeleteSaveDataOnDisk(board);
}

void FoundLevelParts::UpdateProgressOfStarGainFromBonusWord(DataOrientedLetterSolverScript& board) {
  const int32_t before = board.Level().currentGridStarsGainFromBonusWords;
  Inner().UpdateProgressOfStarGainFromBonusWord(board);
  // Compares the star count before and after: going from 1 to 2 writes, while a step that only
  // moves the progress on does not.
  if (board.Level().currentGridStarsGainFromBonusWords > before && deps.found) deps.found->UpdateSaveDataOnDisk(board);
}

void FoundLevelParts::InformAddStarFromBonusTimeLineFullCompleted(DataOrientedLetterSolverScript& board) {
  const int32_t before = board.Level().currentGridStarsGainFromBonusWords;
  // May also end without a new star, hence the same comparison around it.
  Inner().InformAddStarFromBonusTimeLineFullCompleted(board);
  if (board.Level().currentGridStarsGainFromBonusWords > before && deps.found) deps.found->UpdateSaveDataOnDisk(board);
}

}  // namespace Lettora::Scripts::Runtime::Proto
