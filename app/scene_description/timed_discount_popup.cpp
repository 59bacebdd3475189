/*
 * Builds the timed discount popup as one hidden object tree and hands its parts to a view
 * component. The icons, texts, collect button and timelines are created first-hand here and stored
 * in the view, which is then bound together with its root. The texts that depend on the grant
 * start empty, to be filled in before the popup is shown. Choosing a hint kind and playing the
 * timelines is left to the code that resolves those bindings.
 */
#include "app/scene_description/timed_discount_popup.h"

#include "app/scene_description/swell_timeline.h"

#include <memory>
#include <string>

#include "engine/scene/graphic.h"
#include "engine/scene/text.h"
#include "meta/economy/discounts/timed_discount_popup.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

struct KindLook {
  const char* name;
  Color color;
  const char* letter;
};

}  // namespace

void BuildTimedDiscountPopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("TimedDiscount", popupRoot, UiRect::At({}, {860, 1000}));
  // Larger than the root's 860 by 1000 and centred on it, so the shade reaches past the card while
  // still being hidden with it.
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  root.SetActive(false);
  auto& view = root.AddComponent<TimedDiscounts::TimedDiscountPopupExposer>();
  view.Root = root.GetRectTransform();

  view.textTitle = &b.AddText(root, "Title", UiRect::At({0, 390}, {780, 110}), "", TypeScale::kTitle);
  view.textTitle.Get()->SetColor(Palette::kInk);
  // One icon per hint kind, with its minutes under it; the controller shows the granted kind's.
  const KindLook looks[] = {{"StarBoost", Palette::kGold, "*"},
                            {"RevealWord", Palette::kPrimary, "W"},
                            {"RevealLetter", Palette::kSuccess, "A"},
                            {"Shuffle", Look::Hex(0x8E6CC8), "~"}};
  // Holds the addresses of the view's own fields, so writing through an entry fills the view. This
  // table, `minutes` and `looks` are matched by index alone: entry 2 is RevealLetter in all three.
  // Reordering one without the others would show the wrong icon or minutes for a kind.
  Ref<Image>* images[] = {&view.imageStarBoost, &view.imageRevealWord, &view.imageRevealLetter, &view.imageShuffle};
  Ref<Text>* minutes[] = {&view.textDurationStarBoost, &view.textDurationRevealWord, &view.textDurationRevealLetter,
                          &view.textDurationShuffle};
  for (size_t i = 0; i < 4; ++i) {
    // The four icons share one place and none is hidden separately, so three must be switched off
    // before the popup appears.
    Image& icon = b.AddImage(root, std::string("Image") + looks[i].name, UiRect::At({0, 170}, {220, 220}), {}, looks[i].color);
    b.AddText(icon.GetGameObject(), "Letter", UiRect::Stretch(), looks[i].letter, TypeScale::kDisplay).SetColor(Palette::kPaper);
    *images[i] = &icon;
    Text& text = b.AddText(root, std::string("Duration") + looks[i].name, UiRect::At({0, 20}, {400, 70}), "", TypeScale::kHeading);
    text.SetColor(Palette::kPrimary);
    *minutes[i] = &text;
  }
  view.textDescription = &b.AddText(root, "Description", UiRect::At({0, -150}, {760, 220}), "", TypeScale::kBody);
  view.textDescription.Get()->SetColor(Palette::kInk);
  // Lies to the right of the minutes, starting at x 210 where their box ends at 200.
  view.textRewardedExtension = &b.AddText(root, "RewardedExtension", UiRect::At({300, 20}, {180, 70}), "", TypeScale::kBody);
  view.textRewardedExtension.Get()->SetColor(Palette::kSuccess);

  ServedButton& collect = AddServedButton(b, root, "CollectButton", "Popup/TimedDiscount/CollectButton", {0, -380}, {420, 140});
  Look::StyleButton(b, *collect.Button.Get(), Palette::kSuccess);
  // Made separately because the button is styled without a text key; the view needs this label to
  // change its wording.
  view.textAdButton = &b.AddText(collect.GetGameObject(), "Label", UiRect::Stretch(), "", TypeScale::kHeading);
  view.textAdButton.Get()->SetColor(Palette::kPaper);
  // Keeps the label, which covers the whole button, from catching touches meant for the button
  // beneath.
  view.textAdButton.Get()->SetRaycastTarget(false);
  // Not owned: the scene keeps the button.
  view.buttonAd = std::shared_ptr<Common::Component::Runtime::IButton>(std::shared_ptr<void>(), &collect);

  // These two act on the popup's root, so its contents follow; the four below act on the collect
  // button alone.
  view.timelineBonusBump = AddSwell(b, root, "BonusBump", root.GetRectTransform(), 0.35);
  view.timelineRewardedBonus = AddSwell(b, root, "RewardedBonus", root.GetRectTransform(), 0.5);
  // The rewarded extension's button states: the collect button stays as it is.
  const Ref<RectTransform> button = collect.GetGameObject().GetRectTransform();
  view.timelineNoAdsToAds = AddSwell(b, root, "NoAdsToAds", button, 0.25);
  view.timelineAdsToNoAds = AddSwell(b, root, "AdsToNoAds", button, 0.25);
  view.timelineAdsBumpLoop = AddSwell(b, root, "AdsBumpLoop", button, 0.6);
  view.timelineSpinner = AddSwell(b, root, "Spinner", button, 0.6);

  b.Bind("Popup/TimedDiscount", view);
  b.Bind("Popup/TimedDiscount/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
