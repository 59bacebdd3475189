#pragma once
/// Test kit of the stream bases: a source that counts its subscriptions and
/// hands each new subscriber some values at once, and one small concrete
/// stream per base class over it.

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/rx/create.h"
#include "engine/rx/subject.h"
#include "foundations/streams/basic_stream.h"
#include "foundations/streams/hot_streams.h"
#include "foundations/streams/subject_stream.h"

namespace Common::testkit {

/// Each subscription first receives `atOnce`, then the values pushed to `live`.
struct CountingSource {
  engine::rx::Subject<int> live;
  std::vector<int> atOnce;
  int subscriptions = 0;
  int unsubscriptions = 0;

  engine::rx::Observable<int> Observable() {
    return engine::rx::Create<int>([this](const engine::rx::ObserverPtr<int>& observer) {
      ++subscriptions;
      for (int value : atOnce) observer->OnNext(value);
      auto inner = std::make_shared<engine::rx::Disposable>(live.SubscribeObserver(observer));
      return engine::rx::Disposable::Create([this, inner] {
        ++unsubscriptions;
        inner->Dispose();
      });
    });
  }
};

/// Describes `source`; counts its descriptions and can be told to fail the next one.
template <class Base>
class CountingStream final : public Base {
 public:
  explicit CountingStream(CountingSource& source) : source_(&source) {}
  int describes = 0;
  bool failNextDescribe = false;

 protected:
  engine::rx::Observable<int> Describe() override {
    ++describes;
    if (failNextDescribe) {
      failNextDescribe = false;
      throw std::runtime_error("describe failed");
    }
    return source_->Observable();
  }

 private:
  CountingSource* source_;
};

using HotStream = CountingStream<AbstractHotStream<int>>;
using ReplayLastStream = CountingStream<AbstractReplayLastStream<int>>;
using BasicStream = CountingStream<AbstractBasicStream<int>>;

class PushedStream final : public SubjectStream<int> {};

}  // namespace Common::testkit
