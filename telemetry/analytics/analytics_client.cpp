/*
 * Turns calls from the game into analytics events, collects them in numbered batches and uploads
 * the batches. Event methods stamp the time and hand a record to the batch manager inside Core.
 * Three loops share that Core: one writes the current batch to a file and closes it from time to
 * time, one stores the batch counters, and one uploads closed files, newest first, and deletes
 * them. Batch files are written and read on worker threads under one file lock. Enable() starts
 * the loops and Disable() cancels them.
 */
#include "telemetry/analytics/analytics_client.h"

#include <cmath>
#include <random>
#include <thread>
#include <stdexcept>

#include "engine/core/clocks.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/sdk/application_pause.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/tasks/thread_hop.h"
#include "engine/tasks/waits.h"
#include "platform/net/http_exceptions.h"
#include "platform/net/http_service.h"
#include "telemetry/records/gzip.h"

namespace Brovik::Analytics {

using Data::GdprAcceptedType;
using Data::Text;
using namespace Data::Events;
using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::OperationCanceledException;
using engine::tasks::Task;
using Helpers::TaskRhythmTarget;
namespace Http = Brovik::Common::Net::Http;

namespace Helpers {

// Moves the wait between send runs, in milliseconds, a fifth of the way to its target: from 1000
// towards 2000 it gives 1200, then 1360. A gap of 4 or less goes straight to the target, since 4 /
// 5 is 0 in whole numbers and the delay would never arrive. The first good run after an error
// jumps as well, so recovery is not slowed down; the way into the error delay is gradual.
int NextRhythmDelay(int delay, TaskRhythmTarget rhythm, bool wasError, const RhythmDelays& delays) {
  int target = 0;
  bool jump = false;
  switch (rhythm) {
    case TaskRhythmTarget::Fast: target = delays.min, jump = wasError; break;
    case TaskRhythmTarget::CruisingSpeed: target = delays.mid, jump = wasError; break;
    case TaskRhythmTarget::Error: target = delays.maxOnError; break;
    case TaskRhythmTarget::NotApplicable: target = delays.min, jump = true; break;
    default: throw std::out_of_range("rhythm");
  }
  if (jump || std::abs(target - delay) <= 4) return target;
  return delay + (target - delay) / 5;
}

}  // namespace Helpers

// ---- engine object ---------------------------------------------------------

void AnalyticsBehaviour::Log(std::string text) {
  // Lines may come from worker threads, so they are queued under the lock and written out by
  // Frame(). A full queue gives up its oldest line and counts it.
  std::lock_guard lock(mutex_);
  if (lines_.size() >= kQueueLimit) lines_.pop_front(), ++dropped_;
  lines_.emplace_back(false, std::move(text));
}

// Same queue as Log(), so errors and plain lines keep their order; the flag picks the log level
// later.
void AnalyticsBehaviour::LogError(std::string text) {
  std::lock_guard lock(mutex_);
  if (lines_.size() >= kQueueLimit) lines_.pop_front(), ++dropped_;
  lines_.emplace_back(true, std::move(text));
}

size_t AnalyticsBehaviour::QueuedLines() const {
  std::lock_guard lock(mutex_);
  return lines_.size();
}

// Takes the whole queue under the lock and writes it after release, so a worker that wants to log
// does not wait for the output.
void AnalyticsBehaviour::Frame(double now) {
  std::deque<std::pair<bool, std::string>> lines;
  size_t dropped = 0;
  {
    std::lock_guard lock(mutex_);
    lines.swap(lines_);
    std::swap(dropped, dropped_);
  }
  // Comes first because the dropped lines were older than those still queued.
  if (dropped > 0) engine::core::Log::Error("[Quibbet] - " + std::to_string(dropped) + " log lines dropped");
  for (auto& [error, text] : lines) {
    if (error)
      engine::core::Log::Error(text);
    else
      engine::core::Log::Info(text);
  }
  // Reports activity again once more than kUserActivityMinDuration has passed since the last mark.
  // The mark moves before the callback runs, and moves even when no callback is set.
  if (now > lastActivity_.load() + kUserActivityMinDuration) {
    lastActivity_ = now;
    if (OnUserActivityReport) OnUserActivityReport();
  }
}

// ---- conversions -----------------------------------------------------------

ParameterListT ConvertEventParameters(const ParameterList* parameters) {
  // A null list gives no list, while an empty one gives an empty list; the two stay distinct in
  // the event.
  if (!parameters) return std::nullopt;
  std::vector<EventParameterT> converted;
  converted.reserve(parameters->size());
  for (const NameValue& value : *parameters) {
    EventParameterT p{.Name = value.Name};
    // The first value present wins, in the order double, float, long, bool. An entry with both a
    // double and a long is sent as the double. Text is the fallback when none of them is set.
    if (value.DoubleValue) {
      p.Type = ValueType::DoubleType, p.ValueDouble = *value.DoubleValue;
    } else if (value.FloatValue) {
      p.Type = ValueType::DoubleType, p.ValueDouble = static_cast<double>(*value.FloatValue);
    } else if (value.LongValue) {
      p.Type = ValueType::LongType, p.ValueLong = *value.LongValue;
    } else if (value.BoolValue) {
      // Booleans travel as a byte, 1 or 0.
      p.Type = ValueType::ByteValue, p.ValueByte = *value.BoolValue ? 1 : 0;
    } else {
      p.Type = ValueType::StringType, p.ValueString = value.StringValue;
    }
    converted.push_back(std::move(p));
  }
  return converted;
}

// Rounding matters because a decimal price is rarely exact in binary: a product just under 4990000
// still gives 4990000, where a bare cast would give 4989999. The amount must be finite and small
// enough for the result to fit in 64 bits.
int64_t PriceToMicros(double localizedPriceAmount) {
  // nearbyint rounds halves to even in the default rounding mode.
  return static_cast<int64_t>(std::nearbyint(localizedPriceAmount * 1000000.0));
}

namespace {

// Converts by number, so both enums must keep the same numbering from 0 to 4. Any other number
// throws, and the caller then adds no event or property.
Data::AttResponseType ConvertAttResponseType(::Analytics::AttResponseType value) {
  const int v = static_cast<int>(value);
  if (v < 0 || v > 4) throw std::out_of_range("response");
  return static_cast<Data::AttResponseType>(v);
}

// Also converts by number: a new member in either enum needs its twin in the other and a wider
// range check here.
Data::UserProperties::StopPubType ConvertStopPubType(::Analytics::StopPubType value) {
  const int v = static_cast<int>(value);
  if (v < 0 || v > 4) throw std::out_of_range("type");
  return static_cast<Data::UserProperties::StopPubType>(v);
}

// Both bounds are inclusive, so the result is never negative and stays one below the largest
// 32-bit int.
int DrawHash() {
  std::random_device device;
  std::mt19937 random(device());
  return std::uniform_int_distribution<int>(0, 2147483646)(random);
}

}  // namespace

namespace {

/// The hop back from a worker, counted: the logger's destructor waits for
/// every worker to have handed its coroutine back, so none posts to a
/// scheduler that is gone.
class CountedMainThreadHop {
 public:
  CountedMainThreadHop(engine::tasks::Scheduler& scheduler, std::shared_ptr<std::atomic<int>> workers)
      : hop_(scheduler), workers_(std::move(workers)) {}
  // Always suspends: the worker count goes down in await_suspend, which would be skipped if this
  // returned true.
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> awaiting) noexcept {
    auto workers = workers_;  // the frame may be gone once the hop is posted
    hop_.await_suspend(awaiting);
    // Counted down after the hop is posted. The other way round, the destructor could see zero and
    // let the scheduler go while this worker was still about to post.
    workers->fetch_sub(1);
  }
  void await_resume() const { hop_.await_resume(); }

