/*
 * Carries a load from a key to a finished handle across two threads. Load looks the key up and
 * schedules a job; the job fills a shared ReadOutcome and then posts the handle's Finish through
 * the loop link. Finish moves the outcome into the handle on the main thread and runs the
 * callbacks. WaitForCompletion takes a shorter path: it blocks on the outcome and calls Finish
 * itself, and the completion posted later then does nothing. The outcome must be published before
 * Finish runs, since Finish does not check for it.
 */
#include "engine/io/asset_loader.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/json_parse.h"
#include "engine/io/loop_link.h"

namespace engine::io {

namespace {

/// What the reading job hands to the main thread.
struct ReadOutcome {
  std::mutex mutex;
  std::condition_variable ready;
  // The predicate of the wait: if the job publishes before anyone waits, the waiter sees true and
  // does not block, and a spurious wake-up goes back to sleep.
  bool done = false;
  std::vector<uint8_t> bytes;
  AlignedBytes taken;  // a load to take over reads here instead of `bytes`
  std::unique_ptr<nlohmann::json> json;
  std::string error;

  void Publish(std::vector<uint8_t> data, std::unique_ptr<nlohmann::json> document, std::string failure,
               AlignedBytes toTake = {}) {
    {
      std::lock_guard lock(mutex);
      bytes = std::move(data);
      taken = std::move(toTake);
      json = std::move(document);
      error = std::move(failure);
      done = true;
    }
    // Notified after the lock is released, so a woken waiter does not run straight into a mutex
    // still held here.
    ready.notify_all();
  }
};

const nlohmann::json& NullJson() {
  static const nlohmann::json null;
  return null;
}

class LoaderHandle final : public AssetHandle {
 public:
  LoaderHandle(std::string key, AssetKind kind) : key_(std::move(key)), kind_(kind), outcome_(std::make_shared<ReadOutcome>()) {}

