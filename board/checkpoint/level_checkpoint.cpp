/*
 * Keeps a level in progress in a file and brings it back. Saving copies the board and its live
 * cells into one record, which is written through the background writer if there is one and
 * directly otherwise; after a failed write the file is removed. Loading waits for queued writes,
 * parses the record, compares it with the level already loaded and validates it, and changes the
 * board only after that. A record that does not fit or cannot be used is deleted. Saving and
 * restoring both end by letting the board record a win.
 */
#include "board/checkpoint/level_checkpoint.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "board/dictionary/utf8.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace Lettora::Scripts::Runtime::Proto {

namespace {

using engine::core::Log;
using engine::core::Vector3;

bool TopDown(const DataOrientedLetterSolverScript& board) {
  const auto& debug = board.GetServices().debugValues;
  // Without debug values the board counts as top-down.
  return !debug || debug->TopDown().Value().TopDown;
}

Common::LevelConfig::LevelType LevelTypeOf(const DataOrientedLetterSolverScript& board) {
  return board.Level().currentLevelConfiguration ? board.Level().currentLevelConfiguration->LevelType()
                                         : Common::LevelConfig::LevelType::Classic;
}

// An empty slot is saved as a Deactivated cell with default fields, so list positions still match
// the grid. The spaced x is a parameter because it matters only in the found-words display; grid
// cells pass 0.
CellSaveData SaveCell(const LetterExposer* cell, float xWithSpace) {
  CellSaveData c;
  if (!cell) {
    c.LetterState = static_cast<int32_t>(LetterState::Deactivated);
    return c;
  }
  c.XWithSpace = xWithSpace;
  c.X = cell->x;
  c.Y = cell->y;
  c.WordId = cell->wordId;
  c.Letter = cell->text.Get() ? cell->text.Get()->GetText() : std::string();
  c.LetterState = static_cast<int32_t>(cell->State());
  c.Hinted = cell->hinted;
  c.IsCrescentMooned = cell->IsCrescentMooned();
  c.HasCoin = cell->hasCoin;
  return c;
}

float WorldHeight(const engine::scene::RectTransform& rect) {
  // Corners 0 and 1 are taken as the ends of a vertical edge, and in WorldWidth 1 and 2 as the
  // ends of a horizontal one, so the rect must not be rotated.
  const auto c = rect.GetWorldCorners();
  return c[1].y - c[0].y;
}
float WorldWidth(const engine::scene::RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return c[2].x - c[1].x;
}

/// One saved cell made again from the letter template; `state` already mapped.
LetterExposer* MakeCell(DataOrientedLetterSolverScript& board, engine::scene::GameObject* container,
                        const CellSaveData& saved, LetterState state, Vector3 position, float scale) {
  // The caller stores the null in the cell's slot, so the other cells keep their indices.
  if (!container || !board.Refs().letterTemplate) return nullptr;
  auto& object = engine::scene::Instantiate(*board.Refs().letterTemplate, container->GetTransform());
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalScale({scale, scale, scale});
  auto* cell = object.GetComponent<LetterExposer>();
  if (!cell) return nullptr;
  cell->letterRatio = board.Grid().letterRatio;
  if (const auto& theme = board.GetServices().currentTheme) {
    cell->idleSprite = theme->Theme().Value().NormalSprite;
    cell->highLightSprite = theme->Theme().Value().HighLightSprite;
  }
  if (auto* text = cell->text.Get()) text->SetText(saved.Letter);
  // Flags and word data go in before the redraw below, which reads them.
  cell->wordId = saved.WordId;
  cell->hinted = saved.Hinted;
  cell->hasCoin = saved.HasCoin;
  cell->xWithSpace = saved.XWithSpace;
  cell->x = saved.X;
  cell->y = saved.Y;
  cell->SetAsCrescentMoon(saved.IsCrescentMooned, 0);
  // A new cell is Normal and SetState ignores an equal state, so this call is what draws a saved
  // Normal cell. It also hides a Deactivated one at once, because no end-of-frame pass has run for
  // it yet.
  cell->RefreshVisualState(state);
  cell->SetState(state);
  return cell;
}

/// The grid asked of the generator is never smaller than the level's words
/// need (its larger side holds the word count and the longest word) and holds
/// the grid laid; another size is a record of some other level.
bool FitsTheLevel(const ProtoSaveData& record, const DataOrientedLetterSolverScript& board) {
  const auto& words = board.Level().managedWords;
  // For CAT, HOUSE and TREE the need is 5, the larger of three words and five letters. A 4 by 4
  // record is refused and a 5 by 3 one passes, since only the larger side is compared.
  int64_t need = static_cast<int64_t>(words.size());
  // Counts UTF-16 units and not bytes, so an accented letter such as É, two bytes in UTF-8, still
  // counts as one.
  for (const auto& w : words) need = std::max<int64_t>(need, static_cast<int64_t>(Board::Utf16Length(w)));
  return std::max(record.GridWidth, record.GridHeight) >= need && record.ActualWidth <= record.GridWidth &&
         record.ActualHeight <= record.GridHeight;
}

}  // namespace

