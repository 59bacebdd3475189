#pragma once
/// Channel<T>: an unbounded queue with one reader that awaits the next value.
///
/// - Write() queues a value, or hands it straight to the waiting reader, which
///   goes on at once, inside Write(). It returns false once the channel is
///   completed (the value is dropped).
/// - ReadAsync(token) gives the next value: at once when one is queued, else
///   when the next Write() comes. Only one read may wait at a time (a second
///   one throws std::logic_error at its await).
/// - TryRead() takes a queued value without waiting; Drain() drops them all.
/// - Complete() ends the channel: queued values can still be read, after which
///   reads throw ChannelClosedException (or the error given to Complete).
/// - Destroying the channel ends a waiting read as cancelled.
/// The channel must not move while a read waits (it is neither copyable nor
/// movable). Main thread only.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | co_await channel.ReadAsync(token): nothing queued, suspends        |
/// | N+k   | channel.Write(v): the reader goes on inside Write with v          |

#include <coroutine>
#include <cstddef>
#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/tasks/cancellation.h"

namespace engine::tasks {

/// A read from a completed, empty channel.
class ChannelClosedException : public std::runtime_error {
 public:
  ChannelClosedException() : std::runtime_error("Channel is closed.") {}
};

template <class T>
class Channel {
 public:
  class [[nodiscard]] ReadAwaiter {
   public:
    ReadAwaiter(Channel& channel, CancellationToken token) : channel_(&channel), token_(std::move(token)) {}
    ReadAwaiter(const ReadAwaiter& other) : channel_(other.channel_), token_(other.token_) {}
    ~ReadAwaiter() {
      if (waiting_) channel_->reader_ = nullptr;
    }

    bool await_ready() {
      if (token_.IsCancellationRequested()) {
        canceled_ = true;
        return true;
      }
      if (!channel_->queue_.empty() || channel_->completed_) return true;
      if (channel_->reader_) throw std::logic_error("Channel: a second read while one is waiting");
      return false;
    }
    bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
      handle_ = awaiting;
      if (!hook_.Arm(token_, &ReadAwaiter::OnCanceled, this)) {
        canceled_ = true;
        return false;
      }
      channel_->reader_ = this;
      waiting_ = true;
      return true;
    }
    T await_resume() {
      if (canceled_) throw OperationCanceledException(token_);
      if (value_) return std::move(*value_);
      if (closed_) Closed(error_);
      // Did not suspend: the channel is still there.
      if (!channel_->queue_.empty()) {
        T value = std::move(channel_->queue_.front());
        channel_->queue_.pop_front();
        return value;
      }
      Closed(channel_->error_);
    }
    bool Canceled() const noexcept { return canceled_; }

   private:
    friend class Channel;
    [[noreturn]] static void Closed(const std::exception_ptr& error) {
      if (error) std::rethrow_exception(error);
      throw ChannelClosedException();
    }
    static void OnCanceled(void* context) noexcept {
      auto* self = static_cast<ReadAwaiter*>(context);
      self->channel_->reader_ = nullptr;
      self->waiting_ = false;
      self->canceled_ = true;
      detail::ResumeInScope(self->handle_, std::move(self->scope_));
    }
    // Called by the channel with the reader taken off it.
    void Resume() noexcept {
      waiting_ = false;
      hook_.Disarm();
      detail::ResumeInScope(handle_, std::move(scope_));
    }

    Channel* channel_;
    CancellationToken token_;
    CancellationToken scope_ = CancellationScope::Current();  // where the awaiting code runs
    detail::CancelHook hook_;
    std::coroutine_handle<> handle_;
    std::optional<T> value_;
    std::exception_ptr error_;
    bool canceled_ = false;
    bool closed_ = false;
    bool waiting_ = false;
  };

  Channel() = default;
  ~Channel() {
    if (ReadAwaiter* reader = std::exchange(reader_, nullptr)) {
      reader->channel_ = nullptr;
      reader->canceled_ = true;
      reader->Resume();
    }
  }
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  bool Write(T value) {
    if (completed_) return false;
    if (ReadAwaiter* reader = std::exchange(reader_, nullptr)) {
      reader->value_.emplace(std::move(value));
      reader->Resume();
    } else {
      queue_.push_back(std::move(value));
    }
    return true;
  }

  ReadAwaiter ReadAsync(CancellationToken token = CancellationScope::Current()) { return ReadAwaiter(*this, std::move(token)); }

  std::optional<T> TryRead() {
    if (queue_.empty()) return std::nullopt;
    std::optional<T> value(std::move(queue_.front()));
    queue_.pop_front();
    return value;
  }

  /// Drops every queued value; returns how many there were.
  size_t Drain() noexcept {
    const size_t count = queue_.size();
    queue_.clear();
    return count;
  }

  void Complete(std::exception_ptr error = nullptr) {
    if (completed_) return;
    completed_ = true;
    error_ = std::move(error);
    if (ReadAwaiter* reader = std::exchange(reader_, nullptr)) {
      reader->closed_ = true;
      reader->error_ = error_;
      reader->Resume();
    }
  }

  bool IsCompleted() const noexcept { return completed_; }
  size_t Count() const noexcept { return queue_.size(); }
  bool HasWaitingReader() const noexcept { return reader_ != nullptr; }

 private:
  std::deque<T> queue_;
  ReadAwaiter* reader_ = nullptr;
  std::exception_ptr error_;
  bool completed_ = false;
};

}  // namespace engine::tasks
