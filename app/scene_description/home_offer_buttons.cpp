#include "app/scene_description/home_offer_buttons.h"

#include "app/scene_description/art.h"

#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "game/home/splash_menu_offer_buttons.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;
using Menus::Splash::SplashScreenBundleOfferButtonExposer;
using Menus::Splash::SplashScreenStopAdsButtonExposer;

void BuildHomeOfferButtons(SceneBuilder& b, GameObject& menu) {
  ServedButton& stopAds = AddServedButton(b, menu, "StopAdsButton", "SplashMenu/StopAdsButton/Button", {-390, 230}, {180, 180});
  Look::StyleButton(b, *stopAds.Button.Get(), Palette::kAlert);
  b.AddText(stopAds.GetGameObject(), "Label", UiRect::Stretch(), "AD", TypeScale::kHeading).SetColor(Palette::kPaper);
  auto& stopAdsView = stopAds.GetGameObject().AddComponent<SplashScreenStopAdsButtonExposer>();
  // Not owned: the scene keeps the buttons.
  stopAdsView.button = std::shared_ptr<Common::Component::Runtime::IButton>(std::shared_ptr<void>(), &stopAds);
  stopAds.GetGameObject().SetActive(false);
  b.Bind("SplashMenu/StopAdsButton", stopAdsView);

  ServedButton& bundle = AddServedButton(b, menu, "BundleOfferButton", "SplashMenu/BundleOfferButton/Button", {390, 230}, {200, 200});
  Look::StyleButton(b, *bundle.Button.Get(), Palette::kPrimary);
  GameObject& bundleObject = bundle.GetGameObject();
  auto& bundleView = bundleObject.AddComponent<SplashScreenBundleOfferButtonExposer>();
  bundleView.button = std::shared_ptr<Common::Component::Runtime::IButton>(std::shared_ptr<void>(), &bundle);
  Image& picture = b.AddImage(bundleObject, "BundleImage", UiRect::At({0, 10}, {130, 120}), {}, Palette::kPaper);
  picture.SetRaycastTarget(false);
  picture.SetPreserveAspect(true);
  bundleView.bundleImage = &picture;
  // The catalogue's pack pictures: a gift for the boxes, a pile of coins for the coin packs.
  const auto gift = Art::PictureAhead(b, Art::kGiftRewardSprite);
  const auto coins = Art::PictureAhead(b, Art::kCoinsRewardSprite);
  bundleView.bundleSprites = {{"box_1", gift}, {"box_2", gift}, {"coins_1", coins}, {"coins_2", coins}, {"coins_3", coins}};
  // The countdown rides on the button's lower edge, as wide as the button: below it the Daily button, beside it the
  // next level's name leave it no room.
  GameObject& timer = b.Ui("RemainingTime", bundleObject, UiRect::At({0, -66}, {200, 56}));
  Look::AddPanel(b, timer, "Face", UiRect::Stretch(), Palette::kNight, Palette::kNight);
  Text& timerText = b.AddText(timer, "Text", UiRect::Stretch(), "", TypeScale::kCaption);
  timerText.SetColor(Palette::kPaper);
  timerText.SetRaycastTarget(false);
  bundleView.remainingTimeRoot = &timer;
  bundleView.remainingTimeText = &timerText;
  timer.SetActive(false);
  bundleObject.SetActive(false);
  b.Bind("SplashMenu/BundleOfferButton", bundleView);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