// False as well when there is no mission controller or no mission is running.
bool IsCrescentMoonMissionRunning(const DataOrientedLetterSolverScript& board) {
  const auto& missions = board.GetServices().missionsV2ProgressionController;
  if (!missions) return false;
  const auto running = missions->RunningMission();
  return running.HasValue() && running.Value().MissionType == Missions::MissionV2Type::CollectCrescentMoons;
}

LevelCheckpoint::LevelCheckpoint(Dependencies dependencies) : deps(std::move(dependencies)) {}

void LevelCheckpoint::StartMoment(const char* name) {
  if (deps.performance) deps.performance->StartMoment(name);
}
void LevelCheckpoint::EndMoment(const char* name) {
  if (deps.performance) deps.performance->EndMoment(name);
}

void LevelCheckpoint::Delete(const std::filesystem::path& path) {
  if (path.empty() || !deps.io) return;
  if (deps.writer) {
    // Behind the writes still queued, or one of them would bring the file back.
    deps.writer->Delete(path, [](const Common::IO::IoVoidResult& deleted) {
      std::exception_ptr error;
      if (deleted.TryGetErr(error)) Log::Exception(error);
    });
    return;
  }
  std::exception_ptr error;
  // A file that is already missing counts as deleted and is not logged.
  if (deps.io->SafeDeleteFile(path).TryGetErr(error) && !Common::IO::IsFileNotFound(error)) Log::Exception(error);
}

ProtoSaveData LevelCheckpoint::CreateCheckpoint(const DataOrientedLetterSolverScript& board) {
  const auto& level = board.Level();
  const auto& grid = board.Grid();
  ProtoSaveData r;
  r.SavedCompatibilityVersion = COMPATIBILITY_VERSION;
  r.GridWidth = grid.gridWidth;
  r.GridHeight = grid.gridHeight;
  r.ManagedWords = level.managedWords;
  r.LetterRatio = grid.letterRatio;
  // RestoreCheckpoint does not read this back; it asks TopDown again.
  r.Inversed = TopDown(board);
  r.ActualWidth = grid.actualWidth;
  r.ActualHeight = grid.actualHeight;
  r.Words = grid.words;
  r.WordsLength = grid.wordsLength;
  r.WordsStartIndex = grid.wordsStartIndex;
  r.WordsUsedIndices = grid.wordsUsedIndices;
  r.CurrentGridWords = level.currentGridWords;
  r.CurrentGridIds = level.currentGridIds;
  r.WordsFound.assign(level.wordsFound.begin(), level.wordsFound.end());
  r.BonusWordsFound.assign(level.bonusWordsFound.begin(), level.bonusWordsFound.end());
  r.CurrentGridStarsGainFromBonusWords = level.currentGridStarsGainFromBonusWords;
  r.CurrentGridBonusWordsAlreadyConsumedForStarGainCount = level.currentGridBonusWordsAlreadyConsumedForStarGainCount;
  r.CurrentLevel = level.currentLevel;
  r.LineDic = grid.lineDic;
  r.ColumnDic = grid.columnDic;
  r.CellSaveData.reserve(grid.chars.size());
  for (size_t i = 0; i < grid.chars.size(); ++i) {
    auto saved = SaveCell(grid.chars[i].Get(), 0);
    if (!grid.chars[i].Get() && grid.actualWidth > 0) {
      // An empty slot has no cell to ask, so its place comes from its index: slot 7 in a grid 5
      // wide is x 2, y 1. RestoreCheckpoint positions cells by these numbers. The width check
      // above also prevents a division by zero.
      saved.X = static_cast<int32_t>(i) % grid.actualWidth;
      saved.Y = static_cast<int32_t>(i) / grid.actualWidth;
    }
    r.CellSaveData.push_back(std::move(saved));
  }
  for (const auto& line : grid.charsFound) {
    auto& row = r.TopCellSaveData.emplace_back();
    for (const auto& ref : line) {
      const auto* cell = ref.Get();
      row.push_back(SaveCell(cell, cell ? cell->xWithSpace : 0));
    }
  }
  r.GameZoneRatio = grid.currentGameZoneRatio;
  r.Seed = level.currentSeed;
  r.LevelType = static_cast<int32_t>(LevelTypeOf(board));
  r.CoinsToFind = level.coinsToFind;
  r.CoinsFound = level.coinsFound;
  r.TimerRemainingTime = 0;
  // The countdown's state, in the record's 100-nanosecond ticks; only the timed mode has one.
  const auto& services = board.GetServices();
  if (services.usingTimedDailyPuzzle && services.usingTimedDailyPuzzle->IsUsingTimedDailyPuzzle() &&
      services.dailyPuzzleTimerController) {
    constexpr int64_t kTicksPerMillisecond = 10000;
    const auto timer = services.dailyPuzzleTimerController->GetSave();
    // The timer counts milliseconds, so 1500 left are saved as 15,000,000 ticks.
    r.TimerSave = {true, timer.remainingtime.count() * kTicksPerMillisecond, timer.duration.count() * kTicksPerMillisecond};
  }
  return r;
}

