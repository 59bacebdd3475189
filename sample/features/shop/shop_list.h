#pragma once
/// The shop menu's list ("Splash/ShopList"): the ad removal first, then one
/// item per level category that can be bought. An item shows its title,
/// description and price, or its purchased message once owned; a tap on an
/// item not owned asks the shop for its product. The list runs while the shop
/// menu is visible and can be dragged only while no popup is open.
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/graphic.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "game/levels/category_controller.h"
#include "sample/features/shop/sample_shop.h"
#include "sample/menus/popup_type.h"
#include "sample/root/configuration_assets.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/lists/infinite/infinite_list_contracts.h"

namespace SampleGame::Scripts::SampleShop {

/// (1 / (1 + e^(-x)) - 0.5) x 2: the over-scroll bars' height for a pull.
inline double sigmoidReplaced(double x) { return (1.0 / (1.0 + std::exp(-x)) - 0.5) * 2.0; }

class ShopListItemExposer final : public engine::scene::Behaviour, public Plugins::RxInfiniteListV3::IVisualElementExposer {
 public:
  static constexpr float ITEM_HEIGHT = 138;
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return ITEM_HEIGHT; }

  struct Content {
    std::string id, productId, title, description, purchasedMessage, priceText;
    engine::core::Color color, altColor;
    bool purchased = false;
  };
  void Init(const Content& content);

  engine::scene::Ref<engine::scene::GameObject> rootObject;
  engine::scene::Ref<engine::scene::Image> backgroundImage;
  engine::scene::Ref<engine::scene::Image> cornerImage;
  engine::scene::Ref<engine::scene::Text> titleText;
  engine::scene::Ref<engine::scene::Text> descriptionText;
  engine::scene::Ref<engine::scene::Text> purchasedText;
  engine::scene::Ref<engine::scene::Text> priceText;
  engine::scene::Ref<engine::scene::Button> purchaseButton;
  engine::scene::Ref<engine::scene::Image> buttonBackground;

  bool isFirst = false;
  bool isLast = false;
  std::string id;
  std::string productId;
  bool purchased = false;
};

class ShopListItemConfiguration final : public Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<ShopListItemExposer> {
 public:
  using Categories = Lettora::Scripts::Runtime::Levels::Controllers::ICategoryController<Levels::LevelConfigData, Levels::CategoryConfigurationData>;
  using PopupStates = Common::IObservable<::Popups::PopupState<Popups::Entities::PopupType>>;
  struct Dependencies {
    std::shared_ptr<ShopService> shop;
    std::shared_ptr<ShopController> controller;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    std::shared_ptr<PopupStates> popupStates;
    std::shared_ptr<Categories> categories;
    std::shared_ptr<Levels::ContentCategories> unlocked;
    std::shared_ptr<::Localization::ILocalizationManager> texts;
    std::shared_ptr<Configuration::AllCategoryConfigurationScript> colours;
    std::shared_ptr<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController> stopAds;
  };
  ~ShopListItemConfiguration() override { subscriptions.Dispose(); }
  void Construct(Dependencies deps);

  /// The items past the ad removal.
  size_t CategoriesToBuy() const { return deps.categories ? deps.categories->CategoriesToBuy().size() : 0; }
  void RefreshVisualElement(int index, ShopListItemExposer& item, Plugins::RxInfiniteListV3::RefreshReason reason) override;
  void InformItemEvent(int, ShopListItemExposer&, Plugins::RxInfiniteListV3::ItemEventInformation) override {}
  void HandleDragEvent(bool) override {}
  void HandleOverDragEvent(float overDrag) override;

  engine::scene::Ref<engine::scene::RectTransform> OverDragTop;
  engine::scene::Ref<engine::scene::RectTransform> OverDragBottom;
  /// The ad removal's colours.
  engine::core::Color StopAdColor1{0.85f, 0.25f, 0.3f, 1};
  engine::core::Color StopAdColor2{0.95f, 0.9f, 0.85f, 1};

 private:
  void Listen(ShopListItemExposer& item);
  Dependencies deps;
  std::set<ShopListItemExposer*> listened;
  engine::rx::CompositeDisposable subscriptions;
};

}  // namespace SampleGame::Scripts::SampleShop
