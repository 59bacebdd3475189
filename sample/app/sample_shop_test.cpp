// The sample's shop on its real composition, without a window: a Diamonds
// pack confirmed in the sandbox's sheet is credited once with its success
// notice, which closes by its button; a cancelled one credits nothing and
// its failure notice says why; the shop menu lists the ad removal with its
// sandbox price.

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define VELMORA_SHOP_TEST_ASAN 1
#endif
#endif

#include <memory>
#include <string>

#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/test_kit.h"
#include "engine/scene/text.h"
#include "engine/testing/test_bed.h"
#include "sample/app/sample_game_boot.h"
#include "sample/features/currencies/sample_currencies.h"
#include "sample/features/shop/sample_shop.h"
#include "sample/features/shop/shop_list.h"
#include "sample/menus/popup_rules.h"

namespace SampleGame::Scripts::Root::ShopTests {
namespace {

using Popups::Entities::PopupType;
using ::Popups::PopupTransitionState;
using Currencies::CurrencyType;

struct ShopLaunch {
#if defined(__SANITIZE_ADDRESS__) || defined(VELMORA_SHOP_TEST_ASAN)
  // The started scene's objects outlive its teardown, as in the other launch tests.
  __lsan::ScopedDisabler disabler;
#endif
  engine::testing::TestBed bed;
  std::unique_ptr<GameBoot> boot;

  ShopLaunch() {
    auto packaged = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), bed.Loop());
    EXPECT_TRUE(packaged);
    auto settings = Common::GameSettingsReader::Read(SettingsFile(engine::io::SourceAssetsFolder()));
    EXPECT_FALSE(settings.IsErr());
    boot = std::make_unique<GameBoot>(bed.GetHost(), BootOptions{bed.DataFolder(), bed.Preferences(),
                                                                 std::make_shared<SampleAssets>(packaged.Value()), settings.UnsafeUnwrap(),
                                                                 {}, engine::sdk::SystemLanguage::English});
    boot->Start();
  }
  std::shared_ptr<engine::di::Container> Scene() const { return boot->MainSceneContainer(); }
  bool Reaches(const std::string& menu, int frames = 4000) {
    return bed.RunUntil([&] { return boot->Report().menu.find("To " + menu + ", state Done") != std::string::npos; }, frames);
  }
  template <class T>
  T& Object(const std::string& id) {
    return *Scene()->Resolve<T>(id);
  }
  const ::Popups::PopupState<PopupType>& Popup() {
    return Scene()->Resolve<::Popups::IPopupController<PopupType>>()->CurrentPopupState().Value();
  }
  bool PopupIs(PopupType kind, PopupTransitionState state, int frames = 600) {
    return bed.RunUntil([&] { return Popup().CustomInfo == kind && Popup().TransitionState == state; }, frames);
  }
  void Tap(engine::scene::Button& button) { engine::scene::testkit::InputSimulator(bed).TapOn(button); }
  void Tap(const std::string& id) { Tap(Object<engine::scene::Button>(id)); }
  void Home() {
    ASSERT_TRUE(bed.RunUntil([&] { return Scene() && Popup().CustomInfo == PopupType::GDPR && Popup().TransitionState == PopupTransitionState::Opened; },
                             4000));
    auto accept = Scene()->Resolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
    Tap(*accept->GetComponent<engine::scene::Button>());
    ASSERT_TRUE(Reaches("InGameMenu"));
    Tap("Game/EndGame");
    ASSERT_TRUE(Reaches("EndGameMenu"));
    Tap("EndGameMenu/HomeButton");
    ASSERT_TRUE(Reaches("SplashMenu"));
    bed.RunFrames(120);
  }
  int32_t Diamonds() { return Scene()->Resolve<Currencies::ICurrentValues>()->CurrencyCurrentValue(CurrencyType::Diamonds).Value(); }
  SampleShop::SandboxPurchaseDialogExposer& Sheet() { return Object<SampleShop::SandboxPurchaseDialogExposer>("SandboxStore/Dialog"); }
};

TEST(SampleShop, APackConfirmedInTheSandboxIsCreditedOnceAndACancelledOneCreditsNothing) {
  ShopLaunch launch;
  launch.Home();
  const int32_t before = launch.Diamonds();
  auto& sheet = launch.Sheet();

  launch.Tap("SplashMenu/BuyDiamondsButton");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return sheet.Root->ActiveSelf(); }, 60)) << "the sandbox asks first";
  EXPECT_EQ(sheet.PriceText->GetText(), "1,99 €");
  launch.Tap("SplashMenu/BuyDiamondsButton");  // a second tap while the sheet is up buys nothing more
  launch.Tap(*sheet.ConfirmButton.Get());
  ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductSuccess, PopupTransitionState::Opened));
  EXPECT_EQ(launch.Diamonds(), before + 50);
  EXPECT_FALSE(sheet.Root->ActiveSelf());
  launch.Tap("Popup/NextButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductSuccess, PopupTransitionState::Closed));
  launch.bed.RunFrames(30);
  EXPECT_EQ(launch.Diamonds(), before + 50) << "credited once";

  launch.Tap("SplashMenu/BuyDiamondsButton");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return sheet.Root->ActiveSelf(); }, 60));
  launch.Tap(*sheet.CancelButton.Get());
  ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductFail, PopupTransitionState::Opened));
  EXPECT_NE(launch.Object<engine::scene::Text>("Popup/Notification/MainText").GetText(), "");
  EXPECT_EQ(launch.Diamonds(), before + 50);
  EXPECT_FALSE(launch.Scene()->Resolve<SampleShop::ShopController>()->PurchaseOnGoing().Value());
  launch.Tap("Popup/NextButton");
  ASSERT_TRUE(launch.PopupIs(PopupType::PurchaseProductFail, PopupTransitionState::Closed));
}

TEST(SampleShop, TheShopMenuListsTheAdRemovalWithItsSandboxPrice) {
  ShopLaunch launch;
  launch.Home();
  launch.Scene()->Resolve<::Transitions::ICurrentMenuStateController>()->TransitionToMenu(::Transitions::MenuType::ShopMenu);
  ASSERT_TRUE(launch.Reaches("ShopMenu"));
  auto& list = launch.Object<SampleShop::ShopListItemConfiguration>("Splash/ShopList");
  ASSERT_TRUE(launch.bed.RunUntil([&] { return list.Enabled.Value(); }, 120));
  launch.bed.RunFrames(10);
  auto* item = list.Container->GetGameObject().GetComponentInChildren<SampleShop::ShopListItemExposer>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->productId, SampleShop::STOP_ADS_PRODUCT_ID);
  EXPECT_EQ(item->priceText->GetText(), "3,99 €");
  launch.Tap(*item->purchaseButton.Get());
  ASSERT_TRUE(launch.bed.RunUntil([&] { return launch.Sheet().Root->ActiveSelf(); }, 60));
  launch.Tap(*launch.Sheet().ConfirmButton.Get());
  ASSERT_TRUE(launch.bed.RunUntil([&] { return item->purchased; }, 120)) << "the item turns to owned";
  EXPECT_TRUE(launch.Scene()->Resolve<Lettora::Scripts::Runtime::Shop::IStopAdsPurchasedController>()->StopAds().Value().IsPurchased);
  EXPECT_FALSE(launch.Object<engine::scene::Button>("SplashMenu/StopAdsButton").GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace SampleGame::Scripts::Root::ShopTests
