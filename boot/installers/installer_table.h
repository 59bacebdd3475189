#pragma once
/// The form of every game's main-scene composition root: a table of rows in
/// one fixed order, each naming what it installs and whose feature it is, and
/// how it is served. A row whose feature is not built yet binds its stand-in
/// (or, for a feature nothing built reads, nothing); replacing it is one row.
///
///     class MainSceneInstaller final : public Boot::InstallerTable<MainSceneInstaller, 60> {
///      public:
///       static const Table kSteps;                        // the game's table
///       void BindOwnValues(engine::di::Container&) const; // optional: bound before the rows
///     };
///
///     const MainSceneInstaller::Table MainSceneInstaller::kSteps{{
///       {1, "GdprInstaller", "GDPR consent", R, Gdpr},        // R real, S stand-in, N not built
///       {2, "PrivacyPolicyInstaller", "privacy", N, NotBuilt},
///       ...
///     }};
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/di/container.h"
#include "engine/di/installer.h"

namespace Boot {

/// How a row is served.
enum class RowKind { Real, StandIn, NotBuilt };

template <class TRoot>
struct Row {
  int number;
  std::string_view step;     ///< what the row installs
  std::string_view feature;  ///< whose feature it is
  RowKind kind;
  void (*install)(engine::di::Container&, const TRoot&);
};

template <class TRoot, size_t Count>
class InstallerTable : public engine::di::Installer {
 public:
  using Step = Row<TRoot>;
  using Table = std::array<Step, Count>;
  static constexpr size_t kRowCount = Count;

  /// The rows in their order.
  static const Table& Steps() { return TRoot::kSteps; }

  void InstallBindings(engine::di::Container& container) override { InstallBindings(container, {}); }
  /// The same, telling `ran` of each row as it is installed.
  void InstallBindings(engine::di::Container& container, const std::function<void(const Step&)>& ran) const {
    const TRoot& root = static_cast<const TRoot&>(*this);
    if constexpr (requires(const TRoot& r, engine::di::Container& c) { r.BindOwnValues(c); }) {
      root.BindOwnValues(container);
    }
    for (const Step& step : TRoot::Steps()) {
      step.install(container, root);
      if (ran) ran(step);
    }
  }

  /// A feature not built yet that nothing of the built ones injects: its row binds nothing.
  static void NotBuilt(engine::di::Container&, const TRoot&) {}

 protected:
  // The kinds as the table writes them.
  static constexpr RowKind R = RowKind::Real;
  static constexpr RowKind S = RowKind::StandIn;
  static constexpr RowKind N = RowKind::NotBuilt;
};

/// Binds `TProperty` as the one object a `TController` holds (`held`), so
/// every feature that injects it gets that one: a sub-container resolves it
/// from the controller (it lives as long as the controller) and the container
/// forwards to it. The controller is bound on its own, where its row wants it.
template <class TProperty, class TController>
void BindHeldBy(engine::di::Container& container, const TProperty& (TController::*held)() const) {
  auto sub = container.CreateSubContainer();
  sub->Bind<TProperty>()
      .FromMethod([held](const engine::di::InjectContext& context) {
        auto controller = context.GetContainer().template Resolve<TController>();
        return std::shared_ptr<TProperty>(controller, &const_cast<TProperty&>(((*controller).*held)()));
      })
      .AsSingle();
  container.Bind<TProperty>().FromSubContainerResolve(sub).AsSingle().Lazy();
}

}  // namespace Boot
