// Start and teardown of a container and of the sub-containers whose lifecycle runs with it.

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/detail/container_impl.h"

namespace engine::di {
namespace {

using detail::BindingRecord;

// Visits the sub-containers of a tree made while installing, in the order they were made.
template <class F>
void ForEachSub(Container& container, F&& visit) {
  for (BindingRecord* record : ContainerAccess::ImplOf(container).subs) {
    visit(*record->sub);
  }
}

void SetStateTree(Container& container, ContainerState state) {
  ContainerAccess::SetState(container, state);
  ForEachSub(container, [&](Container& sub) { SetStateTree(sub, state); });
}

void FinaliseTree(Container& container) {
  std::vector<std::string> errors;
  ContainerAccess::Finalise(container, errors);
  ContainerAccess::ThrowIfAny(errors);
  ForEachSub(container, [](Container& sub) { FinaliseTree(sub); });
}

void InjectQueued(Container& container) {
  ContainerAccess::Impl& impl = ContainerAccess::ImplOf(container);
  std::vector<std::function<void()>> queued = std::move(impl.queued);
  impl.queued.clear();
  for (auto& inject : queued) {
    inject();
  }
  ForEachSub(container, [](Container& sub) { InjectQueued(sub); });
}

// A sub-container's non-lazy objects come where it was made, before the statement that made it.
void CreateNonLazy(Container& container) {
  ContainerAccess::Impl& impl = ContainerAccess::ImplOf(container);
  std::size_t nextSub = 0;
  for (BindingRecord* record : impl.nonLazy) {
    for (; nextSub < impl.subs.size() && impl.subs[nextSub]->order <= record->order; ++nextSub) {
      CreateNonLazy(*impl.subs[nextSub]->sub);
    }
    if (record->liveContracts > 0) {
      std::shared_ptr<void> made;
      ContainerAccess::ProvideRecord(*record, nullptr, made);
    }
  }
  for (; nextSub < impl.subs.size(); ++nextSub) {
    CreateNonLazy(*impl.subs[nextSub]->sub);
  }
}

int ExecutionOrder(Container& container, const std::type_info& type) {
  for (Container* at = &container; at; at = ContainerAccess::Parent(*at)) {
    const auto& orders = ContainerAccess::ImplOf(*at).executionOrder;
    if (orders.empty()) {
      continue;
    }
    if (auto found = orders.find(std::type_index(type)); found != orders.end()) {
      return found->second;
    }
  }
  return 0;
}

// Objects of a lower execution order first; binding order among equals.
template <class I>
void SortByExecutionOrder(Container& container, std::vector<std::shared_ptr<I>>& objects) {
  std::vector<std::pair<int, std::shared_ptr<I>>> keyed;
  keyed.reserve(objects.size());
  for (auto& object : objects) {
    const I& dynamic = *object;
    keyed.emplace_back(ExecutionOrder(container, typeid(dynamic)), std::move(object));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  objects.clear();
  for (auto& [order, object] : keyed) {
    objects.push_back(std::move(object));
  }
}

void ReleaseTree(Container& container) {
  ContainerAccess::Impl& impl = ContainerAccess::ImplOf(container);
  for (auto it = impl.subs.rbegin(); it != impl.subs.rend(); ++it) {
    ReleaseTree(*(*it)->sub);
  }
  // Last made first, so an object goes before the objects it was built from.
  for (auto it = impl.created.rbegin(); it != impl.created.rend(); ++it) {
    (*it)->instance.reset();
  }
  impl.created.clear();
  // The objects handed in go as well: one of them may own this container (a
  // scene's context binds itself into its own), and a disposed container
  // resolves nothing any more.
  // Those taken in were released with the objects made above.
  for (std::size_t i = impl.records.size(); i-- > impl.finalised;) {
    impl.records[i].instance.reset();
  }
  for (auto it = impl.instancesLeftOut.rbegin(); it != impl.instancesLeftOut.rend(); ++it) {
    (*it)->instance.reset();
  }
  impl.instancesLeftOut.clear();
  for (detail::Decoration& decoration : impl.decorations) {
    decoration.cached.reset();
  }
  impl.queued.clear();
  impl.validatableInstallers.clear();
}

}  // namespace

void ContainerAccess::GatherInto(Container& container, const detail::TypeKey& key,
                                 const std::function<void(std::shared_ptr<void>)>& add) {
  ContainerAccess::Impl& impl = ImplOf(container);
  const auto* list = impl.Find(detail::KeyView{&key, {}});
  const std::size_t count = list ? list->size() : 0;
  std::size_t nextSub = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const detail::Entry entry = (*list)[i];
    // A sub-container's objects come where it was made, before those of the statement that made it.
    for (; nextSub < impl.subs.size() && impl.subs[nextSub]->order <= entry.record->order; ++nextSub) {
      GatherInto(*impl.subs[nextSub]->sub, key, add);
    }
    if (ConditionHolds(*entry.record, nullptr)) {
      add(Provide(entry, nullptr));
    }
  }
  for (; nextSub < impl.subs.size(); ++nextSub) {
    GatherInto(*impl.subs[nextSub]->sub, key, add);
  }
}

void Container::Start() {
  if (forwarded_) {
    throw ContainerError("A sub-container starts with its parent");
  }
  CheckUsable();
  if (state_ != ContainerState::Installing) {
    throw ContainerError("The container has already started");
  }
  FinaliseTree(*this);
  SetStateTree(*this, ContainerState::Starting);
  InjectQueued(*this);
  CreateNonLazy(*this);
  std::vector<std::shared_ptr<IInitializable>> initialisables = ContainerAccess::Gather<IInitializable>(*this);
  std::vector<std::shared_ptr<IDisposable>> disposables = ContainerAccess::Gather<IDisposable>(*this);
  SortByExecutionOrder(*this, initialisables);
  SortByExecutionOrder(*this, disposables);
  impl_->disposables = std::move(disposables);
  SetStateTree(*this, ContainerState::Started);
  for (auto& initialisable : initialisables) {
    initialisable->Initialize();
  }
}

void Container::Dispose() {
  if (forwarded_) {
    throw ContainerError("A sub-container is disposed by its parent");
  }
  if (state_ == ContainerState::Disposed) {
    return;
  }
  std::vector<std::shared_ptr<IDisposable>> disposables = std::move(impl_->disposables);
  impl_->disposables.clear();
  // Teardown must reach every object: one failing Dispose is logged and the rest still run.
  for (auto it = disposables.rbegin(); it != disposables.rend(); ++it) {
    try {
      (*it)->Dispose();
    } catch (...) {
      core::Log::Exception(std::current_exception(), "di");
    }
  }
  disposables.clear();
  SetStateTree(*this, ContainerState::Disposed);
  ReleaseTree(*this);
}

}  // namespace engine::di