 private:
  engine::tasks::MainThreadHop hop_;
  // Shared and not a reference, because the resumed coroutine may release the last hold on Core
  // before the count is lowered.
  std::shared_ptr<std::atomic<int>> workers_;
};

}  // namespace

// ---- the client's core, kept alive by its running loops ------------------------

struct EventLogger::Core : std::enable_shared_from_this<EventLogger::Core> {
  EventLoggerSettings settings;
  EventLoggerServices services;
  Helpers::FileHelper files;
  // Where file and batch code sends errors and breadcrumbs; its two functions are filled in by the
  // EventLogger constructor.
  AnalyticsReport report;
  std::shared_ptr<AnalyticsBehaviour> behaviour;
  std::unique_ptr<BatchManager> batchManager;
  // Keeps a batch write apart from the search for, and reading of, a file to send. It is timed so
  // that a worker gives up after five seconds instead of waiting without end.
  std::timed_mutex fileMutex;
  // Drawn once per Core, so all uploads of one logger carry the same number.
  int hash = DrawHash();
  int batchProgression = 0;
  // Save ticks are half a second apart, so the first batch closes after about 2.5 seconds.
  int nextBatchLoopCount = 5;
  // Present exactly while the logger is enabled.
  std::optional<CancellationTokenSource> livingTokenSource;
  /// The batch closed by a save whose final write has not happened yet: never sent before it.
  std::atomic<uint64_t> closingIndex{UINT64_MAX};
  std::shared_ptr<std::atomic<int>> workers = std::make_shared<std::atomic<int>>(0);

  // Counts the worker before it starts. Each call needs a BackToMain() on the way out; a path
  // without one leaves the count raised and makes the destructor wait for its full time limit.
  engine::tasks::ThreadPoolHop ToWorker() {
    workers->fetch_add(1);
    return engine::tasks::SwitchToThreadPool();
  }
  CountedMainThreadHop BackToMain(engine::tasks::Scheduler& main) { return {main, workers}; }

  Core(EventLoggerSettings s, EventLoggerServices v)
      : settings(std::move(s)), services(std::move(v)), files(settings.rootPath) {}

  // An empty result is allowed and turns uploading off.
  const std::string& Endpoint() const {
    return settings.isProductionMode ? settings.productionEndpoint : settings.developmentEndpoint;
  }
  void Breadcrumb(const std::string& text) const {
    if (services.monitoring) services.monitoring->AddBreadcrumb(text);
  }

  void Enable();
  void Disable();

  // The loops take self by value: the coroutine frame holds that copy, so Core outlives the logger
  // until a suspended loop has ended.
  Task<void> SaveLoop(std::shared_ptr<Core> self, CancellationToken token);
  Task<void> PreferencesLoop(std::shared_ptr<Core> self, CancellationToken token);
  Task<void> SendLoop(std::shared_ptr<Core> self, CancellationToken token);

  Task<void> SaveBatchLoopAction(int loopCount, CancellationToken token);
  Task<bool> SaveCurrentBatchAsync(CancellationToken token, uint32_t schema, bool createNewBatch, bool write);
  void SavePreferencesLoopAction();
  Task<TaskRhythmTarget> SendBatchAsync(CancellationToken token);
  // A batch file ready to upload. With no path there is nothing to send, and the other two fields
  // mean nothing.
  struct Found {
    std::optional<std::filesystem::path> path;
    uint64_t index = 0;
    uint32_t schema = kSchema20100;
  };
  Found GetFilePathToSend(const CancellationToken& token);
  void Trim(const CancellationToken& token);
  Task<bool> Send(std::vector<uint8_t> bytes, std::filesystem::path path, uint64_t batchIndex, bool isImmediate,
                  std::string schemaVersion, CancellationToken token);
  Task<bool> UploadPost(const std::vector<uint8_t>& bytes, uint64_t batchValue, bool isImmediate,
                        const std::string& schemaVersion, CancellationToken token);
  void LogError(int64_t statusCode, const std::string& error);
};

