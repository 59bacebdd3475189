#include "foundations/streams/hot_streams.h"

namespace Common::detail {

namespace {

/// One disposable shared by two owners (the caller and the stream's composite):
/// in C++ a subscription handle ends its subscription when dropped, so the
/// first subscriber's handle and the composite's entry both end the same one.
class SharedSubscription final : public engine::rx::IDisposable {
 public:
  explicit SharedSubscription(engine::rx::Disposable inner) : inner_(std::move(inner)) {}
  void Dispose() override { inner_.Dispose(); }

 private:
  engine::rx::Disposable inner_;
};

}  // namespace

void ConnectedStreamCore::Dispose() { disposable.Dispose(); }

engine::rx::Disposable ConnectedStreamCore::KeepFirst(engine::rx::Disposable first,
                                                      engine::rx::Disposable connection) {
  auto shared = std::make_shared<SharedSubscription>(std::move(first));
  disposable.Add(std::move(connection));
  disposable.Add(engine::rx::Disposable(shared));
  return engine::rx::Disposable(std::move(shared));
}

void ConnectedStreamCore::KeepInitial(engine::rx::Disposable subscription) { disposable.Add(std::move(subscription)); }

void ConnectedStreamCore::Rethrow(std::exception_ptr error) { std::rethrow_exception(std::move(error)); }

}  // namespace Common::detail