bool LevelCheckpoint::UpdateSaveDataOnDisk(DataOrientedLetterSolverScript& board) {
  const bool written = Write(board);
  // The win is kept in the step that keeps the last word, written or not: a
  // kill during the end-of-level animation then loses nothing.
  board.RecordLevelWon();
  return written;
}

bool LevelCheckpoint::Write(DataOrientedLetterSolverScript& board) {
  const auto& level = board.Level();
  // Nothing during the tutorial level, and nothing before a level is loaded.
  if (board.Play().tutorialGamePlayEnabled || !level.currentLevelConfiguration || level.currentLevelSavePath.empty() ||
      !deps.io) {
    return false;
  }
  StartMoment(kSaveMoment);
  // Counts attempts, including those that fail later; failures have their own counter.
  ++writes;
  if (deps.writer) {
    // The record is all the game's thread does: it reads the scene's cells.
    Dependencies onWriter = deps;
    onWriter.writer = nullptr;  // a callback holding its own writer could end it on the writer's thread
    // The record is built here and moved into the first function, so the writer's thread only
    // serializes a finished copy. The callback captures copies and not `this`, so it does not
    // depend on this object when the result comes in.
    deps.writer->Write(
        level.currentLevelSavePath,
        [record = CreateCheckpoint(board)] { return SerializeProtoSaveData(record); }, false,
        [d = std::move(onWriter), failed = failedWrites,
         path = level.currentLevelSavePath](const Common::IO::IoVoidResult& written) {
          std::exception_ptr error;
          if (!written.TryGetErr(error)) return;
          ++*failed;
          HandleFailedWrite(d, path, error, true);
        });
    EndMoment(kSaveMoment);
    // True means queued, not yet on disk; a later failure shows up in failedWrites.
    return true;
  }
  const auto record = CreateCheckpoint(board);
  const auto written = deps.io->SafeSerializeToStringAndWriteDataToFile(record, SerializeProtoSaveData,
                                                                        level.currentLevelSavePath, false);
  std::exception_ptr error;
  if (written.TryGetErr(error)) {
    ++*failedWrites;
    // Already on the calling thread, so the report is made directly and not handed over.
    HandleFailedWrite(deps, level.currentLevelSavePath, error, false);
  }
  EndMoment(kSaveMoment);
  return written.IsOk();
}

void LevelCheckpoint::HandleFailedWrite(const Dependencies& deps, const std::filesystem::path& path,
                                        const std::exception_ptr& error, bool onWriter) {
  Log::Exception(error);
  // Captures the dependencies by value because it may run after this function has returned.
  auto report = [deps] {
    // Asks whether free space can be read at all on this platform; the figure itself is not used.
    if (deps.storage && Brovik::Utils::Runtime::StorageHelper::AvailableBytesInPersistentDataPath(*deps.storage).HasValue()) {
      Log::Error("UpdateSaveDataOnDisk : We could not write to disk, setting bytes left to 0");
      if (deps.reportDiskFull) deps.reportDiskFull();
      if (deps.analytics) deps.analytics->SetUserProperty("device_available_bytes", "0");
    }
  };
  // Handing over needs a way to reach the game's thread; without one the report runs right here.
  const bool reportLater = onWriter && deps.toGameThread;
  if (!reportLater) report();
  // A partial or stale checkpoint is never resumed. On the writer's thread the
  // file goes at once, before any write queued after the failed one.
  std::exception_ptr deleteError;
  // Goes straight to the file system. The class's own Delete would queue behind later writes and
  // could remove a newer, good checkpoint.
  if (deps.io->SafeDeleteFile(path).TryGetErr(deleteError) && !Common::IO::IsFileNotFound(deleteError)) {
    Log::Exception(deleteError);
  }
  if (reportLater) deps.toGameThread(std::move(report));
}