// Calling it while already enabled cancels the running loops first, so that two sets do not go on
// saving and sending side by side. Core must be owned by a shared_ptr, as shared_from_this()
// requires.
void EventLogger::Core::Enable() {
  if (livingTokenSource) {
    livingTokenSource->Cancel();
    livingTokenSource->Dispose();
  }
  livingTokenSource.emplace();
  const CancellationToken token = livingTokenSource->Token();
  auto self = shared_from_this();
  SaveLoop(self, token).Forget();
  PreferencesLoop(self, token).Forget();
  SendLoop(self, token).Forget();
}

void EventLogger::Core::Disable() {
  if (livingTokenSource) {
    // The source is moved out and the member cleared before Cancel(), so anything that
    // cancellation wakes already sees the logger as disabled.
    auto source = std::move(*livingTokenSource);
    livingTokenSource.reset();
    source.Cancel();
    source.Dispose();
  }
  // Written on the caller's thread, not a worker, so the counters have been handed to the disk
  // before this returns. It also happens when the loops were already stopped.
  SavePreferencesLoopAction();
}

Task<void> EventLogger::Core::SaveLoop(std::shared_ptr<Core> self, CancellationToken token) {
  int count = 0;
  while (!token.IsCancellationRequested()) {
    co_await engine::tasks::Delay(0.5, engine::core::TimeKind::Real, token);
    ++count;
    // Cancellation ends the loop; any other failure is reported and costs one tick, so a single
    // bad save does not stop saving for good.
    try {
      co_await self->SaveBatchLoopAction(count, token);
    } catch (const OperationCanceledException&) {
      co_return;
    } catch (...) {
      self->report.error("RunLoopTask - uncaught exception");
    }
  }
}

Task<void> EventLogger::Core::PreferencesLoop(std::shared_ptr<Core> self, CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    co_await engine::tasks::Delay(0.01, engine::core::TimeKind::Real, token);
    // Checked on the frame's thread, so a round with unchanged counters costs no worker.
    if (!self->batchManager->GetPreferences().Dirty()) continue;
    // The write syncs the disk: a worker does it, never the frame.
    engine::tasks::Scheduler& main = engine::tasks::Scheduler::Current();
    // The scheduler is looked up before this hop, while the code still runs on the thread it has
    // to return to.
    co_await self->ToWorker();
    // Nothing may escape between the two hops, or the hop back would be skipped and the loop would
    // be left on the worker.
    try {
      self->SavePreferencesLoopAction();
    } catch (...) {
      self->report.error("RunLoopTask - uncaught exception");
    }
    co_await self->BackToMain(main);
  }
}

Task<void> EventLogger::Core::SendLoop(std::shared_ptr<Core> self, CancellationToken token) {
  const Helpers::RhythmDelays delays;
  int delay = delays.start;
  bool wasError = false;
  while (!token.IsCancellationRequested()) {
    co_await engine::tasks::Delay(delay / 1000.0, engine::core::TimeKind::Real, token);
    // Starts as Error so that a run that throws before giving an answer is treated as a failed
    // one.
    TaskRhythmTarget rhythm = TaskRhythmTarget::Error;
    try {
      rhythm = co_await self->SendBatchAsync(token);
    } catch (const OperationCanceledException&) {
      co_return;
    } catch (...) {
      self->report.error("RunLoopTask - uncaught exception");
    }
    delay = Helpers::NextRhythmDelay(delay, rhythm, wasError, delays);
    // Updated after the delay is computed, because NextRhythmDelay() needs to know how the run
    // before this one ended.
    wasError = rhythm == TaskRhythmTarget::Error;
  }
}

// Writes the open batch when it has changed, and closes it once the tick count reaches
// nextBatchLoopCount.
Task<void> EventLogger::Core::SaveBatchLoopAction(int loopCount, CancellationToken token) {
  const bool closed =
      co_await SaveCurrentBatchAsync(token, kSchema20100, loopCount >= nextBatchLoopCount, batchManager->DirtyWithFile);
  if (closed) {
    // The gap between closings grows by one tick each time, up to the cap: the first closes at
    // tick 5, the next at 6, then at 8, then at 11. Early events leave the device soon and a long
    // session makes fewer, larger batches.
    batchProgression = std::min(batchProgression + 1, kProgressionCap);
    nextBatchLoopCount = batchProgression + loopCount;
  }
}

