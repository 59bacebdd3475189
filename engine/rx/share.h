#pragma once
/// Share(): Publish() then RefCount(): one subscription to the source serves
/// every subscriber; made at the first subscriber, dropped with the last.
///
///   source:      --1--2--3--4--
///   A subscribes ^ (source subscribed)   --1--2--3--4--
///   B subscribes       ^                 -----2--3--4--

#include "engine/rx/publish.h"
#include "engine/rx/ref_count.h"

namespace engine::rx {

struct ShareOp : detail::OperatorTag {
  template <class T>
  Observable<T> operator()(const Observable<T>& source) const {
    return RefCountOp{}(PublishOp{}(source));
  }
};

inline ShareOp Share() { return {}; }

}  // namespace engine::rx