  const std::string& Key() const override { return key_; }
  AssetKind Kind() const override { return kind_; }
  bool IsDone() const override { return done_; }
  // Success is an empty error, so every failure has to publish a non-empty message.
  bool Succeeded() const override { return done_ && error_.empty(); }
  bool Failed() const override { return done_ && !error_.empty(); }
  const std::string& Error() const override { return error_; }
  const std::vector<uint8_t>& Bytes() const override {
    // A load to take over read into `taken_`: copied only if asked for.
    if (bytes_.empty() && !taken_.empty()) bytes_.assign(taken_.data(), taken_.data() + taken_.size());
    return bytes_;
  }
  std::string_view Text() const override {
    const std::vector<uint8_t>& bytes = Bytes();
    return WithoutUtf8Bom({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  }
  const nlohmann::json& Json() const override {
    // The kind is checked first, so a wrong kind throws even before the load is done. A JSON asset
    // that is still loading, failed or released gives the shared null document.
    if (kind_ != AssetKind::Json) throw std::logic_error("asset '" + key_ + "' is not a JSON asset");
    return json_ ? *json_ : NullJson();
  }
  void OnCompleted(std::function<void(AssetHandle&)> callback) override {
    if (done_) {
      // An exception thrown here reaches the caller of OnCompleted, whereas one from a queued
      // callback is logged in Finish.
      callback(*this);
      return;
    }
    callbacks_.push_back(std::move(callback));
  }
  void WaitForCompletion() override {
    if (done_) return;
    {
      // The lock lives in its own scope because Finish locks the same mutex, which is not
      // recursive.
      std::unique_lock lock(outcome_->mutex);
      outcome_->ready.wait(lock, [&] { return outcome_->done; });
    }
    Finish();
  }
  void Release() override {
    // Finish reads this flag: a release before completion drops the data when it arrives, but the
    // handle still becomes done and its callbacks still run.
    released_ = true;
    // Swapped out, not cleared: a cleared vector keeps its buffer.
    std::vector<uint8_t>().swap(bytes_);
    taken_ = AlignedBytes();
    json_.reset();
  }
  bool Released() const override { return released_; }
  AlignedBytes TakeBytes() override {
    // Empty for JSON, for plain LoadAsync loads, for failures and for empty files; the base class
    // answers for those.
    if (taken_.empty()) return AssetHandle::TakeBytes();
    // Moved out before Release, which would otherwise free the buffer along with any copy made by
    // Bytes().
    AlignedBytes bytes = std::move(taken_);
    Release();
    return bytes;
  }

  // The job shares ownership, so it can still publish after the handle is dropped. Null once
  // Finish has run.
  std::shared_ptr<ReadOutcome> Outcome() const { return outcome_; }

  /// Main thread: takes the job's outcome and runs the callbacks, once.
  void Finish() {
    if (done_) return;
    {
      std::lock_guard lock(outcome_->mutex);
      error_ = std::move(outcome_->error);
      if (!released_) {
        bytes_ = std::move(outcome_->bytes);
        taken_ = std::move(outcome_->taken);
        json_ = std::move(outcome_->json);
      }
    }
    // Dropped after the lock's scope ends, because the outcome owns the mutex. Data skipped for a
    // released handle is freed with it once the job lets go too.
    outcome_.reset();
    // Set before the callbacks run, so a callback that calls OnCompleted gets its answer at once
    // and does not add to the list being walked.
    done_ = true;
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& callback : callbacks) {
      // One failing callback must not keep the others from hearing of the load.
      try {
        callback(*this);
      } catch (...) {
        core::Log::Exception(std::current_exception());
      }
    }
  }

 private:
  std::string key_;
  AssetKind kind_;
  bool done_ = false;
  bool released_ = false;
  std::string error_;
  // Mutable because the const Bytes() fills it on first use from `taken_`.
  mutable std::vector<uint8_t> bytes_;
  AlignedBytes taken_;
  std::unique_ptr<nlohmann::json> json_;
  std::vector<std::function<void(AssetHandle&)>> callbacks_;
  std::shared_ptr<ReadOutcome> outcome_;
};

// Each path must publish exactly once: without it, WaitForCompletion would block forever.
void ReadAsset(const std::string& key, const AssetEntry& entry, ReadOutcome& outcome, bool toTake) {
  // JSON is parsed here from the bytes, so only other kinds are read to be taken over.
  if (toTake && entry.kind != AssetKind::Json) {
    auto bytes = ReadWholeFileAligned(entry.file);
    if (!bytes) {
      outcome.Publish({}, nullptr, "asset '" + key + "' could not be read: " + bytes.Error().message);
      return;
    }
    outcome.Publish({}, nullptr, {}, std::move(bytes).Value());
    return;
  }
  auto bytes = ReadWholeFile(entry.file);
  if (!bytes) {
    outcome.Publish({}, nullptr, "asset '" + key + "' could not be read: " + bytes.Error().message);
    return;
  }
  std::unique_ptr<nlohmann::json> document;
  if (entry.kind == AssetKind::Json) {
    const std::string_view text =
        WithoutUtf8Bom({reinterpret_cast<const char*>(bytes.Value().data()), bytes.Value().size()});
    try {
      document = std::make_unique<nlohmann::json>(ParseJson(text));
    } catch (const nlohmann::json::exception& e) {
      outcome.Publish({}, nullptr, "asset '" + key + "' is not valid JSON: " + e.what());
      return;
    }
  }
  outcome.Publish(std::move(bytes).Value(), std::move(document), {});
}

}  // namespace

AssetLoader::AssetLoader(AssetManifest manifest, core::FrameLoop& loop, core::ThreadPool& pool)
    : manifest_(std::move(manifest)), pool_(pool), link_(std::make_shared<LoopLink>(loop)) {}

IoResult<std::shared_ptr<AssetLoader>> AssetLoader::FromManifestFiles(const std::vector<std::filesystem::path>& files,
                                                                      core::FrameLoop& loop, core::ThreadPool& pool) {
  auto manifest = AssetManifest::LoadAll(files);
  if (!manifest) return manifest.Error();
  return std::make_shared<AssetLoader>(std::move(manifest).Value(), loop, pool);
}

AssetLoader::~AssetLoader() { link_->Detach(); }

bool AssetLoader::Has(std::string_view key) const { return manifest_.Find(key) != nullptr; }

void AssetLoader::ForceFailure(std::string key, std::string error) {
  forcedFailures_.insert_or_assign(std::move(key), std::move(error));
}

void AssetLoader::ClearForcedFailures() { forcedFailures_.clear(); }

std::shared_ptr<AssetHandle> AssetLoader::LoadAsync(std::string_view key) { return Load(key, false); }

std::shared_ptr<AssetHandle> AssetLoader::LoadToTakeAsync(std::string_view key) { return Load(key, true); }

std::shared_ptr<AssetHandle> AssetLoader::Load(std::string_view key, bool toTake) {
  const AssetEntry* entry = manifest_.Find(key);
  // An unknown key has no entry to give a kind, so its handle counts as binary and Json() throws
  // on it.
  auto handle = std::make_shared<LoaderHandle>(std::string(key), entry ? entry->kind : AssetKind::Binary);
  // Weak, so a pending completion does not keep a dropped handle alive; its callbacks then never
  // run.
  std::weak_ptr<LoaderHandle> weak = handle;
  auto finish = [weak] {
    if (auto alive = weak.lock()) alive->Finish();
  };
  std::shared_ptr<ReadOutcome> outcome = handle->Outcome();

  // Failures known at once still complete at a later dispatch, like a read.
  std::string failure;
  // Looked up before the missing entry is considered, so a forced error also replaces "asset key
  // not found".
  if (auto forced = forcedFailures_.find(key); forced != forcedFailures_.end()) {
    failure = "asset '" + std::string(key) + "' failed: " + forced->second;
  } else if (entry == nullptr) {
    failure = "asset key not found: '" + std::string(key) + "'";
  }
  if (!failure.empty()) {
    outcome->Publish({}, nullptr, std::move(failure));
    link_->Post(std::move(finish));
    return handle;
  }
  // The job holds copies of the key and entry and shares the outcome and link, so it uses nothing
  // of the loader, which may be gone by then.
  pool_.Schedule([key = std::string(key), entry = *entry, outcome, link = link_, finish = std::move(finish), toTake] {
    ReadAsset(key, entry, *outcome, toTake);
    link->Post(finish);
  });
  return handle;
}

}  // namespace engine::io
