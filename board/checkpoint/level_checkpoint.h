#pragma once
/// The level in progress, saved after each move that changes it and read back
/// once when the same level starts again: "userCurrentLevelSaveData-<language>.json"
/// through the file service (plain, replaced atomically).
///
/// | call                        | what happens                                                   |
/// |-----------------------------|----------------------------------------------------------------|
/// | UpdateSaveDataOnDisk        | nothing during the tutorial level; else the board's record written; a failed write: disk-full report where free space can be measured, then the file deleted; no word left: the level's win recorded (`RecordLevelWon`) |
/// | CheckForSaveDataToLoadFrom  | missing file: nothing; another level, word count, version, type, a timed level, different words or a grid size the level's words do not fit: deleted; unreadable or inconsistent: deleted with the read-failure lines; else restored, and with no word left the win recorded (the level then ends as it would have) |
/// | DeleteSaveDataOnDisk        | deleted (a missing file is no error)                           |
///
/// With a background writer the game's thread only builds the record: its text
/// and the atomic replace run on the writer's thread, in order, the newest
/// record of a file replacing one still waiting; deletions queue behind the
/// writes, and a read first waits for what is queued. A failed write deletes
/// the file on the writer's thread and reports on the game's thread.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "board/checkpoint/proto_save_data.h"
#include "board/state/data_oriented_letter_solver_script.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/performance_monitoring.h"
#include "platform/io/background_writer.h"
#include "platform/io/io_service.h"
#include "platform/io/storage_helper.h"

namespace Lettora::Scripts::Runtime::Proto {

/// What a checkpoint read found.
enum class CheckpointReadOutcome {
  NoFile,      ///< absent, or unreadable for a reason of the file system (kept)
  Mismatch,    ///< another level or no longer playable: deleted
  Invalid,     ///< not a checkpoint the board can rebuild: deleted
  Restored,
};

class LevelCheckpoint {
 public:
  struct Dependencies {
    std::shared_ptr<Common::IO::IIoService> io;
    /// Free space of the data folder; none where the platform cannot measure it.
    std::shared_ptr<Brovik::Utils::Runtime::IStorageBridge> storage;
    /// The analytics SDK, for the "device_available_bytes" user property; may be null.
    std::shared_ptr<engine::sdk::IAnalytics> analytics;
    /// The disk-full analytics event; may be empty.
    std::function<void()> reportDiskFull;
    /// Named moments "GamePlay_Save" and "GamePlay_ReadSaveFiles"; may be null.
    std::shared_ptr<engine::sdk::IPerformanceMonitoring> performance;
    /// Writes and deletes off the game's thread; null: on the caller's, before returning.
    std::shared_ptr<Common::IO::BackgroundWriter> writer;
    /// Runs a failed background write's reports on the game's thread; null: on the writer's.
    std::function<void(std::function<void()>)> toGameThread;
  };

  static constexpr const char* kSaveMoment = "GamePlay_Save";
  static constexpr const char* kReadMoment = "GamePlay_ReadSaveFiles";

  explicit LevelCheckpoint(Dependencies dependencies);

  /// The record of the board as it is now.
  static ProtoSaveData CreateCheckpoint(const DataOrientedLetterSolverScript& board);
  /// Writes the board's record; true when a file was written (with a writer: when the write was queued).
  bool UpdateSaveDataOnDisk(DataOrientedLetterSolverScript& board);
  /// Reads the file and rebuilds the board from it when it is this level's.
  CheckpointReadOutcome CheckForSaveDataToLoadFrom(DataOrientedLetterSolverScript& board);
  /// Rebuilds the board from a record already validated for it.
  static void RestoreCheckpoint(DataOrientedLetterSolverScript& board, const ProtoSaveData& record);
  void DeleteSaveDataOnDisk(const DataOrientedLetterSolverScript& board);

  /// Writes attempted and failed since creation.
  int32_t Writes() const { return writes; }
  int32_t FailedWrites() const { return *failedWrites; }

 private:
  bool Write(DataOrientedLetterSolverScript& board);
  void Delete(const std::filesystem::path& path);
  /// The failure lines, the deletion and the disk-full report of a write that failed.
  static void HandleFailedWrite(const Dependencies& deps, const std::filesystem::path& path,
                                const std::exception_ptr& error, bool onWriter);
  void StartMoment(const char* name);
  void EndMoment(const char* name);

  Dependencies deps;
  int32_t writes = 0;
  // Shared with the writer's callbacks, which may run after a failed write on another thread.
  std::shared_ptr<std::atomic<int32_t>> failedWrites = std::make_shared<std::atomic<int32_t>>(0);
};

/// True while a running mission counts crescent moons.
bool IsCrescentMoonMissionRunning(const DataOrientedLetterSolverScript& board);

}  // namespace Lettora::Scripts::Runtime::Proto