// Saves the current batch from memory to its file and, if asked, closes it so that a new one
// begins. Returns whether a batch was closed, not whether the write succeeded.
Task<bool> EventLogger::Core::SaveCurrentBatchAsync(CancellationToken token, uint32_t schema, bool createNewBatch,
                                                    bool write) {
  if (!write && !createNewBatch) co_return false;
  std::optional<std::vector<uint8_t>> buffer;
  uint64_t batchIndex = 0;
  // Marked before the counters move: a send run that sees the next index also sees this one held back.
  closingIndex = batchManager->GetPreferences().CurrentBatchIndex();
  const bool prepared = batchManager->PrepareBatchToWrite(buffer, batchIndex, createNewBatch, kMaxSizeToCreateNext);
  // The hold stays on only for a closed batch that has bytes still to be written. In the other
  // cases nothing is pending and the mark is taken back.
  if (!prepared || !buffer || !createNewBatch) closingIndex = UINT64_MAX;
  if (!prepared || !buffer) co_return createNewBatch;

  engine::tasks::Scheduler& main = engine::tasks::Scheduler::Current();
  bool failed = false;
  // Bytes and path are declared out here because they are needed again after the hop back, if the
  // write fails.
  std::vector<uint8_t> bytes;
  std::filesystem::path path;
  co_await ToWorker();
  if (!token.IsCancellationRequested()) {
    path = files.GetBinaryFilePath(batchIndex, schema);
    // Compressed before the lock is taken, so the lock covers just the disk work.
    bytes = Helpers::Compress(*buffer);
    std::unique_lock lock(fileMutex, std::defer_lock);
    if (lock.try_lock_for(std::chrono::milliseconds(5000))) {
      const auto folder = path.parent_path();
      if (!folder.empty() && !engine::io::FolderExists(folder)) {
        (void)engine::io::CreateFolders(folder);
        // Looks at the disk again instead of relying on the result of the creation call: what
        // counts is that the folder is there.
        if (!engine::io::FolderExists(folder)) {
          if (services.monitoring)
            services.monitoring->LogMessage("[Q] Cannot create folder", engine::sdk::MonitoringSeverity::Error);
          failed = true;
        }
      }
      if (!failed) {
        // Atomic: a kill at any moment leaves the file's old content or its new one.
        if (engine::io::WriteFileAtomically(path, bytes).Ok()) {
          // After a plain save the open batch matches its file. After a closing save the new batch
          // has no file yet, so it is marked as needing one at the next tick.
          batchManager->DirtyWithFile = createNewBatch;
        } else {
          failed = true;
          // Remembered in the batch manager besides being logged. The file is then deleted so that
          // older content of this batch is not left to be uploaded.
          batchManager->DiskErrorReported = true;
          report.error("[Quibbet] - SaveCurrentBatchAsync - Cannot write batch");
          (void)engine::io::DeleteFile(path);
        }
      }
    }
  }
  // Lifted after the write attempt, so the send loop may pick up the file from now on. A save that
  // did not close a batch already cleared the mark above.
  if (createNewBatch) closingIndex = UINT64_MAX;
  co_await BackToMain(main);
  // A closed batch that could not be stored is sent straight from memory, marked as immediate. The
  // result is ignored: there is no second attempt from here.
  if (!token.IsCancellationRequested() && failed && createNewBatch && !bytes.empty())
    (void)co_await Send(std::move(bytes), path, batchIndex, true, SchemaText(kSchema20100), token);
  co_return createNewBatch;
}

// Runs on a worker from the preferences loop and on the caller's thread from Disable(). A failed
// write is noted for later events, not thrown.
void EventLogger::Core::SavePreferencesLoopAction() {
  if (!batchManager->GetPreferences().Write()) batchManager->DiskErrorReported = true;
}

// Deletes the oldest files until at most kMaxWaitingBatches closed batches remain. If that limit
// were 3, with current 10 and oldest 5, batches 5 and 6 would go and 7, 8 and 9 stay. The caller
// holds the file lock, as the send loop may read the same files.
void EventLogger::Core::Trim(const CancellationToken& token) {
  Preferences& prefs = batchManager->GetPreferences();
  uint32_t schema = prefs.LastSchemaKnown();
  try {
    while (prefs.CurrentBatchIndex() - prefs.OldestBatchIndex() >= kMaxWaitingBatches + 1) {
      if (token.IsCancellationRequested()) return;
      const auto path = files.GetBinaryFilePath(prefs.OldestBatchIndex(), schema);
      if (engine::io::FileExists(path)) {
        Breadcrumb("[Q] - Deleted " + std::to_string(prefs.OldestBatchIndex()));
        (void)engine::io::DeleteFile(path);
        // The oldest index stays put after a deletion: the next round finds the file gone, goes
        // through the remaining schemas and then moves on. The schema that matched becomes the
        // starting point for the batches that follow.
        prefs.SetLastSchemaKnown(schema);
      } else if (auto next = GetNextSchema(schema)) {
        schema = *next;
      } else {
        schema = prefs.LastSchemaKnown();
        prefs.SetOldestBatchIndex(prefs.OldestBatchIndex() + 1);
      }
    }
  } catch (const std::exception&) {
    // A failure ends the trimming but not the send run; the search for a file still goes ahead.
    report.error("[Quibbet] - GetFilePathToSend, delete too old error");
  }
}

// Looks for the newest closed batch that has a file, trying the known schemas for each index
// before going down by one. With oldest 3 and current 6 it tries 5, 4, 3; the current batch is
// still open and is never offered. It must run with the file lock held.
EventLogger::Core::Found EventLogger::Core::GetFilePathToSend(const CancellationToken& token) {
  Preferences& prefs = batchManager->GetPreferences();
  if (prefs.CurrentBatchIndex() == prefs.OldestBatchIndex()) {
    prefs.SetLastSchemaKnown(kSchema20100);
    return {};
  }
  Trim(token);
  if (token.IsCancellationRequested()) return {};
  uint32_t schema = prefs.LastSchemaKnown();
  // No batch has been closed yet, and the unsigned subtraction below would wrap round.
  if (prefs.CurrentBatchIndex() == 0) return {};
  uint64_t index = prefs.CurrentBatchIndex() - 1;
  std::optional<std::filesystem::path> path;
  try {
    while (index >= prefs.OldestBatchIndex()) {
      if (token.IsCancellationRequested()) return {};
      const auto candidate = files.GetBinaryFilePath(index, schema);
      // A batch whose closing write is pending may already have a file from an earlier save, but
      // with fewer events, so its index is passed over.
      if (index != closingIndex.load() && engine::io::FileExists(candidate)) {
        path = candidate;
        break;
      }
      if (auto next = GetNextSchema(schema)) {
        schema = *next;
        continue;
      }
      schema = prefs.LastSchemaKnown();
      // The index is unsigned: going below 0 would wrap to a huge number and the loop would not
      // end.
      if (index == 0) break;
      --index;
    }
  } catch (const std::exception&) {
    report.error("[Quibbet] - GetFilePathToSend, failed");
    return {};
  }
  if (!path) {
    // A batch still waiting for its final write is found again at the next run.
    if (closingIndex.load() == UINT64_MAX) {
      // No waiting batch has a file, so the oldest index catches up with the current one and the
      // next run returns at once.
      prefs.SetOldestBatchIndex(prefs.CurrentBatchIndex());
      prefs.SetLastSchemaKnown(kSchema20100);
    }
    return {};
  }
  return {path, index, schema};
}

