#pragma once
/// The shared stream bases: AbstractHotStream<T> (late subscribers see only
/// later values) and AbstractReplayLastStream<T> (late subscribers get the last
/// value at once, then the later ones). A subclass supplies Describe() and
/// nothing else of the stream's behaviour.
///
/// Lifecycle (main thread only, no lock):
/// - not described: until the first subscription or Initialize(), whichever
///   comes first. Describe() then runs once; its observable is published
///   (plain subject) or replayed (buffer of one), the first observer attached,
///   and only then connected, so values the source emits on being subscribed
///   reach that first observer. An exception from Describe() reaches the caller
///   and nothing is kept: the next subscription describes again.
/// - running: every later observer attaches to the shared subject.
///   Initialize() (the container, at start) adds one subscriber that ignores
///   values and raises an error as an exception, so the source runs from
///   container start even while no feature listens.
/// - disposed: Dispose() ends the connection, the first subscriber's
///   subscription and Initialize's. Nobody receives anything more, not even a
///   completion; a later subscriber attaches to the silent subject (the replay
///   base still hands it the buffered value).
/// A stream bound without the initialise contract (or made outside the
/// container) is described and connected at its first subscription only.
///
///   source:         --1--2--3--4--
///   first subscriber ^ (connect)     --1--2--3--4--
///   hot, late            ^           -----2--3--4--
///   replay, late         ^           -----12-3--4--   (1 at once)

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "engine/di/lifecycle.h"
#include "engine/rx/connectable_observable.h"
#include "engine/rx/disposable.h"
#include "engine/rx/publish.h"
#include "engine/rx/replay.h"
#include "foundations/streams/observable_contract.h"

namespace Common {

namespace detail {

/// What every connected stream does whatever it carries (compiled once).
class ConnectedStreamCore : public engine::di::IInitializable, public engine::di::IDisposable {
 public:
  void Dispose() final;

 protected:
  ConnectedStreamCore() = default;
  /// Keeps the connection and the first subscriber's subscription; returns that subscriber's handle.
  engine::rx::Disposable KeepFirst(engine::rx::Disposable first, engine::rx::Disposable connection);
  void KeepInitial(engine::rx::Disposable subscription);
  [[noreturn]] static void Rethrow(std::exception_ptr error);

 private:
  engine::rx::CompositeDisposable disposable;
};

/// What both bases share; `kReplayLast` picks Replay(1) over Publish().
template <class T, bool kReplayLast>
class ConnectedStream : public virtual IObservable<T>, public ConnectedStreamCore {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<T> observer) final {
    if (stream) return stream->SubscribeObserver(std::move(observer));
    auto described = Describe();
    if constexpr (kReplayLast) {
      stream.emplace(described | engine::rx::Replay(1));
    } else {
      stream.emplace(described | engine::rx::Publish());
    }
    // The first observer is attached before the connection, so what the source
    // emits on being subscribed reaches it.
    engine::rx::Disposable first = stream->SubscribeObserver(std::move(observer));
    engine::rx::Disposable connection = stream->Connect();
    return KeepFirst(std::move(first), std::move(connection));
  }

  void Initialize() final { KeepInitial(this->Subscribe([](const T&) {}, &ConnectedStreamCore::Rethrow)); }

 protected:
  ConnectedStream() = default;
  /// The stream's source, built from what was injected; called once.
  virtual engine::rx::Observable<T> Describe() = 0;

 private:
  std::optional<engine::rx::ConnectableObservable<T>> stream;
};

}  // namespace detail

/// Hot: one shared subscription to the described source, connected at the
/// first subscription or at container start; late subscribers miss earlier values.
template <class T>
class AbstractHotStream : public detail::ConnectedStream<T, false> {
 protected:
  AbstractHotStream() = default;
};

/// As the hot base, replaying the last value to each new subscriber.
template <class T>
class AbstractReplayLastStream : public detail::ConnectedStream<T, true> {
 protected:
  AbstractReplayLastStream() = default;
};

}  // namespace Common
