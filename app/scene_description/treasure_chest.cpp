/*
 * Builds the in-game treasure chest and its two tooltips, then binds them for the code that runs
 * them. The chest goes under the given root, while the coin layer and the tooltips go under the
 * foreground. An exposer on the chest gathers its images, timelines, particles, end point and both
 * cameras in one place. The chest and the tooltip zones start hidden, and the timelines and
 * particles wait until they are told to play.
 */
#include "app/scene_description/treasure_chest.h"

#include <memory>
#include <string>

#include "engine/scene/director.h"
#include "engine/scene/particles.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "meta/economy/chest/treasure_chest_exposers.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;
using TreasureChest::InGameTreasureChestExposer;
using TreasureChest::TreasureChestTooltipZoneExposer;
using Look::Palette;
using Look::TypeScale;

// Opening and closing share this length, so the lid takes the same time both ways.
constexpr double kLidSeconds = 0.15;
constexpr double kArrivedSeconds = 0.3;
constexpr float kChestSize = 170;

PlayableDirector& AddTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, double seconds) {
  // The asset gets a fixed length but no tracks here, so playing it supplies a span of time rather
  // than a movement of its own. The fixed length matters because there is no content to derive one
  // from.
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetPlayableAsset(asset);
  return director;
}

/// A tooltip card over its own shade; with `buy`, the key's buy button beside the close button.
TreasureChestTooltipZoneExposer& AddZone(SceneBuilder& b, GameObject& root, const std::string& name, bool buy) {
  // The shade is a sibling of the card, not its parent. Each has its own active flag, and the
  // exposer keeps both objects so that they can be shown and hidden as a pair.
  GameObject& shade = b.Ui(name + "Background", root, UiRect::Stretch());
  Look::AddPanel(b, shade, "Shade", UiRect::Stretch(), Look::Hex(0x000000, 0.55f), Look::Hex(0x000000, 0.55f), 0);
  shade.SetActive(false);
  GameObject& zone = b.Ui(name, root, UiRect::At({0, -80}, {860, 520}));
  auto& exposer = zone.AddComponent<TreasureChestTooltipZoneExposer>();
  Look::AddPanel(b, zone, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  exposer.Root = &zone;
  exposer.BackgroundRoot = &shade;
  Text& text = b.AddText(zone, "Text", UiRect::At({0, 80}, {780, 300}), "", TypeScale::kBody);
  text.SetColor(Palette::kInk);
  text.SetRaycastTarget(false);
  exposer.Text = &text;
  // Alone, the close button is centred; with a buy button it moves to -190. Both are 320 wide, so
  // they span -350 to -30 and 30 to 350 inside a card reaching 430 either way.
  ServedButton& close = AddServedButton(b, zone, "CloseButton", "", {buy ? -190.0f : 0.0f, -170}, {320, 120});
  Look::StyleButton(b, *close.Button.Get(), Palette::kPrimary, "Common_Ok");
  exposer.Button = close.Button.Get();
  // Without `buy`, SecondButton and SecondButtonText are not assigned, so they may be relied on
  // only for the key tooltip.
  if (buy) {
    ServedButton& key = AddServedButton(b, zone, "BuyKeyButton", "", {190, -170}, {320, 120});
    Look::StyleButton(b, *key.Button.Get(), Palette::kSecondary);
    Text& price = b.AddText(key.GetGameObject(), "Price", UiRect::Stretch(), "...", TypeScale::kBody);
    price.SetColor(Palette::kPaper);
    price.SetRaycastTarget(false);
    exposer.SecondButton = key.Button.Get();
    exposer.SecondButtonText = &price;
  }
  zone.SetActive(false);
  return exposer;
}

}  // namespace