// One send run: finds a file and reads it on a worker, uploads it from the main side, and answers
// with the pace for the next run. Being offline, or failing to get the file lock, gives
// NotApplicable, which asks for the shortest delay.
Task<TaskRhythmTarget> EventLogger::Core::SendBatchAsync(CancellationToken token) {
  const bool sending = !Endpoint().empty() && services.http != nullptr;
  if (sending && !services.internetReachable()) co_return TaskRhythmTarget::NotApplicable;
  Preferences& prefs = batchManager->GetPreferences();

  // The file lock is taken on a worker: a save holding it never stalls a frame.
  engine::tasks::Scheduler& main = engine::tasks::Scheduler::Current();
  // Holds an answer reached on the worker. The coroutine must first hop back before it may return,
  // so the answer waits here.
  std::optional<TaskRhythmTarget> early;
  Found found;
  std::vector<uint8_t> bytes;
  co_await ToWorker();
  {
    // The inner block ends before the hop back: a mutex must be released by the thread that locked
    // it, and the coroutine goes on elsewhere.
    std::unique_lock lock(fileMutex, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(5000))) {
      early = TaskRhythmTarget::NotApplicable;
    } else if (!sending) {
      // Nothing leaves the device: only keep the backlog bounded.
      Trim(token);
      early = TaskRhythmTarget::CruisingSpeed;
    } else {
      found = GetFilePathToSend(token);
      if (!found.path || token.IsCancellationRequested()) {
        early = TaskRhythmTarget::CruisingSpeed;
      } else {
        auto content = engine::io::ReadWholeFile(*found.path);
        // Existence is checked after the failed read, which tells a file that has vanished from
        // one that is there but unreadable. The first slows the loop down as an error, the second
        // keeps the cruising pace.
        if (!content.Ok() && !engine::io::FileExists(*found.path)) {
          report.error("[Quibbet] - File does not exists: " + std::to_string(found.index) +
                       ", oldest: " + std::to_string(prefs.OldestBatchIndex()) +
                       ", current:" + std::to_string(prefs.CurrentBatchIndex()) +
                       ", schema: " + std::to_string(found.schema) + ", path: " + found.path->string() +
                       ", exists: False");
          early = TaskRhythmTarget::Error;
        } else if (!content.Ok()) {
          report.error("[Quibbet] - File not red: " + std::to_string(found.index) +
                       ", oldest: " + std::to_string(prefs.OldestBatchIndex()) +
                       ", current:" + std::to_string(prefs.CurrentBatchIndex()) +
                       ", schema: " + std::to_string(found.schema));
          early = TaskRhythmTarget::CruisingSpeed;
        } else {
          bytes = std::move(content).Value();
        }
      }
    }
  }
  co_await BackToMain(main);
  if (early) co_return *early;
  if (token.IsCancellationRequested()) co_return TaskRhythmTarget::CruisingSpeed;
  // The upload runs without the file lock, so saves can go on during a slow request.
  const bool sent = co_await Send(std::move(bytes), *found.path, found.index, false, SchemaText(found.schema), token);
  // Batches go newest first, so the oldest index moves only when the oldest itself is sent. With
  // oldest 3 and current 6, sending 5 and 4 leaves it at 3, and sending 3 makes it 4. The next
  // search finds no files for 5 and 4 and brings it level with the current one.
  if (sent && found.index == prefs.OldestBatchIndex()) prefs.SetOldestBatchIndex(found.index + 1);
  co_return prefs.OldestBatchIndex() == prefs.CurrentBatchIndex() ? TaskRhythmTarget::CruisingSpeed
                                                                  : TaskRhythmTarget::Fast;
}

// Uploads the bytes and removes the batch's file once the server has accepted them. An empty file
// counts as sent without a request, so it is cleared away too.
Task<bool> EventLogger::Core::Send(std::vector<uint8_t> bytes, std::filesystem::path path, uint64_t batchIndex,
                                   bool isImmediate, std::string schemaVersion, CancellationToken token) {
  bool result = true;
  if (!bytes.empty()) result = co_await UploadPost(bytes, batchIndex, isImmediate, schemaVersion, token);
  if (result && !path.empty() && engine::io::FileExists(path)) {
    // Thrown because a sent file left on the disk would be found and uploaded again. In the send
    // loop this ends the run as an error.
    if (!engine::io::DeleteFile(path).Ok()) throw std::runtime_error("cannot delete a sent batch");
  }
  co_return result;
}

Task<bool> EventLogger::Core::UploadPost(const std::vector<uint8_t>& bytes, uint64_t batchValue, bool isImmediate,
                                         const std::string& schemaVersion, CancellationToken token) {
  // Batch 7 with hash 42 gives "/v1/event?b=7&h=42" after the endpoint; a batch sent straight from
  // memory adds "&f=1".
  std::string url = Endpoint() + "/v1/event?b=" + std::to_string(batchValue) + "&h=" + std::to_string(hash);
  if (isImmediate) url += "&f=1";
  Http::Contexts::TextMap headers;
  headers.Add("Content-Type", "application/octet-stream");
  headers.Add("Api-Key", settings.apiKey);
  headers.Add("Embrace-Id", services.monitoring ? services.monitoring->DeviceId() : std::string());
  headers.Add("App-Version", settings.device.applicationVersion);
  headers.Add("Schema-Version", schemaVersion);
  headers.Add("Ts", std::to_string(services.now()));
  Http::Contexts::HttpRequestContext request(Http::Contexts::HttpMethod::Post, std::move(url),
                                             std::string(bytes.begin(), bytes.end()),
                                             engine::core::TimeSpan::FromSeconds(30), std::move(headers));
  // Last check before the request leaves; false keeps the batch's file for a later run.
  if (token.IsCancellationRequested()) co_return false;
  try {
    const auto response = co_await services.http->SendAsync(std::move(request), token);
    const int64_t status = response.StatusCode();
    // Any 2xx status counts as accepted. Anything else returns false, and the file stays where it
    // is.
    if (status >= 200 && status <= 299) co_return true;
    LogError(status, response.GetBodyAsString());
    if (!settings.isProductionMode) report.error("[Quibbet] - Upload - Error " + std::to_string(status));
    co_return false;
  } catch (const OperationCanceledException&) {
    co_return false;
  } catch (const Http::Exceptions::WebRequestFailureException& error) {
    LogError(error.ResponseCode(), error.what());
  } catch (const Http::Exceptions::ServiceUnavailableException& error) {
    // These exceptions carry no status here, so the matching HTTP code is passed in: 503 for
    // unavailable, 408 for a timeout.
    LogError(503, error.what());
  } catch (const Http::Exceptions::TimeoutException& error) {
    LogError(408, error.what());
  } catch (const std::exception&) {
    report.error("[Quibbet] - Upload - Failed");
  }
  co_return false;
}

