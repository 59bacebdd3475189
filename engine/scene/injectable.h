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
concept HasDependenciesStruct = requires { typename T::Dependencies; };

// Two steps, so that a type without the struct never reaches the second: clang 14
// takes a missing type in a requires-expression's parameters for a hard error.
template <class T>
concept ConstructsFromDependencies =
    HasDependenciesStruct<T> && requires(T& component) { component.Construct(std::declval<typename T::Dependencies>()); };

template <class T>
ComponentInjector InjectorOf() {
  if constexpr (requires { typename T::Inject; } || ConstructsFromDependencies<T>) {
    return [](di::Container& container, Component& component) {
      di::InjectInto(container, static_cast<T&>(component));
    };
  } else {
    return nullptr;
  }
}

}  // namespace engine::scene::detail
