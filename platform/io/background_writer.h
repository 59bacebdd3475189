#pragma once
/// Whole-file writes and deletions moved off the game's thread: one thread of
/// its own applies them through the file service, in the order they were asked.
///
/// - Newest wins: a write asked while an earlier write of the same file still
///   waits (not begun) takes that write's place in the queue; a write already
///   begun is finished, then the newer one follows.
/// - Each write is the file service's own (temporary file, flush, sync, rename),
///   so a process killed at any moment leaves the old or the new file.
/// - Destroying the writer finishes everything asked, then joins its thread:
///   a checkpoint asked just before quitting still reaches the disk.
/// - `done` callbacks run on the writer's thread, after their operation (a
///   replaced write's callback runs with the write that replaced it).
///
/// Ask from one thread (the game's); Flush() from that thread too.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/io_service.h"

namespace Common::IO {

class BackgroundWriter {
 public:
  using Done = std::function<void(const IoVoidResult&)>;
  /// The file's text, made on the writer's thread; a throw fails the write and leaves the file.
  using MakeText = std::function<std::string()>;

  explicit BackgroundWriter(std::shared_ptr<IIoService> io);
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void Write(std::filesystem::path path, MakeText text, bool useEncryption, Done done = {});
  /// A missing file is no error.
  void Delete(std::filesystem::path path, Done done = {});
  /// Blocks until everything asked before the call is done.
  void Flush();
  /// Operations asked and not yet done (diagnostics and tests).
  size_t Pending() const;
  /// Flush() of every writer alive, for test beds whose frames run back to back
  /// in virtual time while the writes take real time.
  static void FlushAll();

 private:
  struct Operation {
    std::filesystem::path path;
    MakeText text;  ///< empty: a deletion
    bool useEncryption = false;
    std::vector<Done> done;
    uint64_t id = 0;
  };
  void Run();

  std::shared_ptr<IIoService> io_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Operation> queue_;
  uint64_t asked_ = 0;     ///< ids given so far
  uint64_t finished_ = 0;  ///< every id up to this one is done
  bool running_ = false;   ///< the writer's thread holds an operation taken off the queue
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace Common::IO