CheckpointReadOutcome LevelCheckpoint::CheckForSaveDataToLoadFrom(DataOrientedLetterSolverScript& board) {
  const auto& path = board.Level().currentLevelSavePath;
  if (path.empty() || !deps.io) return CheckpointReadOutcome::NoFile;
  StartMoment(kReadMoment);
  if (deps.writer) deps.writer->Flush();  // the file as last asked
  auto outcome = CheckpointReadOutcome::NoFile;
  const auto text = deps.io->SafeReadText(path, false);
  if (text.IsErr()) {
    // A missing file is the normal case for a level not yet begun. Other read errors are logged
    // but also answered with NoFile, and the file stays.
    if (!Common::IO::IsFileNotFound(text.UnsafeGetErr())) Log::Exception(text.UnsafeGetErr());
    EndMoment(kReadMoment);
    return outcome;
  }
  // Shared by a record that fails validation and by an exception from parsing or restoring; both
  // end with the file deleted and Invalid.
  auto invalid = [&](std::exception_ptr error) {
    Log::Error("CheckForSaveDataToLoadFrom : Log Exception");
    Log::Exception(error);
    Log::Error("CheckForSaveDataToLoadFrom : Trying to delete the current Level Save Because we did not read");
    Delete(path);
    outcome = CheckpointReadOutcome::Invalid;
  };
  try {
    const ProtoSaveData record = ParseProtoSaveData(text.UnsafeUnwrap());
    const auto& level = board.Level().currentLevelConfiguration;
    // The configuration is tested first because its level type is read further down. A level that
    // is now timed never resumes from a checkpoint.
    bool matches = level && record.CurrentLevel == board.Level().currentLevel &&
                   record.ManagedWords.size() == board.Level().managedWords.size() &&
                   record.SavedCompatibilityVersion == COMPATIBILITY_VERSION &&
                   record.LevelType == static_cast<int32_t>(level->LevelType()) && !board.IsCurrentLevelTimed();
    // Equal counts are not enough: the words themselves must agree, and the grid must be large
    // enough for them.
    matches = matches && record.ManagedWords == board.Level().managedWords && FitsTheLevel(record, board);
    if (!matches) {
      Delete(path);
      outcome = CheckpointReadOutcome::Mismatch;
    } else if (auto problem = ValidateProtoSaveData(record)) {
      invalid(std::make_exception_ptr(std::invalid_argument("level checkpoint: " + *problem)));
    } else {
      // Set before restoring, so it already holds while the restore sends its signals.
      board.MutableLevel().loadedFromDisk = true;
      RestoreCheckpoint(board, record);
      // The mission may have ended since the save, so moons restored in the found-words display
      // are taken off again.
      if (!IsCrescentMoonMissionRunning(board)) {
        for (auto& line : board.Grid().charsFound) {
          for (auto& ref : line) {
            if (auto* cell = ref.Get(); cell && cell->IsCrescentMooned()) cell->SetAsCrescentMoon(false, 0);
          }
        }
      }
      // Every word found: the level was won, perhaps killed before its win
      // was saved; the win is kept now and the level ends as it would have.
      board.RecordLevelWon();
      outcome = CheckpointReadOutcome::Restored;
    }
  } catch (...) {
    invalid(std::current_exception());
  }
  EndMoment(kReadMoment);
  return outcome;
}

