/*
 * Keeps one shared connection: the core holds it weakly, so the returned handles keep it alive.
 */
#include "engine/rx/connectable_observable.h"

namespace engine::rx::detail {

struct ConnectableCore::Connection final : IDisposable {
  std::weak_ptr<ConnectableCore> state;
  Disposable upstream;
  bool disposed = false;
  void Dispose() override {
    if (disposed) return;
    disposed = true;
    if (auto s = state.lock())
      if (s->connection_.lock().get() == this) s->connection_.reset();
    Disposable up = std::move(upstream);
    up.Dispose();
  }
};

Disposable ConnectableCore::Connect() {
  if (auto current = connection_.lock()) return Disposable(current);
  auto connection = std::make_shared<Connection>();
  connection->state = weak_from_this();
  connection_ = connection;
  // Values the source emits while being subscribed already reach the subject.
  Disposable upstream = SubscribeSource();
  // A handler run inside SubscribeSource can call Connect, get this same connection and dispose
  // it. Its upstream was still empty then, so the new subscription has to be ended here.
  if (connection->disposed) {
    upstream.Dispose();
  } else {
    connection->upstream = std::move(upstream);
  }
  return Disposable(std::move(connection));
}

}  // namespace engine::rx::detail
