#pragma once
/// The binding functions of every installer (BindingExtensions). Each makes
/// one binding that is single (one instance serves all its contracts) and
/// non-lazy (created when the container starts, asked for or not).
///
/// | function                          | contracts                                   |
/// |-----------------------------------|---------------------------------------------|
/// | BindController<T>(c)              | T itself and its interfaces (T::Interfaces)  |
/// | BindStream<T>(c)                  | its interfaces only, not the class           |
/// | BindExposer<T>(c, component)      | T, served by the given object                |
/// | Bind<C, T>(c)                     | C                                           |
/// | Bind<C1, C2[, C3[, C4]], T>(c)    | the contracts, in that order (the list form) |
/// | Bind<T>(c, Contracts<Cs...>{})    | the listed contracts                         |
///
/// The interfaces of a class are its `Interfaces` list (engine/di/inject.h);
/// the initialise and dispose contracts are added by themselves for a class
/// that derives from them, so BindController and BindStream make the container
/// call Initialize and Dispose of every controller and hot or replaying
/// stream. The forms of Bind bind exactly the contracts they name.

#include <memory>

#include "engine/di/container.h"

namespace Common {

/// A list of contract types, for the list form of Bind.
template <class... Cs>
struct Contracts {};

class BindingExtensions {
 public:
  BindingExtensions() = delete;

  template <class TController>
  static void BindController(engine::di::Container& container) {
    container.BindInterfacesAndSelfTo<TController>().AsSingle().NonLazy();
  }

  template <class TStream>
  static void BindStream(engine::di::Container& container) {
    container.BindInterfacesTo<TStream>().AsSingle().NonLazy();
  }

  template <class TExposer>
  static void BindExposer(engine::di::Container& container, std::shared_ptr<TExposer> component) {
    container.Bind<TExposer>().FromInstance(std::move(component)).AsSingle().NonLazy();
  }

  template <class TContract, class TConcrete>
  static void Bind(engine::di::Container& container) {
    container.Bind<TContract>().template To<TConcrete>().AsSingle().NonLazy();
  }
  template <class TContract1, class TContract2, class TConcrete>
  static void Bind(engine::di::Container& container) {
    Bind<TConcrete>(container, Contracts<TContract1, TContract2>{});
  }
  template <class TContract1, class TContract2, class TContract3, class TConcrete>
  static void Bind(engine::di::Container& container) {
    Bind<TConcrete>(container, Contracts<TContract1, TContract2, TContract3>{});
  }
  template <class TContract1, class TContract2, class TContract3, class TContract4, class TConcrete>
  static void Bind(engine::di::Container& container) {
    Bind<TConcrete>(container, Contracts<TContract1, TContract2, TContract3, TContract4>{});
  }
  template <class TConcrete, class... Cs>
  static void Bind(engine::di::Container& container, Contracts<Cs...>) {
    container.Bind<Cs...>().template To<TConcrete>().AsSingle().NonLazy();
  }
};

}  // namespace Common