void BuildTreasureChest(SceneBuilder& b, GameObject& root, const Camera& chestCamera, GameObject& foreground,
                        const Camera& foregroundCamera) {
  // Kept outside the chest, so hiding the chest does not hide this layer. The exposer receives the
  // same object below as the parent for coins.
  GameObject& layer = b.Ui("TreasureCoinsContainer", foreground, UiRect::Stretch());
  b.Bind("Foreground/TreasureCoinsContainer", *layer.GetRectTransform());

  // At the left of the bonus band, where the coins from the grid land.
  GameObject& chest = b.Ui("TreasureChest", root, UiRect::At({-400, -620}, {kChestSize, kChestSize}));
  auto& exposer = chest.AddComponent<InGameTreasureChestExposer>();
  ServedButton& button = AddServedButton(b, chest, "ChestButton", "", {0, 0}, {kChestSize, kChestSize});
  Look::StyleButton(b, *button.Button.Get(), Look::Hex(0x8B5A2B));
  exposer.Button = button.Button.Get();
  // The open lid and the gold image use the same rectangle, with the gold added later and so on
  // top. Only the gold is switched off by itself; the lid is hidden just through the chest.
  GameObject& opened = b.Ui("OpenedChestImage", chest, UiRect::At({0, 30}, {130, 60}));
  Look::AddPanel(b, opened, "Lid", UiRect::Stretch(), Look::Hex(0x6B4220), Look::Hex(0x6B4220), 0.3f);
  exposer.OpenedChestImage = &opened;
  GameObject& full = b.Ui("OpenedFullChestImage", chest, UiRect::At({0, 30}, {130, 60}));
  Look::AddPanel(b, full, "Gold", UiRect::Stretch(), Palette::kGold, Palette::kGold, 0.3f);
  full.SetActive(false);
  exposer.OpenedFullChestImage = &full;
  Text& amount = b.AddText(chest, "Amount", UiRect::At({0, -50}, {220, 60}), "", TypeScale::kCaption);
  amount.SetColor(Palette::kPaper);
  amount.SetRaycastTarget(false);
  exposer.Amount = &amount;
  // Draws nothing: it marks where flying coins should end, and as a child it moves with the chest.
  GameObject& end = b.Ui("CoinAnimationEndPosition", chest, UiRect::At({0, 20}, {80, 80}));
  exposer.CoinAnimationEndPosition = end.GetRectTransform();
  exposer.OpenChestTimeline = &AddTimeline(b, chest, "OpenChestTimeline", kLidSeconds);
  exposer.CloseChestTimeline = &AddTimeline(b, chest, "CloseChestTimeline", kLidSeconds);
  exposer.CoinArrivedInChestTimeline = &AddTimeline(b, chest, "CoinArrivedInChestTimeline", kArrivedSeconds);
  auto& particles = b.Object("CoinRejectedParticles", &chest).AddComponent<ParticleSystem>();
  particles.SetPlayOnAwake(false);
  exposer.CoinRejectedParticleSystem = &particles;
  exposer.CoinsContainer = layer.GetRectTransform();
  // Both cameras are kept by address and must outlive the exposer. Two are needed because the
  // chest and the coin layer hang under different roots.
  exposer.ForegroundCamera = &foregroundCamera;
  exposer.BonusRackCamera = &chestCamera;
  // Shown beside the grid only while the chest is in play.
  chest.SetActive(false);
  b.Bind("InGame/TreasureChest", exposer);

  // On the foreground, above the board's cameras: on the in-game menu's canvas the grid was drawn over a
  // tooltip and hid its buttons. The board's link shows them only while the in-game menu is the current one.
  GameObject& tooltips = b.Ui("TreasureChestTooltips", foreground, UiRect::Stretch());
  // The group itself stays active while its zones start hidden, so a tooltip is visible only when
  // both the group and its own zone are on.
  b.Bind("TreasureChest/Tooltips", tooltips);
  b.Bind("TreasureChest/SimpleTooltipZone", AddZone(b, tooltips, "SimpleTooltipZone", false));
  b.Bind("TreasureChest/BuyKeyTooltipZone", AddZone(b, tooltips, "BuyKeyTooltipZone", true));
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
