#pragma once
/// Injecting into an object made elsewhere (a scene component) with no more than the
/// dependency list machinery: scene headers include this, so the many files that use
/// the scene do not parse the container's binding interface.

#include <typeinfo>

#include "engine/di/detail/construct.h"
#include "engine/di/fwd.h"

namespace engine::di {

namespace detail {
/// Throws ContainerError when the container has been disposed.
void CheckUsable(const Container& container);
}  // namespace detail

/// Calls the object's Construct with its dependencies (Container::InjectInto).
template <class T>
void InjectInto(Container& container, T& object) {
  detail::CheckUsable(container);
  detail::FrameGuard frame(typeid(T), nullptr);
  detail::Resolver resolver(container, &typeid(T));
  detail::InjectExisting(resolver, object);
}

}  // namespace engine::di
