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
  return !debug || debug->TopDown().Value().TopDown;
}

Common::LevelConfig::LevelType LevelTypeOf(const DataOrientedLetterSolverScript& board) {
  return board.currentLevelConfiguration ? board.currentLevelConfiguration->LevelType()
                                         : Common::LevelConfig::LevelType::Classic;
}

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
  if (!container || !board.letterTemplate) return nullptr;
  auto& object = engine::scene::Instantiate(*board.letterTemplate, container->GetTransform());
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalScale({scale, scale, scale});
  auto* cell = object.GetComponent<LetterExposer>();
  if (!cell) return nullptr;
  cell->letterRatio = board.letterRatio;
  if (const auto& theme = board.GetServices().currentTheme) {
    cell->idleSprite = theme->Theme().Value().NormalSprite;
    cell->highLightSprite = theme->Theme().Value().HighLightSprite;
  }
  if (auto* text = cell->text.Get()) text->SetText(saved.Letter);
  cell->wordId = saved.WordId;
  cell->hinted = saved.Hinted;
  cell->hasCoin = saved.HasCoin;
  cell->xWithSpace = saved.XWithSpace;
  cell->x = saved.X;
  cell->y = saved.Y;
  cell->SetAsCrescentMoon(saved.IsCrescentMooned, 0);
  cell->RefreshVisualState(state);
  cell->SetState(state);
  return cell;
}

}  // namespace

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
  std::exception_ptr error;
  if (deps.io->SafeDeleteFile(path).TryGetErr(error) && !Common::IO::IsFileNotFound(error)) Log::Exception(error);
}

ProtoSaveData LevelCheckpoint::CreateCheckpoint(const DataOrientedLetterSolverScript& board) {
  ProtoSaveData r;
  r.SavedCompatibilityVersion = COMPATIBILITY_VERSION;
  r.GridWidth = board.gridWidth;
  r.GridHeight = board.gridHeight;
  r.ManagedWords = board.managedWords;
  r.LetterRatio = board.letterRatio;
  r.Inversed = TopDown(board);
  r.ActualWidth = board.actualWidth;
  r.ActualHeight = board.actualHeight;
  r.Words = board.words;
  r.WordsLength = board.wordsLength;
  r.WordsStartIndex = board.wordsStartIndex;
  r.WordsUsedIndices = board.wordsUsedIndices;
  r.CurrentGridWords = board.currentGridWords;
  r.CurrentGridIds = board.currentGridIds;
  r.WordsFound.assign(board.wordsFound.begin(), board.wordsFound.end());
  r.BonusWordsFound.assign(board.bonusWordsFound.begin(), board.bonusWordsFound.end());
  r.CurrentGridStarsGainFromBonusWords = board.currentGridStarsGainFromBonusWords;
  r.CurrentGridBonusWordsAlreadyConsumedForStarGainCount = board.currentGridBonusWordsAlreadyConsumedForStarGainCount;
  r.CurrentLevel = board.currentLevel;
  r.LineDic = board.lineDic;
  r.ColumnDic = board.columnDic;
  r.CellSaveData.reserve(board.chars.size());
  for (size_t i = 0; i < board.chars.size(); ++i) {
    auto saved = SaveCell(board.chars[i].Get(), 0);
    if (!board.chars[i].Get() && board.actualWidth > 0) {
      saved.X = static_cast<int32_t>(i) % board.actualWidth;
      saved.Y = static_cast<int32_t>(i) / board.actualWidth;
    }
    r.CellSaveData.push_back(std::move(saved));
  }
  for (const auto& line : board.charsFound) {
    auto& row = r.TopCellSaveData.emplace_back();
    for (const auto& ref : line) {
      const auto* cell = ref.Get();
      row.push_back(SaveCell(cell, cell ? cell->xWithSpace : 0));
    }
  }
  r.GameZoneRatio = board.currentGameZoneRatio;
  r.Seed = board.currentSeed;
  r.LevelType = static_cast<int32_t>(LevelTypeOf(board));
  r.CoinsToFind = board.coinsToFind;
  r.CoinsFound = board.coinsFound;
  r.TimerRemainingTime = 0;
  return r;
}

bool LevelCheckpoint::UpdateSaveDataOnDisk(DataOrientedLetterSolverScript& board) {
  // Nothing during the tutorial level, and nothing before a level is loaded.
  if (board.tutorialGamePlayEnabled || !board.currentLevelConfiguration || board.currentLevelSavePath.empty() || !deps.io) {
    return false;
  }
  StartMoment(kSaveMoment);
  ++writes;
  const auto record = CreateCheckpoint(board);
  const auto written = deps.io->SafeSerializeToStringAndWriteDataToFile(record, SerializeProtoSaveData,
                                                                        board.currentLevelSavePath, false);
  std::exception_ptr error;
  if (written.TryGetErr(error)) {
    ++failedWrites;
    Log::Exception(error);
    if (deps.storage && Brovik::Utils::Runtime::StorageHelper::AvailableBytesInPersistentDataPath(*deps.storage).HasValue()) {
      Log::Error("UpdateSaveDataOnDisk : We could not write to disk, setting bytes left to 0");
      if (deps.reportDiskFull) deps.reportDiskFull();
      if (deps.analytics) deps.analytics->SetUserProperty("device_available_bytes", "0");
    }
    // A partial or stale checkpoint is never resumed.
    Delete(board.currentLevelSavePath);
  }
  EndMoment(kSaveMoment);
  return written.IsOk();
}

