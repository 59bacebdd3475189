#pragma once
/// Subscriptions and their holders: `Disposable` (a move-only RAII handle that
/// ends its subscription when destroyed), `CompositeDisposable`,
/// `SerialDisposable` and `SingleAssignmentDisposable`. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine::rx {

class CompositeDisposable;

/// Anything that can be ended. Ending twice does nothing.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

/// Owns one subscription and ends it when destroyed. Move-only; discarding one
/// ends the subscription at once, hence [[nodiscard]].
class [[nodiscard]] Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::shared_ptr<IDisposable> state) noexcept : state_(std::move(state)) {}
  Disposable(Disposable&& other) noexcept = default;
  Disposable& operator=(Disposable&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
    }
    return *this;
  }
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;
  ~Disposable() { Reset(); }

  /// Ends the subscription now; the handle becomes empty.
  void Dispose() {
    if (auto state = std::move(state_)) state->Dispose();
  }
  bool IsEmpty() const { return state_ == nullptr; }

  /// Hands the subscription to `composite`; it ends with the composite.
  void AddTo(CompositeDisposable& composite) &&;

  /// Runs `action` once, when disposed.
  static Disposable Create(std::function<void()> action);
  /// A handle with nothing to end.
  static Disposable Empty() { return Disposable(); }

 private:
  // Destructors must not throw: an exception from an ending action is logged.
  void Reset() noexcept;
  std::shared_ptr<IDisposable> state_;
};

/// Holds many subscriptions and ends them together (a controller's `Disposable`).
/// After Dispose, anything added is ended at once.
class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(CompositeDisposable&&) noexcept = default;
  CompositeDisposable& operator=(CompositeDisposable&& other) noexcept;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable();

  void Add(Disposable disposable);
  /// Ends everything held, in the order added; the composite stays disposed.
  void Dispose();
  /// Ends everything held; the composite stays usable.
  void Clear();
  bool IsDisposed() const { return disposed_; }
  size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

/// Holds at most one subscription; setting a new one ends the previous one.
/// After Dispose, anything set is ended at once.
class SerialDisposable {
 public:
  SerialDisposable() = default;
  SerialDisposable(const SerialDisposable&) = delete;
  SerialDisposable& operator=(const SerialDisposable&) = delete;
  ~SerialDisposable() { Dispose(); }

  void Set(Disposable disposable);
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  bool HasCurrent() const { return !current_.IsEmpty(); }

 private:
  Disposable current_;
  bool disposed_ = false;
};

/// Holds one subscription set once, typically after the code that may dispose
/// it has started. Setting twice is a programming error (std::logic_error).
class SingleAssignmentDisposable {
 public:
  SingleAssignmentDisposable() = default;
  SingleAssignmentDisposable(const SingleAssignmentDisposable&) = delete;
  SingleAssignmentDisposable& operator=(const SingleAssignmentDisposable&) = delete;
  ~SingleAssignmentDisposable() { Dispose(); }

  void Set(Disposable disposable);
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  bool IsSet() const { return set_; }

 private:
  Disposable current_;
  bool set_ = false;
  bool disposed_ = false;
};

}  // namespace engine::rx
