#pragma once
/// Observer<T>: what receives a stream's notifications, and observers made from lambdas.

#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine::rx {

/// Receives OnNext* then at most one of OnError / OnCompleted. Nothing arrives
/// after the terminal notification or after the subscription was disposed.
/// The half of an observer that does not depend on its value type: dispatch
/// lists keep observers through it, so their bookkeeping is compiled once and
/// not once per value type.
class ObserverBase {
 public:
  virtual ~ObserverBase() = default;
  virtual void OnError(std::exception_ptr error) = 0;
  virtual void OnCompleted() = 0;
};

template <class T>
class Observer : public ObserverBase {
 public:
  virtual void OnNext(const T& value) = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<Observer<T>>;

namespace detail {

/// The error handler of a subscription made without one: the error is thrown
/// again, so it reaches the code that emitted it (and at last the frame loop).
struct Rethrow {
  [[noreturn]] void operator()(std::exception_ptr error) const {
    if (error) std::rethrow_exception(error);
    throw std::logic_error("rx: OnError without an exception");
  }
};

struct IgnoreCompleted {
  void operator()() const {}
};

/// The callables of an observer made by Subscribe, kept without their types.
/// A callable that fits lives in the buffer, else on the heap with its pointer
/// in the buffer, so a subscription still allocates its observer once. The
/// error and completion handlers are called through plain function pointers
/// (none: the error is thrown again, completion does nothing), and one function
/// per Subscribe destroys the callables, only when their captures need it.
/// The value handler is called by the observer directly: an indirect call there
/// cost about 5 % of a subject's dispatch.
class Handlers {
 public:
  static constexpr size_t kInlineBytes = 6 * sizeof(void*);

  using ErrorCall = void (*)(Handlers& self, std::exception_ptr& error);
  using CompletedCall = void (*)(Handlers& self);

  Handlers() = default;
  Handlers(const Handlers&) = delete;
  Handlers& operator=(const Handlers&) = delete;
  ~Handlers();

  void Error(std::exception_ptr error);
  void Completed();

  /// Where a callable of type F is kept: `offset` in the buffer, in place
  /// (`inside`) or as a pointer to it.
  struct Place {
    size_t offset;
    bool inside;
    size_t end;
  };
  /// Places F after `used` bytes, keeping `reserve` bytes for the pointers of
  /// the handlers placed after it.
  template <class F>
  static constexpr Place PlaceAfter(size_t used, size_t reserve) {
    constexpr size_t kPointer = sizeof(void*);
    const size_t at = (used + alignof(F) - 1) / alignof(F) * alignof(F);
    const size_t endInside = (at + sizeof(F) + kPointer - 1) / kPointer * kPointer;
    if (alignof(F) <= kPointer && endInside + reserve <= kInlineBytes) return {at, true, at + sizeof(F)};
    const size_t pointerAt = (used + kPointer - 1) / kPointer * kPointer;
    return {pointerAt, false, pointerAt + kPointer};
  }

  /// The layout of one Subscribe's handlers; the defaults take no room.
  template <class Fn, class Fe, class Fc>
  struct Layout {
    static constexpr bool kHasError = !std::is_same_v<Fe, Rethrow>;
    static constexpr bool kHasCompleted = !std::is_same_v<Fc, IgnoreCompleted>;
    static constexpr Place kNext = PlaceAfter<Fn>(0, (size_t{kHasError} + kHasCompleted) * sizeof(void*));
    static constexpr Place kError = PlaceAfter<Fe>(kNext.end, size_t{kHasCompleted} * sizeof(void*));
    static constexpr Place kCompleted = PlaceAfter<Fc>(kHasError ? kError.end : kNext.end, 0);
  };

  template <class F, Place P>
  F& Get() {
    unsigned char* at = buffer_ + P.offset;
    if constexpr (P.inside) {
      return *std::launder(reinterpret_cast<F*>(at));
    } else {
      return **std::launder(reinterpret_cast<F**>(at));
    }
  }

  template <class F, Place P, class A>
  void Make(A&& fn) {
    void* at = buffer_ + P.offset;
    if constexpr (P.inside) {
      ::new (at) F(std::forward<A>(fn));
    } else {
      ::new (at) F*(new F(std::forward<A>(fn)));
    }
  }

  template <class F, Place P>
  void Drop() {
    if constexpr (P.inside) {
      Get<F, P>().~F();
    } else {
      delete std::addressof(Get<F, P>());
    }
  }

  template <class T, class F, Place P>
  void CallNext(const T& value) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
      Get<F, P>()(value);
    } else {
      Get<F, P>()();
    }
  }
  template <class F, Place P>
  static void CallError(Handlers& self, std::exception_ptr& error) {
    self.Get<F, P>()(std::move(error));
  }
  template <class F, Place P>
  static void CallCompleted(Handlers& self) {
    self.Get<F, P>()();
  }

