#include "app/scene_description/reward_animation_layer.h"

#include <memory>
#include <string>

#include "meta/rewards/animation/animation_rewards_exposer.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Animations::AnimationRewardsExposer;
using Entities = Animations::Entities::AnimationType;
using Look::Palette;
using Look::TypeScale;

namespace {

/// Until the kinds have art of their own, each shows a disc of the colour of what it gives.
Look::Color KindColour(int kind) {
  switch (static_cast<Entities>(kind)) {
    case Entities::GiftCoins:
    case Entities::Coins:
    case Entities::TreasureChest:
    case Entities::GiftTripleStars:
    case Entities::AvatarGoldSingle: return Palette::kGold;
    case Entities::StopAds:
    case Entities::StopAdsSpecial:
    case Entities::GiftFlashSales: return Palette::kAlert;
    case Entities::Hourglass:
    case Entities::InfiniteHourglass: return Palette::kSuccess;
    default: return Palette::kSecondary;
  }
}

}  // namespace

void BuildRewardAnimationLayer(SceneBuilder& b, Camera& flightCamera) {
  // An overlay, drawn after every camera and above the popups; a camera of its own would draw the
  // board's world again over the menus below it.
  Canvas& canvas = b.AddCanvas("AnimationRewards", {.sortingOrder = kRewardAnimationSortingOrder});
  auto coin = std::make_shared<Prefab>("RewardCoin", true, [](SceneBuilder& pb, GameObject& root) {
    pb.AddCanvasGroup(root);
    // Smaller than the counter is high, so that the coins come to rest inside it.
    root.GetRectTransform()->SetSizeDelta({72, 72});
    Look::AddPanel(pb, root, "Disc", UiRect::Stretch(), Palette::kGold, Palette::kPrimary, 1);
  });
  const Animations::AnimationRewardsLayerObjects o = Animations::BuildAnimationRewardsLayer(
      b, canvas.GetGameObject(), {.seconds = 2.0, .camera = &flightCamera, .coinIcon = coin});
  AnimationRewardsExposer& e = *o.exposer;

  GameObject& gray = e.canvasAnimationGrayBack->GetGameObject();
  b.AddImage(gray, "Shade", UiRect::Stretch(), {}, Look::Hex(0x000000, 0.7f)).SetRaycastTarget(true);

  for (int kind = 1; kind < AnimationRewardsExposer::kKindCount; ++kind) {
    GameObject* root = e.kinds[static_cast<size_t>(kind)].root;
    // The avatar and bundle kinds show the pictures they load; the others a disc under what they move.
    if (!root || kind == 17 || kind == 19 || kind == 20) continue;
    Look::AddPanel(b, *root, "Picture", UiRect::At({0, 120}, {420, 420}), KindColour(kind), Palette::kDusk, 1)
        .GetGameObject().GetTransform().SetAsFirstSibling();
    if (GameObject* badge = e.kinds[static_cast<size_t>(kind)].percent) {
      Look::AddPanel(b, *badge, "Badge", UiRect::Stretch(), Palette::kAlert, Palette::kAlert);
      b.AddText(*badge, "Label", UiRect::Stretch(), "-50%", TypeScale::kCaption).SetColor(Palette::kPaper);
    }
  }

  GameObject& ribbon = e.canvasRibbon->GetGameObject();
  Look::AddPanel(b, ribbon, "Band", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary).GetGameObject()
      .GetTransform().SetAsFirstSibling();
  e.textRibbonRewards->SetColor(Palette::kPaper);
  e.textRibbonRewards->SetFontSize(TypeScale::kTitle);
  e.textRewardsInfo->SetColor(Palette::kPaper);
  e.textRewardsInfo->SetFontSize(TypeScale::kHeading);

  for (auto* button : {e.inGameHint, e.inGameReveal, e.inGameShuffle, e.tripleStars, e.bonusWords, e.splashProfileButton}) {
    auto* view = dynamic_cast<Animations::RewardLayerButton*>(button);
    if (!view) continue;
    const bool profile = button == e.splashProfileButton;
    Look::AddPanel(b, view->face ? *view->face : view->GetGameObject(), "Face", UiRect::Stretch(),
                   profile ? Palette::kGold : Palette::kSecondary,
                   Palette::kSecondary, 1);
  }
  Look::AddPanel(b, *o.coinCounter, "Counter", UiRect::Stretch(), Palette::kDusk, Palette::kDusk);
  Look::AddPanel(b, *o.coinCounter, "Coin", UiRect::At({-70, 0}, {60, 60}), Palette::kGold, Palette::kPrimary, 1);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
