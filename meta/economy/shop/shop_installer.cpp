#include "meta/economy/shop/shop_installer.h"

#include "engine/di/container.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/economy/shop/currencies_analytics.h"
#include "meta/economy/shop/sandbox_store.h"
#include "shared/saves/config_paths.h"

namespace Lettora::Scripts::Runtime::Shop {

void ShopInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  container.Bind<engine::sdk::IInAppStore>()
      .FromMethod([](const engine::di::InjectContext& context) -> std::shared_ptr<engine::sdk::IInAppStore> {
        const auto paths = context.TryResolve<::User::ConfigPaths>();
        return std::make_shared<SandboxInAppStore>(*context.Resolve<engine::core::FrameLoop>(),
                                                   context.Resolve<engine::io::IAssetLoader>(),
                                                   paths ? paths->PersistentDataPath() : std::filesystem::path());
      })
      .AsSingle()
      .NonLazy();
  B::Bind<IStopAdsPurchasedController, StopAdsPurchasedController>(container);
  B::BindController<ShopController>(container);
  B::BindController<ShopRemoteConfigurationController>(container);
  B::BindStream<StorePurchasedProductsStream>(container);
  B::BindController<CurrenciesAnalyticController>(container);
}

}  // namespace Lettora::Scripts::Runtime::Shop
