/*
 * Registers the quiz, collection and shop rows, and connects the shop list to the services it
 * shows. Most of the work is in ShopList: it installs the infinite list under an id, then has the
 * container fetch that list by the same id and pass it its dependencies. That second step runs in
 * a factory when the container builds its objects, after the row itself has returned.
 */
#include "sample/app/sample_main_scene_rows.h"

#include <string>

#include "sample/features/ads/sample_ads.h"
#include "sample/features/collection/basic_collection.h"
#include "sample/features/quiz_list/quiz_list_popup.h"
#include "sample/features/shop/sample_shop.h"
#include "sample/features/shop/shop_list.h"
#include "sample/root/configuration_assets.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace SampleGame::Scripts::Game::Installers::Rows {

namespace {
/// Gives the shop list its services once the container can resolve them.
struct ShopListWiring {};
}  // namespace

void QuizMenuAndList(Container& c, M) {
  c.Install<Runtime::Quiz::QuizMenuInstaller<Levels::LevelConfigData>>();
  c.Install<Runtime::Quiz::QuizListInstaller>();
}

void Collections(Container& c, M) { c.Install<Collection::SampleCollectionsInstaller>(); }

void Shop(Container& c, M) {
  c.Install<SampleShop::ShopInstaller>();
  // The ad-removal offer after interstitials, over the store's prices and the ad removal owned.
  Common::BindingExtensions::BindController<Ads::StopAdsPopupDisplayController>(c);
}

void ShopList(Container& c, M) {
  using SampleShop::ShopListItemConfiguration;
  // The id must match the one resolved in the factory below, or the list is not found there.
  c.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<SampleShop::ShopListItemExposer>>(std::string("Splash/ShopList"));
  // The wiring object carries no data and exists for the work its factory does. No code here asks
  // for it, so NonLazy is what makes the factory run; without it the list would never get its
  // dependencies.
  c.Bind<ShopListWiring>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto list = context.Resolve<ShopListItemConfiguration>("Splash/ShopList");
        ShopListItemConfiguration::Dependencies deps;
        deps.shop = context.Resolve<SampleShop::ShopService>();
        deps.controller = context.Resolve<SampleShop::ShopController>();
        deps.menus = context.Resolve<::Transitions::ICurrentMenuStateController>();
        // These three may be null when the scene has no such binding, unlike the services fetched
        // with Resolve.
        deps.popupStates = context.TryResolve<ShopListItemConfiguration::PopupStates>();
        deps.categories = context.TryResolve<ShopListItemConfiguration::Categories>();
        deps.unlocked = context.TryResolve<Levels::ContentCategories>();
        deps.texts = context.Resolve<::Localization::ILocalizationManager>();
        deps.colours = context.Resolve<Configuration::AllCategoryConfigurationScript>();
        deps.stopAds = context.Resolve<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController>();
        // The list is given everything in a single call, so fill in any new dependency before this
        // line; deps is moved from here and must not be read afterwards.
        list->Construct(std::move(deps));
        return std::make_shared<ShopListWiring>();
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace SampleGame::Scripts::Game::Installers::Rows