void EventLogger::Core::LogError(int64_t statusCode, const std::string& error) {
  // Timeouts are expected on mobile networks and are left out of the log; a TimeoutException
  // arrives as 408 and so ends here.
  if (statusCode == 408 || statusCode == 504) return;
  report.error("[Quibbet] - Upload failed " + std::to_string(statusCode) + " " + error);
}

// ---- the public face ---------------------------------------------------------

EventLogger::EventLogger(EventLoggerSettings settings, EventLoggerServices services, const std::string& userId,
                         const std::string& adid)
    : core_(std::make_shared<Core>(std::move(settings), std::move(services))),
      behaviour_(std::make_shared<AnalyticsBehaviour>()),
      clocks_(core_->services.clocks) {
  Core& core = *core_;
  core.behaviour = behaviour_;
  // Errors go through the queue, so a worker can report one and the log is still written from the
  // frame.
  core.report.error = [behaviour = behaviour_](const std::string& text) { behaviour->LogError(text); };
  core.report.breadcrumb = [monitoring = core.services.monitoring](const std::string& text) {
    if (monitoring) monitoring->AddBreadcrumb(text);
  };
  // Weak on purpose: Core holds the behaviour and the behaviour holds this callback, so a strong
  // pointer would form a ring that is never freed.
  std::weak_ptr<Core> weak = core_;
  behaviour_->OnUserActivityReport = [weak] {
    // The batch manager does not exist yet at this point; it is created further down, before the
    // loops start.
    if (auto c = weak.lock()) c->batchManager->AddEvent(UserActivityEventT{.Ts = c->services.now()});
  };
  frame_ = core.services.loop->Add(engine::core::Phase::LateUpdate, [behaviour = behaviour_.get(), clocks = clocks_] {
    behaviour->Frame(clocks->UnscaledTime());
  });
  // Reported but not fatal: events are still collected, and a batch whose file cannot be written
  // is sent from memory when it closes.
  if (!core.files.EnsureFolderForVersion(kSchema20100, core.report))
    engine::core::Log::Error("[Quibbet] - cannot create root folder");
  // A run killed while it saved leaves the temporary file of its last write.
  for (uint32_t schema : KnownVersions()) (void)engine::io::RemoveAbandonedTemporaryFiles(core.files.GetRootPathForSchema(schema));
  // Built after the folder has been created and the leftovers cleared, since it works on the same
  // files.
  auto preferences = Preferences::Build(core.files, kSchema20100, KnownVersions(), core.report, core.services.newGuid);
  DeviceFacts device = core.settings.device;
  if (core.services.monitoring) {
    // Monitoring is started before its device id is read, and the id has to be in the device facts
    // before the batch manager takes them over.
    core.services.monitoring->Start(false);
    device.embraceId = core.services.monitoring->DeviceId();
  }
  core.batchManager = std::make_unique<BatchManager>(std::move(preferences), std::move(device), core.report,
                                                     core.services.now);
  // An empty user id or advertising id is left out instead of being recorded as an empty property.
  // With neither, the first batch gets a null list.
  std::vector<Data::UserProperties::UserPropertyT> initial;
  if (!userId.empty())
    initial.push_back({.Type = Data::UserProperties::UserPropertyType::UserId,
                       .UserIdUserProperty = Data::UserProperties::UserIdPropertyT{userId}});
  if (!adid.empty())
    initial.push_back({.Type = Data::UserProperties::UserPropertyType::AdId,
                       .AdidUserProperty = Data::UserProperties::AdidPropertyT{adid}});
  core.batchManager->CreateBatch(initial.empty() ? nullptr : &initial);
  if (core.services.pause) {
    pauseSubscription_ = core.services.pause->PauseChanged().Subscribe([weak](bool paused) {
      // Pausing stops the loops and stores the counters; resuming starts new loops on the same
      // Core and batch manager.
      if (auto c = weak.lock()) paused ? c->Disable() : c->Enable();
    });
  }
  // Last, because the loops use the batch manager, which must exist by now.
  Enable();
}