CheckpointReadOutcome LevelCheckpoint::CheckForSaveDataToLoadFrom(DataOrientedLetterSolverScript& board) {
  const auto& path = board.currentLevelSavePath;
  if (path.empty() || !deps.io) return CheckpointReadOutcome::NoFile;
  StartMoment(kReadMoment);
  auto outcome = CheckpointReadOutcome::NoFile;
  const auto text = deps.io->SafeReadText(path, false);
  if (text.IsErr()) {
    if (!Common::IO::IsFileNotFound(text.UnsafeGetErr())) Log::Exception(text.UnsafeGetErr());
    EndMoment(kReadMoment);
    return outcome;
  }
  auto invalid = [&](std::exception_ptr error) {
    Log::Error("CheckForSaveDataToLoadFrom : Log Exception");
    Log::Exception(error);
    Log::Error("CheckForSaveDataToLoadFrom : Trying to delete the current Level Save Because we did not read");
    Delete(path);
    outcome = CheckpointReadOutcome::Invalid;
  };
  try {
    const ProtoSaveData record = ParseProtoSaveData(text.UnsafeUnwrap());
    const auto& level = board.currentLevelConfiguration;
    bool matches = level && record.CurrentLevel == board.currentLevel &&
                   record.ManagedWords.size() == board.managedWords.size() &&
                   record.SavedCompatibilityVersion == COMPATIBILITY_VERSION &&
                   record.LevelType == static_cast<int32_t>(level->LevelType()) && !board.IsCurrentLevelTimed();
    // A level with every word found cannot be played on: never resumed.
    matches = matches && !record.CurrentGridWords.empty() && record.ManagedWords == board.managedWords;
    if (!matches) {
      Delete(path);
      outcome = CheckpointReadOutcome::Mismatch;
    } else if (auto problem = ValidateProtoSaveData(record)) {
      invalid(std::make_exception_ptr(std::invalid_argument("level checkpoint: " + *problem)));
    } else {
      board.loadedFromDisk = true;
      RestoreCheckpoint(board, record);
      if (!IsCrescentMoonMissionRunning(board)) {
        for (auto& line : board.charsFound) {
          for (auto& ref : line) {
            if (auto* cell = ref.Get(); cell && cell->IsCrescentMooned()) cell->SetAsCrescentMoon(false, 0);
          }
        }
      }
      outcome = CheckpointReadOutcome::Restored;
    }
  } catch (...) {
    invalid(std::current_exception());
  }
  EndMoment(kReadMoment);
  return outcome;
}

