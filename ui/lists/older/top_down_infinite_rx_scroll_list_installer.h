#pragma once
/// TopDownInfiniteRxScrollListInstaller: binds the whole older endless list,
/// each piece a single instance made at once, streams by their interfaces,
/// the controllers by their interfaces and their own type. The list's user
/// binds the element pool (a MemoryPool<T2, T1>), IRefreshFromIndexStream<T1>,
/// IMinElementSizeStream, IInfiniteListEnabledStream, and the container,
/// mask, camera and four detector rectangles under their ids.

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "ui/lists/older/older_list_scrolling.h"
#include "ui/lists/older/top_down_pop_controller.h"

namespace Common::Component::InfiniteRxScrollList::Scripts {

template <class T1, class T2>
class TopDownInfiniteRxScrollListInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& c) override {
    c.BindInterfacesTo<ContainerPositionWithInertiaStream<T2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<ContainerPositionStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<DoNotAllowHorizontalScrollContainerPositionStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<ClampContainerPositionMovementWithMinElementSizeStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<LimitContainerBetweenFirstAndLastItemVerticallyWithElasticityTopDownStream<T2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<ScrollToElementPositionStream<T1>>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ContainerPositionController<T1>>().AsSingle().NonLazy();
    c.BindInterfacesTo<WantToDepopBottomStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<WantToDepopTopStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<WantToPopBottomStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<WantToPopTopStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<PoppedLastStream<T2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<PoppedFirstStream<T2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<DepoppedFirstStream<T2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<DepoppedLastStream<T2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<WantToRefreshGraphicalItemStream<T2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<IndexTranslationStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<ResetListStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<FirstElementIsAtLimitTopDownStream<T2>>().AsSingle().NonLazy();
    c.BindInterfacesTo<ContainerPositionCorrectionStream>().AsSingle().NonLazy();
    c.BindInterfacesTo<ElementsPopulatedAndRefilledStream>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<TopDownPopController<T1, T2>>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<InfiniteListEnabledController>().AsSingle().NonLazy();
  }
};

}  // namespace Common::Component::InfiniteRxScrollList::Scripts