EventLogger::~EventLogger() {
  // Dropped first, so that a resume arriving during destruction cannot start the loops again.
  pauseSubscription_.Dispose();
  behaviour_->OnUserActivityReport = nullptr;
  core_->Disable();
  // Bounded by the longest worker step (a 5 s lock wait and one write).
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (core_->workers->load() > 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Moves the activity mark to the current unscaled time, the same clock that Frame() compares with.
void EventLogger::MarkActivity() { behaviour_->ReportUserActivity(clocks_->UnscaledTime()); }

void EventLogger::Enable() { core_->Enable(); }
void EventLogger::Disable() { core_->Disable(); }
// The reference belongs to Core and must not be kept longer than the logger.
BatchManager& EventLogger::Batches() { return *core_->batchManager; }
AnalyticsBehaviour& EventLogger::Behaviour() { return *behaviour_; }
const Helpers::FileHelper& EventLogger::Files() const { return core_->files; }
int EventLogger::Hash() const { return core_->hash; }
bool EventLogger::Enabled() const { return core_->livingTokenSource.has_value(); }

namespace {
Text T(const std::string& text) { return text; }
}  // namespace

// The caller says whether the player caused the event. The flag is stored in it and also decides
// whether the activity mark moves.
void EventLogger::CustomEvent(const std::string& name, bool userAction, const ParameterList* parameters) {
  core_->batchManager->AddEvent(CustomEventT{.Name = T(name),
                                             .Parameters = ConvertEventParameters(parameters),
                                             .RealActivity = userAction,
                                             .Ts = core_->services.now()});
  if (userAction) MarkActivity();
}

// Displaying an advertisement is not taken as player activity, so the mark stays. A banner also
// has no location, unlike the other formats.
void EventLogger::BannerDisplay(const ParameterList* parameters) {
  core_->batchManager->AddEvent(AdvertisementDisplayEventT{
      .AdType = AdType::banner, .Parameters = ConvertEventParameters(parameters), .Ts = core_->services.now()});
}

void EventLogger::InterstitialDisplay(const std::string& postScreen, const ParameterList* parameters) {
  core_->batchManager->AddEvent(AdvertisementDisplayEventT{.AdType = AdType::interstitial,
                                                           .Location = T(postScreen),
                                                           .Parameters = ConvertEventParameters(parameters),
                                                           .Ts = core_->services.now()});
}

void EventLogger::InterstitialOpportunityMissed(const std::string& postScreen, const ParameterList* parameters) {
  core_->batchManager->AddEvent(AdvertisementOpportunityMissedEventT{.AdType = AdType::interstitial,
                                                                     .Location = T(postScreen),
                                                                     .Parameters = ConvertEventParameters(parameters),
                                                                     .Ts = core_->services.now()});
}

// The location field carries the video type here, where the interstitial methods put the screen.
void EventLogger::RewardedDisplay(const std::string& videoType, const ParameterList* parameters) {
  core_->batchManager->AddEvent(AdvertisementDisplayEventT{.AdType = AdType::rewardedvideo,
                                                           .Location = T(videoType),
                                                           .Parameters = ConvertEventParameters(parameters),
                                                           .Ts = core_->services.now()});
}

// Fields are filled by name because their order differs from that of the parameters; several are
// texts in a row and easy to swap. Revenue stays a plain double, not micros as for purchases.
void EventLogger::AdvertisementRevenueEvent(const std::string& adUnit, const std::string& adFormat,
                                            double publisherRevenue, const std::string& precision,
                                            const std::string& placement, const std::string& networkName,
                                            const std::string& networkPlacement, const std::string& creativeID,
                                            const ParameterList* parameters) {
  core_->batchManager->AddEvent(AdvertisementRevenueEventT{.AdunitId = T(adUnit),
                                                           .AdunitFormat = T(adFormat),
                                                           .CreativeId = T(creativeID),
                                                           .NetworkName = T(networkName),
                                                           .NetworkPlacement = T(networkPlacement),
                                                           .Placement = T(placement),
                                                           .PublisherRevenue = publisherRevenue,
                                                           .Precision = T(precision),
                                                           .Parameters = ConvertEventParameters(parameters),
                                                           .Ts = core_->services.now()});
}

// Converts the price and leaves the rest to InAppPurchaseMicros(), including the check of the
// environment.
void EventLogger::InAppPurchase(bool isProdEnv, double localizedPriceAmount, const std::string& isoCurrencyCode,
                                uint16_t quantity, const std::string& productId, const std::string& transactionId,
                                bool validated) {
  InAppPurchaseMicros(isProdEnv, PriceToMicros(localizedPriceAmount), isoCurrencyCode, quantity, productId,
                      transactionId, validated);
}

void EventLogger::InAppPurchaseMicros(bool isProdEnv, int64_t micros, const std::string& isoCurrencyCode,
                                      uint16_t quantity, const std::string& productId,
                                      const std::string& transactionId, bool validated) {
  // Purchases outside production are dropped without a trace, so test purchases never reach the
  // revenue figures.
  if (!isProdEnv) return;
  core_->batchManager->AddEvent(InAppEventT{.LocalizedPriceAmountMicros = micros,
                                            .IsoCurrencyCode = T(isoCurrencyCode),
                                            .TransactionId = T(transactionId),
                                            .Quantity = quantity,
                                            .ProductId = T(productId),
                                            .Validated = validated,
                                            .Ts = core_->services.now()});
}

// An answer outside the known range throws before anything is added. Replying to the prompt is
// something the player does, so it counts as activity.
void EventLogger::AttResponse(::Analytics::AttResponseType response) {
  core_->batchManager->AddEvent(
      AttResponseEventT{.Response = ConvertAttResponseType(response), .Ts = core_->services.now()});
  MarkActivity();
}

// Starting a level always counts as activity; there is no flag for the caller to set.
void EventLogger::GameStarted(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                              const ParameterList* parameters) {
  core_->batchManager->AddEvent(GameStartedEventT{.LevelId = T(leveId),
                                                  .LevelIndex = levelIndex,
                                                  .LatticeType = T(latticeType),
                                                  .Parameters = ConvertEventParameters(parameters),
                                                  .Ts = core_->services.now()});
  MarkActivity();
}

void EventLogger::GameEnded(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                            int64_t score, const ParameterList* parameters) {
  core_->batchManager->AddEvent(GameEndedEventT{.LevelId = T(leveId),
                                                .LevelIndex = levelIndex,
                                                .Score = score,
                                                .LatticeType = T(latticeType),
                                                .Parameters = ConvertEventParameters(parameters),
                                                .Ts = core_->services.now()});
  MarkActivity();
}

// The move status and action data are passed on as given, without any check here.
void EventLogger::UserPlay(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                           const std::string& moveStatus, const std::string& actionData,
                           const ParameterList* parameters) {
  core_->batchManager->AddEvent(UserPlayEventT{.LevelId = T(leveId),
                                               .LevelIndex = levelIndex,
                                               .LatticeType = T(latticeType),
                                               .MoveStatus = T(moveStatus),
                                               .ActionData = T(actionData),
                                               .Parameters = ConvertEventParameters(parameters),
                                               .Ts = core_->services.now()});
  MarkActivity();
}

// Describes a grid the game has produced, which is not an act of the player, so the activity mark
// is left alone.
void EventLogger::GridGenerated(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                                bool shuffled, bool loadedFromSave, uint16_t gridWidth, uint16_t gridHeight,
                                float columnStd, float letterCountStd, float columnMean, float letterCountMean,
                                float gameZoneRatio, int32_t coinBalanceAtGeneration, int32_t seed,
                                const ParameterList* parameters) {
  core_->batchManager->AddEvent(GridGeneratedEventT{.LevelId = T(leveId),
                                                    .LevelIndex = levelIndex,
                                                    .LatticeType = T(latticeType),
                                                    .Shuffled = shuffled,
                                                    .LoadedFromSave = loadedFromSave,
                                                    .GridWidth = gridWidth,
                                                    .GridHeight = gridHeight,
                                                    .ColumnStd = columnStd,
                                                    .LetterCountStd = letterCountStd,
                                                    .ColumnMean = columnMean,
                                                    .LetterCountMean = letterCountMean,
                                                    .GameZoneRatio = gameZoneRatio,
                                                    .CoinBalanceAtGeneration = coinBalanceAtGeneration,
                                                    .Seed = seed,
                                                    .Parameters = ConvertEventParameters(parameters),
                                                    .Ts = core_->services.now()});
}

// Amount and total are recorded as given; nothing here checks that they agree. As with custom
// events, the mark moves only for a change the player caused.
void EventLogger::VirtualCurrency(const std::string& reason, const std::string& currency, int32_t amount,
                                  int32_t totalAmount, bool userAction, const std::string& latticeType,
                                  int32_t levelIndex, const std::string& objectId, const ParameterList* parameters) {
  core_->batchManager->AddEvent(VirtualCurrencyEventT{.Reason = T(reason),
                                                      .Currency = T(currency),
                                                      .ObjectId = T(objectId),
                                                      .Amount = amount,
                                                      .TotalAmount = totalAmount,
                                                      .LatticeType = T(latticeType),
                                                      .LevelIndex = levelIndex,
                                                      .Parameters = ConvertEventParameters(parameters),
                                                      .RealActivity = userAction,
                                                      .Ts = core_->services.now()});
  if (userAction) MarkActivity();
}

void EventLogger::SoftCurrency(int32_t amount, const std::string& currency, int32_t maxGauge, bool userAction,
                               const ParameterList* parameters) {
  core_->batchManager->AddEvent(SoftCurrencyEventT{.Amount = amount,
                                                   .Currency = T(currency),
                                                   .MaxGauge = maxGauge,
                                                   .Parameters = ConvertEventParameters(parameters),
                                                   .RealActivity = userAction,
                                                   .Ts = core_->services.now()});
  if (userAction) MarkActivity();
}

// Four neighbouring counts share one type, so the order of the arguments matters: the compiler
// will not notice two that are swapped.
void EventLogger::CollectionUnit(const std::string& type, int32_t amount, const std::string& reason,
                                 int32_t reasonAmount, const std::string& rarity, const std::string& theme,
                                 const std::string& objectId, int32_t themeCount, int32_t totalItems,
                                 int32_t unlockedItems, bool userAction, const ParameterList* parameters) {
  core_->batchManager->AddEvent(CollectionUnitEventT{.Type = T(type),
                                                     .Amount = amount,
                                                     .Reason = T(reason),
                                                     .ReasonAmount = reasonAmount,
                                                     .Rarity = T(rarity),
                                                     .Theme = T(theme),
                                                     .ObjectId = T(objectId),
                                                     .ThemeCount = themeCount,
                                                     .TotalItems = totalItems,
                                                     .UnlockedItems = unlockedItems,
                                                     .Parameters = ConvertEventParameters(parameters),
                                                     .RealActivity = userAction,
                                                     .Ts = core_->services.now()});
  if (userAction) MarkActivity();
}

// This setter and those below record properties of the user through the batch manager, not events,
// and do not touch the activity mark.
void EventLogger::SetUserId(const std::string& value) { core_->batchManager->AddUserId(value); }
void EventLogger::SetAdid(const std::string& value) { core_->batchManager->AddAdid(value); }
void EventLogger::SetGameLanguage(const std::string& language) { core_->batchManager->AddGameLanguage(language); }
void EventLogger::SetExperiment(const std::string& experiment) { core_->batchManager->AddExperiment(experiment); }
void EventLogger::SetDifficultyMax(int32_t difficultyIndex) { core_->batchManager->AddDifficultyMax(difficultyIndex); }
void EventLogger::SetTrackingStatus(::Analytics::AttResponseType status) {
  core_->batchManager->AddTrackingStatus(ConvertAttResponseType(status));
}
void EventLogger::SetStockCoins(int32_t value) { core_->batchManager->AddStockCoins(value); }
void EventLogger::SetGdprAccepted(bool accepted) {
  // The caller can express just an answer, yes or no; a player who has not been asked yet should
  // have no call made.
  core_->batchManager->AddGdprAccepted(accepted ? GdprAcceptedType::Yes : GdprAcceptedType::No);
}
void EventLogger::SetStopPub(::Analytics::StopPubType type) { core_->batchManager->AddStopPub(ConvertStopPubType(type)); }
// Raises the same flag as a failed write in here, for disk trouble that the game notices
// elsewhere.
void EventLogger::ReportDiskFull() { core_->batchManager->DiskErrorReported = true; }

}  // namespace Brovik::Analytics