void LevelCheckpoint::RestoreCheckpoint(DataOrientedLetterSolverScript& board, const ProtoSaveData& r) {
  auto& scene = board.GetScene();
  // 1 to 3
  board.words = r.Words;
  board.actualHeight = r.ActualHeight;
  board.actualWidth = r.ActualWidth;
  board.columnDic = r.ColumnDic;
  board.currentLevel = r.CurrentLevel;
  board.gridHeight = r.GridHeight;
  board.gridWidth = r.GridWidth;
  board.letterRatio = r.LetterRatio;
  board.lineDic = r.LineDic;
  board.managedWords = r.ManagedWords;
  board.wordsFound = std::set<std::string>(r.WordsFound.begin(), r.WordsFound.end());
  board.wordsLength = r.WordsLength;
  // 4: bonus words back without sound, vibration or a change of the lifetime count.
  auto& streams = board.Streams();
  board.bonusWordsFound.clear();
  streams.bonusWordClearedSubject.OnNext({});
  for (const auto& word : r.BonusWordsFound) {
    board.bonusWordsFound.insert(word);
    streams.bonusWordFoundSubject.OnNext(BonusWordFoundSignal{board.bonusWordsFound});
  }
  // 5
  board.currentGridStarsGainFromBonusWords = r.CurrentGridStarsGainFromBonusWords;
  board.currentGridBonusWordsAlreadyConsumedForStarGainCount = r.CurrentGridBonusWordsAlreadyConsumedForStarGainCount;
  if (LevelTypeOf(board) == Common::LevelConfig::LevelType::Classic) {
    board.currentLevelLevelStarsFound.SetValue(board.currentGridStarsGainFromBonusWords +
                                              static_cast<int32_t>(board.wordsFound.size()));
  }
  // 6
  board.currentGridWords = r.CurrentGridWords;
  board.currentGridIds = r.CurrentGridIds;
  board.wordsStartIndex = r.WordsStartIndex;
  board.wordsUsedIndices = r.WordsUsedIndices;
  // 7
  for (auto& ref : board.chars) {
    if (auto* cell = ref.Get()) scene.Destroy(cell->GetGameObject());
  }
  board.chars.clear();

  // 8: both cameras framed on the saved grid.
  float scale = 1, cameraY = 0, oldCameraY = 0;
  auto* camera = board.targetCamera.Get();
  auto* full = board.fullScreenZone.Get();
  auto* zone = board.wordsZone.Get();
  if (camera) {
    board.preLoadFromSaveOrthographicSize = camera->OrthographicSize();
    board.preLoadTargetCameraTransformPos = camera->GetGameObject().GetTransform().Position();
    oldCameraY = board.preLoadTargetCameraTransformPos.y;
  }
  if (camera && full && zone) {
    const float hRatio = WorldHeight(*zone) / std::max(WorldHeight(*full), 1e-6f);
    const float wRatio = WorldWidth(*zone) / std::max(WorldWidth(*full), 1e-6f);
    const float aspect = camera->Aspect() > 0 ? camera->Aspect() : 1.f;
    const float size = 0.5f * std::max(board.actualHeight / hRatio, board.actualWidth / aspect / wRatio);
    const float old = board.preLoadFromSaveOrthographicSize;
    scale = old > 0 ? size / old : 1.f;
    const float s = TopDown(board) ? 1.f : -1.f;
    cameraY = (board.actualHeight / hRatio * 0.5f - size) * 0.5f * s - (zone->WorldCenter().y - full->WorldCenter().y) * scale;
    camera->SetOrthographicSize(size);
    camera->GetGameObject().GetTransform().SetPosition({0, cameraY, -10});
    if (auto* rack = board.bonusRackCamera.Get()) {
      rack->SetOrthographicSize(size);
      rack->GetGameObject().GetTransform().SetPosition({0, cameraY, -10});
    }
  }
  const bool daily = LevelTypeOf(board) == Common::LevelConfig::LevelType::DailyPuzzle;
  auto* found = daily ? board.dailyFoundWordZone.Get() : board.foundWordZone.Get();
  float zoneWidth = 0, zoneCentreY = 0;
  if (found) {
    zoneWidth = scale * WorldWidth(*found);
    zoneCentreY = scale * found->WorldCenter().y + (cameraY - scale * oldCameraY);
  }

  // 9: the grid's cells; a letter caught moving comes back at rest.
  board.chars.assign(r.CellSaveData.size(), nullptr);
  auto* container = board.charsContainer.Get();
  for (size_t i = 0; i < r.CellSaveData.size(); ++i) {
    const auto& saved = r.CellSaveData[i];
    auto state = static_cast<LetterState>(saved.LetterState);
    if (IsMoving(state)) state = LetterState::Normal;
    const Vector3 at{saved.X - board.actualWidth * 0.5f + 0.5f, saved.Y - board.actualHeight * 0.5f + 0.5f, 0};
    board.chars[i] = MakeCell(board, container, saved, state, at, 1.f);
  }

  // 10
  for (auto& line : board.charsFound) {
    for (auto& ref : line) {
      if (auto* cell = ref.Get()) scene.Destroy(cell->GetGameObject());
    }
  }
  for (auto& mark : board.wordFoundCompleteExposers) {
    if (auto* object = mark.Get()) scene.Destroy(*object);
  }
  board.wordFoundCompleteExposers.clear();
  board.charsFound.clear();

  // 11: the found-words display, row by row.
  auto* foundContainer = board.charsFoundContainer.Get();
  const float ratio = board.letterRatio > 0 ? board.letterRatio : 1.f;
  const float lines = board.charsFoundSpaceRelativeSpaceBetweenLines;
  const auto rows = static_cast<float>(r.TopCellSaveData.size());
  for (const auto& row : r.TopCellSaveData) {
    auto& line = board.charsFound.emplace_back();
    for (const auto& saved : row) {
      const Vector3 at{0.5f / ratio + saved.XWithSpace / ratio - zoneWidth * 0.5f,
                       zoneCentreY + lines * ((rows - 1) / ratio * 0.5f) - lines * (saved.Y / ratio), 0};
      line.emplace_back(MakeCell(board, foundContainer, saved, static_cast<LetterState>(saved.LetterState), at,
                                 r.LetterRatio > 0 ? 1.f / r.LetterRatio : 1.f));
    }
  }
  // 12, 13
  if (auto* text = board.bonusWordsFoundText.Get()) text->SetText(std::to_string(board.bonusWordsFound.size()));
  board.currentGameZoneRatio = r.GameZoneRatio;
  board.currentSeed = r.Seed;
  board.coinsToFind = r.CoinsToFind;
  board.coinsFound = r.CoinsFound;
}

void LevelCheckpoint::DeleteSaveDataOnDisk(const DataOrientedLetterSolverScript& board) {
  Delete(board.currentLevelSavePath);
}

}  // namespace Lettora::Scripts::Runtime::Proto