// Overwrites the board from a record that the caller has already matched and validated. The order
// matters: the saved grid size frames the cameras, the framing gives the scale of the found-words
// zone, and the display's cells are placed by that.
void LevelCheckpoint::RestoreCheckpoint(DataOrientedLetterSolverScript& board, const ProtoSaveData& r) {
  auto& grid = board.MutableGrid();
  auto& level = board.MutableLevel();
  const auto& refs = board.Refs();
  auto& scene = board.GetScene();
  // 1 to 3
  grid.words = r.Words;
  grid.actualHeight = r.ActualHeight;
  grid.actualWidth = r.ActualWidth;
  grid.columnDic = r.ColumnDic;
  level.currentLevel = r.CurrentLevel;
  grid.gridHeight = r.GridHeight;
  grid.gridWidth = r.GridWidth;
  grid.letterRatio = r.LetterRatio;
  grid.lineDic = r.LineDic;
  level.managedWords = r.ManagedWords;
  level.wordsFound = std::set<std::string>(r.WordsFound.begin(), r.WordsFound.end());
  grid.wordsLength = r.WordsLength;
  // 4: bonus words back without sound, vibration or a change of the lifetime count.
  auto& streams = board.Streams();
  level.bonusWordsFound.clear();
  streams.bonusWordClearedSubject.OnNext({});
  for (const auto& word : r.BonusWordsFound) {
    level.bonusWordsFound.insert(word);
    // Sent once per word with the set as it has grown, so two saved words give a signal with one
    // word and then one with two.
    streams.bonusWordFoundSubject.OnNext(BonusWordFoundSignal{level.bonusWordsFound});
  }
  // 5
  level.currentGridStarsGainFromBonusWords = r.CurrentGridStarsGainFromBonusWords;
  level.currentGridBonusWordsAlreadyConsumedForStarGainCount = r.CurrentGridBonusWordsAlreadyConsumedForStarGainCount;
  if (LevelTypeOf(board) == Common::LevelConfig::LevelType::Classic) {
    // Two stars from bonus words and three words found give 5, so the found words must be restored
    // before this.
    level.currentLevelLevelStarsFound.SetValue(level.currentGridStarsGainFromBonusWords +
                                              static_cast<int32_t>(level.wordsFound.size()));
  }
  // 6
  level.currentGridWords = r.CurrentGridWords;
  level.currentGridIds = r.CurrentGridIds;
  grid.wordsStartIndex = r.WordsStartIndex;
  grid.wordsUsedIndices = r.WordsUsedIndices;
  // 7
  for (auto& ref : grid.chars) {
    // The objects are destroyed before the list is cleared, since the list is what leads to them.
    if (auto* cell = ref.Get()) scene.Destroy(cell->GetGameObject());
  }
  grid.chars.clear();

  // 8: both cameras framed on the saved grid.
  float scale = 1, cameraY = 0, oldCameraY = 0;
  auto* camera = refs.targetCamera.Get();
  auto* full = refs.fullScreenZone.Get();
  auto* zone = refs.wordsZone.Get();
  if (camera) {
    // Kept before the camera is changed; the scale and the shift below are worked out from these
    // old values.
    grid.preLoadFromSaveOrthographicSize = camera->OrthographicSize();
    grid.preLoadTargetCameraTransformPos = camera->GetGameObject().GetTransform().Position();
    oldCameraY = grid.preLoadTargetCameraTransformPos.y;
  }
  if (camera && full && zone) {
    const float hRatio = WorldHeight(*zone) / std::max(WorldHeight(*full), 1e-6f);
    const float wRatio = WorldWidth(*zone) / std::max(WorldWidth(*full), 1e-6f);
    const float aspect = camera->Aspect() > 0 ? camera->Aspect() : 1.f;
    // Picks the size at which the grid fits its zone both ways. A grid 6 high and 5 wide, in a
    // zone of half the screen's height and its full width at aspect 0.5, needs 12 by height and 10
    // by width, so the size is 6.
    const float size = 0.5f * std::max(grid.actualHeight / hRatio, grid.actualWidth / aspect / wRatio);
    const float old = grid.preLoadFromSaveOrthographicSize;
    // How much larger the view becomes: from size 5 to 6 it is 1.2, and world measures taken under
    // the old camera grow by that factor.
    scale = old > 0 ? size / old : 1.f;
    const float s = TopDown(board) ? 1.f : -1.f;
    // The grid is centred on the origin, so the camera moves against the zone's offset: a zone
    // centre 2 below the screen's, at scale 1.2, raises the camera by 2.4. The first term is zero
    // when height decided the size; otherwise it shifts the view in the direction TopDown gives.
    cameraY =
        (grid.actualHeight / hRatio * 0.5f - size) * 0.5f * s - (zone->WorldCenter().y - full->WorldCenter().y) * scale;
    camera->SetOrthographicSize(size);
    camera->GetGameObject().GetTransform().SetPosition({0, cameraY, -10});
    if (auto* rack = refs.bonusRackCamera.Get()) {
      rack->SetOrthographicSize(size);
      rack->GetGameObject().GetTransform().SetPosition({0, cameraY, -10});
    }
  }
  const bool daily = LevelTypeOf(board) == Common::LevelConfig::LevelType::DailyPuzzle;
  auto* found = daily ? refs.dailyFoundWordZone.Get() : refs.foundWordZone.Get();
  float zoneWidth = 0, zoneCentreY = 0;
  if (found) {
    zoneWidth = scale * WorldWidth(*found);
    // Equal to cameraY + scale * (centre - oldCameraY). A centre of 3 with the old camera at 0,
    // scale 1.2 and the new camera at -1 ends up at 2.6.
    zoneCentreY = scale * found->WorldCenter().y + (cameraY - scale * oldCameraY);
  }

  // 9: the grid's cells; a letter caught moving comes back at rest.
  grid.chars.assign(r.CellSaveData.size(), nullptr);
  auto* container = refs.charsContainer.Get();
  for (size_t i = 0; i < r.CellSaveData.size(); ++i) {
    const auto& saved = r.CellSaveData[i];
    auto state = static_cast<LetterState>(saved.LetterState);
    if (IsMoving(state)) state = LetterState::Normal;
    // Centres the grid on the origin with cells one unit wide: in a width of 5, x 0 lands at -2
    // and x 4 at 2.
    const Vector3 at{saved.X - grid.actualWidth * 0.5f + 0.5f, saved.Y - grid.actualHeight * 0.5f + 0.5f, 0};
    grid.chars[i] = MakeCell(board, container, saved, state, at, 1.f);
  }

  // 10
  for (auto& line : grid.charsFound) {
    for (auto& ref : line) {
      // The old display goes before the new one is built, because the rows are filled into this
      // same list.
      if (auto* cell = ref.Get()) scene.Destroy(cell->GetGameObject());
    }
  }
  for (auto& mark : grid.wordFoundCompleteExposers) {
    if (auto* object = mark.Get()) scene.Destroy(*object);
  }
  grid.wordFoundCompleteExposers.clear();
  grid.charsFound.clear();

  // 11: the found-words display, row by row.
  auto* foundContainer = refs.charsFoundContainer.Get();
  // Both lines of the position below divide by this, so a ratio of zero or less is replaced by 1.
  const float ratio = grid.letterRatio > 0 ? grid.letterRatio : 1.f;
  const float lines = refs.charsFoundSpaceRelativeSpaceBetweenLines;
  const auto rows = static_cast<float>(r.TopCellSaveData.size());
  for (const auto& row : r.TopCellSaveData) {
    auto& line = grid.charsFound.emplace_back();
    for (const auto& saved : row) {
      // Cells here are 1 / ratio wide and start at the zone's left edge. With ratio 2, spaced x 3
      // and a zone 5 wide, x is 0.25 + 1.5 - 2.5 = -0.75. Rows are spread evenly around the zone's
      // centre: three rows with line spacing 1.2 put row 0 at 0.6 above it and row 2 at 0.6 below.
      const Vector3 at{0.5f / ratio + saved.XWithSpace / ratio - zoneWidth * 0.5f,
                       zoneCentreY + lines * ((rows - 1) / ratio * 0.5f) - lines * (saved.Y / ratio), 0};
      // Scaled by the same ratio that spaces them, so neighbouring letters neither overlap nor
      // drift apart. The saved state is used as it is, without the mapping of moving letters that
      // the grid gets.
      line.emplace_back(MakeCell(board, foundContainer, saved, static_cast<LetterState>(saved.LetterState), at,
                                 r.LetterRatio > 0 ? 1.f / r.LetterRatio : 1.f));
    }
  }
  // 12, 13
  if (auto* text = refs.bonusWordsFoundText.Get()) text->SetText(std::to_string(level.bonusWordsFound.size()));
  grid.currentGameZoneRatio = r.GameZoneRatio;
  level.currentSeed = r.Seed;
  level.coinsToFind = r.CoinsToFind;
  level.coinsFound = r.CoinsFound;
}

void LevelCheckpoint::DeleteSaveDataOnDisk(const DataOrientedLetterSolverScript& board) {
  Delete(board.Level().currentLevelSavePath);
}

}  // namespace Lettora::Scripts::Runtime::Proto
