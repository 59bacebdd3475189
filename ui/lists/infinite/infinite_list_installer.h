#pragma once
/// InfiniteListV3Installer: installs one recycling list, in a sub-container of
/// its own, for the configuration component bound in the installing container
/// under `infiniteListExposerId`. The sub-container's controller starts and
/// ends with the installing container (Initialize and Dispose).

#include <memory>
#include <string>
#include <utility>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "ui/lists/infinite/infinite_list_controller.h"

namespace Plugins::RxInfiniteListV3 {

template <class TVisual>
class InfiniteListV3Installer final : public engine::di::Installer {
 public:
  explicit InfiniteListV3Installer(std::string infiniteListExposerId) : id_(std::move(infiniteListExposerId)) {}

  void InstallBindings(engine::di::Container& container) override {
    std::shared_ptr<engine::di::Container> subContainer = container.CreateSubContainer();
    InstallInfiniteRxList(*subContainer);
  }

  void InstallInfiniteRxList(engine::di::Container& subContainer) {
    using Configuration = IInfiniteListConfiguration<TVisual>;
    subContainer.Bind<VisualElementPool<TVisual>>()
        .FromMethod([](const engine::di::InjectContext& context) {
          std::shared_ptr<Configuration> conf = context.template Resolve<Configuration>();
          return std::make_shared<VisualElementPool<TVisual>>([conf]() -> std::shared_ptr<TVisual> {
            // Through the scene's container when it has one, so the view is injected.
            engine::scene::GameObject& made = engine::scene::Instantiate(conf->PrefabToSpawn(), conf->ContainerTransform());
            TVisual* view = made.GetComponent<TVisual>();
            return view ? view->template Shared<TVisual>() : nullptr;
          });
        })
        .AsSingle();
    subContainer.Bind<Configuration>().FromResolve(engine::di::BindingId(id_)).AsSingle();
    subContainer.BindInterfacesAndSelfTo<InfiniteListV3Controller<TVisual>>().AsSingle();
  }

 private:
  std::string id_;
};

}  // namespace Plugins::RxInfiniteListV3
