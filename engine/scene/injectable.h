#pragma once
/// How AddComponent learns to inject a component: a type that declares
/// `using Inject = di::Deps<...>` (and a matching `Construct(...)`), or a
/// `Dependencies` struct and `Construct(Dependencies)`, gets an injector that
/// the scene's container calls when the object is built.

#include <type_traits>
#include <utility>

#include "engine/di/inject_into.h"
#include "engine/scene/component.h"

namespace engine::scene::detail {

template <class T>
ComponentInjector InjectorOf() {
  if constexpr (requires { typename T::Inject; } ||
                requires(T& component, typename T::Dependencies dependencies) {
                  component.Construct(std::move(dependencies));
                }) {
    return [](di::Container& container, Component& component) {
      di::InjectInto(container, static_cast<T&>(component));
    };
  } else {
    return nullptr;
  }
}

}  // namespace engine::scene::detail
