#pragma once
/// What the configurations of lists shown in popups share: their drag
/// settings, their over-drag marks, and reading the popup queue's state a
/// frame late (it settles within its frame).

#include <functional>
#include <memory>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/scene/rect_transform.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"
#include "ui/lists/infinite/infinite_list_contracts.h"

namespace Plugins::RxInfiniteListV3 {

/// Dragged by hand from the first item, slowing down once let go.
template <class TVisual>
void StartDraggedByHand(MonoInfiniteListConfiguration<TVisual>& list) {
  list.ManualDragEnabled.SetValue(true);
  list.StartElementIndex.SetValue(0);
  list.ListLinearDrag.SetValue(1);
  list.ListGeometricDrag.SetValue(0.999f);
}

/// The mark at the pulled end grows with the pull, from 0 at rest towards 1 for a long one.
void ScaleOverDragMarks(engine::scene::RectTransform* top, engine::scene::RectTransform* bottom, float overDrag);

/// Each value of `source` handed to `follow` one frame later, until `token` is cancelled.
template <class T>
engine::rx::Disposable FollowNextFrame(const engine::rx::Observable<T>& source, engine::tasks::CancellationToken token,
                                       std::function<void(const T&)> follow) {
  auto shared = std::make_shared<std::function<void(const T&)>>(std::move(follow));
  return source.Subscribe([shared, token](const T& value) {
    auto later = [](std::shared_ptr<std::function<void(const T&)>> call, T seen,
                    engine::tasks::CancellationToken life) -> engine::tasks::Task<> {
      try {
        co_await engine::tasks::NextFrame(life);
      } catch (const engine::tasks::OperationCanceledException&) {
        co_return;
      }
      (*call)(seen);
    };
    later(shared, value, token).Forget();
  });
}

}  // namespace Plugins::RxInfiniteListV3
