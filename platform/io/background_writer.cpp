#include "platform/io/background_writer.h"

#include <exception>
#include <set>
#include <stdexcept>
#include <utility>

namespace Common::IO {

namespace {

struct Writers {
  std::mutex mutex;
  std::set<BackgroundWriter*> alive;
};
Writers& AliveWriters() {
  static Writers writers;
  return writers;
}

}  // namespace

BackgroundWriter::BackgroundWriter(std::shared_ptr<IIoService> io) : io_(std::move(io)) {
  thread_ = std::thread([this] { Run(); });
  std::lock_guard lock(AliveWriters().mutex);
  AliveWriters().alive.insert(this);
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(AliveWriters().mutex);
    AliveWriters().alive.erase(this);
  }
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWriter::Write(std::filesystem::path path, MakeText text, bool useEncryption, Done done) {
  {
    std::lock_guard lock(mutex_);
    const uint64_t id = ++asked_;
    // The last waiting operation on this file: a write there is replaced (its
    // callbacks kept), as nothing asked after it can depend on its text alone.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it) {
      if (it->path != path) continue;
      if (it->text) {
        it->text = std::move(text);
        it->useEncryption = useEncryption;
        if (done) it->done.push_back(std::move(done));
        // Later ids of other files may already be queued behind it: it now
        // finishes with the newest id so Flush() waits for this write too.
        Operation moved = std::move(*it);
        queue_.erase(std::next(it).base());
        moved.id = id;
        queue_.push_back(std::move(moved));
        wake_.notify_one();
        return;
      }
      break;
    }
    Operation operation{std::move(path), std::move(text), useEncryption, {}, id};
    if (done) operation.done.push_back(std::move(done));
    queue_.push_back(std::move(operation));
  }
  wake_.notify_one();
}

void BackgroundWriter::Delete(std::filesystem::path path, Done done) {
  {
    std::lock_guard lock(mutex_);
    Operation operation{std::move(path), {}, false, {}, ++asked_};
    if (done) operation.done.push_back(std::move(done));
    queue_.push_back(std::move(operation));
  }
  wake_.notify_one();
}

void BackgroundWriter::Flush() {
  std::unique_lock lock(mutex_);
  const uint64_t target = asked_;
  idle_.wait(lock, [&] { return finished_ >= target; });
}

void BackgroundWriter::FlushAll() {
  std::lock_guard lock(AliveWriters().mutex);
  for (BackgroundWriter* writer : AliveWriters().alive) writer->Flush();
}

size_t BackgroundWriter::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + (running_ ? 1 : 0);
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything asked is done
    Operation operation = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    lock.unlock();
    IoVoidResult result = IoVoidResult::Ok();
    if (!io_) {
      result = IoVoidResult::Err(std::make_exception_ptr(std::logic_error("no file service")));
    } else if (operation.text) {
      result = io_->SafeSerializeToStringAndWriteDataToFile(
          operation.text, [](const MakeText& make) { return make(); }, operation.path, operation.useEncryption);
    } else {
      result = io_->SafeDeleteFile(operation.path);
      std::exception_ptr error;
      if (result.TryGetErr(error) && IsFileNotFound(error)) result = IoVoidResult::Ok();
    }
    for (const Done& done : operation.done) {
      try {
        done(result);
      } catch (...) {
        // A callback's failure is its own; the queue goes on.
      }
    }
    lock.lock();
    running_ = false;
    // Ids are handed out in order and each operation keeps the newest of its
    // requests, so the queue's front always holds the smallest id left.
    finished_ = queue_.empty() ? asked_ : queue_.front().id - 1;
    idle_.notify_all();
  }
}

}  // namespace Common::IO
