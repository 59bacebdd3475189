/*
 * Builds the object trees for the test ads and for the click interceptor, and leaves them hidden.
 * BuildTestAds stores pointers to the parts that change at run time in a TestAdView on the canvas
 * object, which later fills in the texts and switches the card and banner on and off.
 * BuildAdClickInterceptor instead binds its root by path, so that code elsewhere can reach it.
 */
#include "monetisation/ads/test_ad_scene.h"

#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "monetisation/ads/test_ad_view.h"
#include "shared/look/look.h"
#include "ui/widgets/safearea/safe_area.h"

namespace AdsPackageToTemplateWrapper {

using namespace engine::scene;
namespace Look = Lettora::Scripts::Runtime::Look;
using Look::Palette;
using Look::TypeScale;

namespace {

constexpr Color kTestAdCardShade = Look::Hex(0x0B0F18, 0.94f);
constexpr Color kTestAdBannerFace = Look::Hex(0x3D7BD9);

// Labels are not raycast targets, so a touch goes to the button behind them. The close button
// needs this, because its cross label stretches over the whole button.
Text& AddAdLabel(SceneBuilder& b, GameObject& parent, const char* name, const UiRect& rect, const char* text, float size) {
  Text& label = b.AddText(parent, name, rect, text, size);
  label.SetColor(Palette::kPaper);
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace

void BuildTestAds(SceneBuilder& b) {
  Canvas& canvas = b.AddCanvas("TestAds", {.sortingOrder = kTestAdsSortingOrder});
  GameObject& top = canvas.GetGameObject();
  auto& view = top.AddComponent<TestAdView>();

  // The face covers the whole screen and takes every touch while the ad is up.
  Button& face = b.AddButton(top, "Card", UiRect::Stretch());
  face.GetGameObject().GetComponent<Image>()->SetColor(kTestAdCardShade);
  GameObject& card = face.GetGameObject();
  Look::AddPanel(b, card, "Frame", UiRect::At({0, 60}, {860, 1180}), Palette::kDusk, Palette::kNight);
  view.title = &AddAdLabel(b, card, "Title", UiRect::At({0, 420}, {800, 110}), "", TypeScale::kTitle);
  AddAdLabel(b, card, "Network", UiRect::At({0, 300}, {800, 70}), "Velmora test network", TypeScale::kCaption);
  view.countdown = &AddAdLabel(b, card, "Countdown", UiRect::At({0, 0}, {800, 120}), "", TypeScale::kHeading);
  // Anchors and pivot are all at the top right, so the 120 by 120 button sits 40 units in from the
  // card's top and right edges.
  Button& close = b.AddButton(card, "Close", {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120}});
  Look::StyleButton(b, close, Palette::kSecondary);
  AddAdLabel(b, close.GetGameObject(), "Cross", UiRect::Stretch(), "\xC3\x97", TypeScale::kTitle);
  // The labels, frame and close button are children of the card, so this one switch hides them
  // too.
  card.SetActive(false);
  view.cardRoot = card.GetRectTransform();
  view.cardButton = &face;
  view.closeButton = &close;

  // The strip fills the room the menus keep free for a banner.
  constexpr float kStrip = Common::Component::SafeZoneScript::BannerMinSize;
  // Anchored across the full width at the bottom: the extra width is 0 and the height is kStrip.
  // The pivot at y 0 makes the strip grow upwards from the edge.
  GameObject& banner = b.Ui("Banner", top, {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, kStrip}});
  // The strip is only a picture and lets touches through to what lies beneath.
  b.AddImage(banner, "Face", UiRect::Stretch(), {}, kTestAdBannerFace).SetRaycastTarget(false);
  AddAdLabel(b, banner, "Label", UiRect::Stretch(), "Test banner", TypeScale::kCaption);
  banner.SetActive(false);
  view.bannerRoot = banner.GetRectTransform();
}

void BuildAdClickInterceptor(SceneBuilder& b, GameObject& foreground) {
  GameObject& interceptor = b.Ui("AdClickInterceptorRoot", foreground, UiRect::Stretch());
  // Fully transparent, yet still a raycast target, since that is left on here; this is what stops
  // the touches.
  b.AddImage(interceptor, "Catcher", UiRect::Stretch(), {}, {0, 0, 0, 0});
  interceptor.SetActive(false);
  b.Bind("Foreground/AdClickInterceptorRoot", interceptor);
}

}  // namespace AdsPackageToTemplateWrapper