  /// Destroys the callables made so far, the last first.
  template <class Fn, class Fe, class Fc>
  static void DropAll(Handlers& self) {
    using L = Layout<Fn, Fe, Fc>;
    if constexpr (L::kHasCompleted) {
      if (self.completed_ != nullptr) self.Drop<Fc, L::kCompleted>();
    }
    if constexpr (L::kHasError) {
      if (self.error_ != nullptr) self.Drop<Fe, L::kError>();
    }
    self.Drop<Fn, L::kNext>();
  }

  /// Builds the handlers of one Subscribe.
  template <class Fn, class Fe, class Fc, class N, class E, class C>
  void Set(N&& onNext, E&& onError, C&& onCompleted) {
    using L = Layout<Fn, Fe, Fc>;
    constexpr auto kKeeps = [](bool has, const Place& place, bool trivial) { return has && !(place.inside && trivial); };
    constexpr bool kDrops = kKeeps(true, L::kNext, std::is_trivially_destructible_v<Fn>) ||
                            kKeeps(L::kHasError, L::kError, std::is_trivially_destructible_v<Fe>) ||
                            kKeeps(L::kHasCompleted, L::kCompleted, std::is_trivially_destructible_v<Fc>);
    Make<Fn, L::kNext>(std::forward<N>(onNext));
    if constexpr (kDrops) drop_ = &DropAll<Fn, Fe, Fc>;
    if constexpr (L::kHasError) {
      Make<Fe, L::kError>(std::forward<E>(onError));
      error_ = &CallError<Fe, L::kError>;
    }
    if constexpr (L::kHasCompleted) {
      Make<Fc, L::kCompleted>(std::forward<C>(onCompleted));
      completed_ = &CallCompleted<Fc, L::kCompleted>;
    }
  }

 private:
  // What a value touches comes first, beside the observer's vtable pointer.
  alignas(void*) unsigned char buffer_[kInlineBytes];
  ErrorCall error_ = nullptr;          // none: thrown again
  CompletedCall completed_ = nullptr;  // none: ignored
  void (*drop_)(Handlers& self) = nullptr;  // none: nothing to destroy
};

/// The observer of a Subscribe with callables: what does not depend on the
/// value handler is made once per value type.
template <class T>
class FunctionObserverBase : public Observer<T> {
 public:
  void OnError(std::exception_ptr error) final { handlers_.Error(std::move(error)); }
  void OnCompleted() final { handlers_.Completed(); }
  Handlers& Functions() { return handlers_; }

 protected:
  Handlers handlers_;
};

template <class T, class F, Handlers::Place P>
class FunctionObserver final : public FunctionObserverBase<T> {
 public:
  void OnNext(const T& value) override { this->handlers_.template CallNext<T, F, P>(value); }
};

/// The one allocation of every FunctionObserver: the observer is built inside
/// it and handed out through an aliasing pointer, so the shared-pointer control
/// block is compiled once (observer.cpp), not once per Subscribe.
class FunctionObserverBlock {
 public:
  /// What every FunctionObserver is: an observer's vtable pointer and Handlers.
  struct Shape : ObserverBase {
    Handlers handlers;
  };

  FunctionObserverBlock() = default;
  FunctionObserverBlock(const FunctionObserverBlock&) = delete;
  FunctionObserverBlock& operator=(const FunctionObserverBlock&) = delete;
  ~FunctionObserverBlock();

  static std::shared_ptr<FunctionObserverBlock> Make();

  template <class O>
  O* Emplace() {
    static_assert(sizeof(O) == sizeof(Shape) && alignof(O) == alignof(Shape));
    auto* observer = ::new (static_cast<void*>(room_)) O();
    observer_ = observer;
    return observer;
  }

 private:
  alignas(Shape) unsigned char room_[sizeof(Shape)];
  ObserverBase* observer_ = nullptr;
};

}  // namespace detail

/// A handler for values: takes the value, or nothing (for Unit-like streams).
template <class N, class T>
concept NextHandler = std::is_invocable_v<N&, const T&> || std::is_invocable_v<N&>;

/// An observer from lambdas; without an error handler errors are thrown again.
template <class T, class N, class E = detail::Rethrow, class C = detail::IgnoreCompleted>
  requires NextHandler<std::decay_t<N>, T>
ObserverPtr<T> MakeObserver(N&& onNext, E&& onError = {}, C&& onCompleted = {}) {
  using Fn = std::decay_t<N>;
  using Fe = std::decay_t<E>;
  using Fc = std::decay_t<C>;
  using Observer = detail::FunctionObserver<T, Fn, detail::Handlers::Layout<Fn, Fe, Fc>::kNext>;
  auto block = detail::FunctionObserverBlock::Make();
  auto* observer = block->Emplace<Observer>();
  observer->Functions().template Set<Fn, Fe, Fc>(std::forward<N>(onNext), std::forward<E>(onError),
                                                 std::forward<C>(onCompleted));
  return ObserverPtr<T>(std::move(block), observer);
}

}  // namespace engine::rx
