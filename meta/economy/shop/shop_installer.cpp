/*
 * Registers the shop's services in the dependency container. InstallBindings binds the sandbox
 * store first and then the classes built on it, while BindSandboxStore can also be called alone
 * for a container that needs just the store.
 */
#include "meta/economy/shop/shop_installer.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/shop/currencies_analytics.h"
#include "meta/economy/shop/sandbox_purchase_dialog.h"
#include "meta/economy/shop/sandbox_store.h"
#include "shared/saves/config_paths.h"

namespace Lettora::Scripts::Runtime::Shop {

void BindSandboxStore(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<SandboxPurchaseDialogStore>()
      .FromMethod([](const engine::di::InjectContext& context) {
        // The paths are optional. Without them the sandbox gets an empty directory path, and
        // nothing here fails.
        const auto paths = context.TryResolve<::User::ConfigPaths>();
        auto& loop = *context.Resolve<engine::core::FrameLoop>();
        auto sandbox = std::make_shared<SandboxInAppStore>(loop, context.Resolve<engine::io::IAssetLoader>(),
                                                           paths ? paths->PersistentDataPath() : std::filesystem::path());
        // The dialog view is looked up by its id and may be null; the sandbox store beneath is
        // built either way.
        return std::make_shared<SandboxPurchaseDialogStore>(
            loop, std::move(sandbox), context.TryResolve<SandboxPurchaseDialogExposer>(SandboxPurchaseDialogStore::kViewId));
      })
      .AsSingle()
      .NonLazy();
}

void ShopInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  BindSandboxStore(container);
  B::Bind<IStopAdsPurchasedController, StopAdsPurchasedController>(container);
  B::BindController<ShopController>(container);
  B::BindController<ShopRemoteConfigurationController>(container);
  B::BindStream<StorePurchasedProductsStream>(container);
  B::BindController<CurrenciesAnalyticController>(container);
}

}  // namespace Lettora::Scripts::Runtime::Shop
