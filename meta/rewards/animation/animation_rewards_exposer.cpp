#include "meta/rewards/animation/animation_rewards_exposer.h"

#include <utility>
#include <vector>

#include "meta/rewards/playables/reward_playables.h"

namespace Lettora::Scripts::Runtime::Animations {

using engine::scene::GameObject;
using engine::scene::PlayableDirector;
using engine::scene::SceneBuilder;
using engine::scene::SignalAsset;
using engine::scene::TimelineAsset;
using engine::scene::UiRect;
using Entities::AnimationType;

void RewardLayerButton::PlayDiscountTimeline() {
  if (discountTimeline) discountTimeline->Play();
}
void RewardLayerButton::PlayUpdateTimeline() {
  if (updateTimeline) updateTimeline->Play();
}
void RewardLayerButton::SetActive(bool active) { GetGameObject().SetActive(active); }

namespace {

const char* const kKindNames[AnimationRewardsExposer::kKindCount] = {
    "",           "GiftHint", "GiftReveal",     "GiftShuffle",       "GiftFlashSales",   "GiftStarBoost", "GiftCoins",
    "GiftTripleStars", "Coins", "Hint",         "RevealWord",        "Shuffle",          "TreasureChest", "Hourglass",
    "InfiniteHourglass", "StopAds", "StopAdsSpecial", "Avatars",     "AvatarSingle",     "AvatarSingle",  "Bundle"};

bool IsGift(int kind) { return kind >= 1 && kind <= 7; }
bool CountsCoins(int kind) { return kind == 6 || kind == 8 || kind == 12 || kind == 16; }
bool UpdatesButtons(int kind) { return (kind >= 1 && kind <= 3) || kind == 5 || kind == 7 || (kind >= 9 && kind <= 11); }

/// A placeholder timeline: its signals on a track bound to the layer's receiver, and the named tracks the
/// kinds' setup mutes.
std::shared_ptr<TimelineAsset> KindTimeline(int kind, double seconds, const AnimationRewardsExposer& e,
                                            std::vector<std::string> namedTracks) {
  auto timeline = std::make_shared<TimelineAsset>(std::string(kKindNames[kind]));
  timeline->SetFixedDuration(seconds);
  auto& signals = timeline->AddTrack("Signals");
  if (IsGift(kind)) signals.AddSignal(0.1 * seconds, e.soundOpenBoxSignal);
  if (kind == 4) signals.AddSignal(0.5 * seconds, e.flashSalesSignal);
  if (CountsCoins(kind)) signals.AddSignal(0.6 * seconds, e.coinsSignal);
  if (UpdatesButtons(kind)) signals.AddSignal(0.7 * seconds, e.bonusSignal);
  if (kind >= 17) signals.AddSignal(0.8 * seconds, e.soundGainAvatarSignal);
  signals.AddSignal(0.4 * seconds, e.soundRevealRewardSignal);
  for (std::string& name : namedTracks) timeline->AddTrack(std::move(name));
  return timeline;
}

PlayableDirector& AddDirector(SceneBuilder& b, GameObject& holder, std::shared_ptr<TimelineAsset> timeline,
                              GameObject& receiver) {
  GameObject& object = b.Object(holder.Name() + "/Timeline", &holder);
  auto& director = object.AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetPlayableAsset(timeline);
  director.SetGenericBinding(*timeline->RootTracks().front(), &receiver);
  return director;
}

RewardLayerButton& AddLayerButton(SceneBuilder& b, GameObject& row, std::string name, float x) {
  GameObject& object = b.Ui(std::move(name), row, UiRect::At({x, 0}, {160, 160}));
  object.SetActive(false);
  return object.AddComponent<RewardLayerButton>();
}

/// Eight coins from the kind's coin container to the counter, staggered, over the first 60 % of the timeline.
void AddCoinFlight(SceneBuilder& b, PlayableDirector& director, const RewardKindObjects& kind, GameObject& counter,
                   GameObject& flightParent, const AnimationRewardsLayerLook& look) {
  namespace tl = Timeline;
  auto clip = std::make_shared<tl::GainResourcesAsset>();
  clip->Parent = {"Parent"};
  clip->StartPoint = {"Start"};
  clip->EndPoint = {"End"};
  clip->StartCamera = clip->EndCamera = clip->ForegroundCamera = {"Camera"};
  clip->Config = {"Config"};
  clip->Icon = look.coinIcon;
  clip->Curve = engine::scene::AnimationCurve::EaseInOut(0, 0, 1, 1);
  const double length = director.GetPlayableAsset()->Duration();
  director.GetPlayableAsset()->AddTrack("Flight").AddClip(0.05 * length, 0.55 * length, clip);
  auto& config = b.Object(director.GetGameObject().Name() + "/Coins", &director.GetGameObject()).AddComponent<tl::GainResourcesConfig>();
  config.SetNbElems(8);
  config.SetTimeBetweenElems(0.3f);
  director.SetReferenceValue("Parent", flightParent.GetRectTransform());
  director.SetReferenceValue("Start", kind.animationContainer->GetGameObject().GetRectTransform());
  director.SetReferenceValue("End", counter.GetRectTransform());
  director.SetReferenceValue("Camera", look.camera);
  director.SetReferenceValue("Config", &config);
}

}  // namespace

AnimationRewardsLayerObjects BuildAnimationRewardsLayer(SceneBuilder& b, GameObject& parent,
                                                        const AnimationRewardsLayerLook& look) {
  const double seconds = look.seconds;
  GameObject& layer = b.Ui("AnimationRewards", parent, UiRect::Stretch());
  auto& e = layer.AddComponent<AnimationRewardsExposer>();
  e.signalReceiver = &layer.AddComponent<engine::scene::SignalReceiver>();
  e.coinsSignal = std::make_shared<SignalAsset>("Coins");
  e.flashSalesSignal = std::make_shared<SignalAsset>("FlashSales");
  e.bonusSignal = std::make_shared<SignalAsset>("Bonus");
  e.soundOpenBoxSignal = std::make_shared<SignalAsset>("SoundOpenBox");
  e.soundRevealRewardSignal = std::make_shared<SignalAsset>("SoundRevealReward");
  e.soundGainAvatarSignal = std::make_shared<SignalAsset>("SoundGainAvatar");

  GameObject& gray = b.Ui("GrayBack", layer, UiRect::Stretch());
  e.canvasAnimationGrayBack = &b.AddCanvasGroup(gray, 0);
  e.canvasAnimationGrayBack->SetInteractable(false);
  e.canvasAnimationGrayBack->SetBlocksRaycasts(false);

  GameObject& kindsRoot = b.Ui("Kinds", layer, UiRect::Stretch());
  GameObject* avatarSingle = nullptr;
  for (int kind = 1; kind < AnimationRewardsExposer::kKindCount; ++kind) {
    RewardKindObjects& objects = e.kinds[static_cast<size_t>(kind)];
    if (kind == 19) {  // shares the common single avatar's root and timeline
      objects = e.kinds[18];
      continue;
    }
    GameObject& root = b.Ui(std::string("root") + kKindNames[kind], kindsRoot, UiRect::Stretch());
    root.SetActive(false);
    objects.root = &root;
    std::vector<std::string> tracks;
    if (kind >= 1 && kind <= 3) tracks = {"50_Pourcents"};
    if (kind == 15 || kind == 16) tracks = {"ADS", "PUB"};
    objects.playable = &AddDirector(b, root, KindTimeline(kind, seconds, e, tracks), layer);
    if ((kind >= 1 && kind <= 3) || kind == 6 || kind == 7 || (kind >= 9 && kind <= 11)) {
      objects.percent = &b.Ui(std::string("percent") + kKindNames[kind], root, UiRect::At({120, 120}, {120, 60}));
    }
    if (CountsCoins(kind)) {
      objects.startContainer = &b.Ui(std::string("startContainer") + kKindNames[kind], root, UiRect::At({}, {10, 10}))
                                    .GetTransform();
      objects.animationContainer =
          &b.Ui(std::string("animationContainer") + kKindNames[kind], root, UiRect::At({0, -200}, {300, 300}))
               .GetTransform();
    }
    if (kind == 18) avatarSingle = &root;
  }
  e.rootAvatarSolo = &b.Ui("rootAvatarSolo", *avatarSingle, UiRect::Stretch());
  e.rootAvatarSolo->SetActive(false);
  e.avatarSingleStartPoint = &b.Ui("avatarSingleStartPoint", *e.rootAvatarSolo, UiRect::At({0, -300}, {10, 10})).GetTransform();
  GameObject& avatarContainer = b.Ui("avatarSingleContainer", *e.rootAvatarSolo, UiRect::At({}, {300, 300}));
  e.avatarSingleContainer = &avatarContainer.GetTransform();
  e.avatarImgSolo = &b.AddImage(avatarContainer, "avatarImgSolo", UiRect::Stretch());
  // The effects live on a timeline of their own, driven beside the avatar's flight.
  auto effects = std::make_shared<TimelineAsset>("AvatarEffects");
  effects->SetFixedDuration(seconds);
  effects->AddTrack("Signals");
  effects->AddTrack("FX_gold");
  effects->AddTrack("FX_silver");
  e.playableSubTrackSolo = &AddDirector(b, *e.rootAvatarSolo, effects, layer);

  GameObject& ribbon = b.Ui("Ribbon", layer, UiRect::At({0, 500}, {1000, 180}));
  e.canvasRibbon = &b.AddCanvasGroup(ribbon, 0);
  e.textRibbonRewards = &b.AddText(ribbon, "textRibbonRewards", UiRect::Stretch(), "", 64);

  GameObject& buttons = b.Ui("Buttons", layer, UiRect::At({0, -600}, {1000, 400}));
  e.canvasButton = &b.AddCanvasGroup(buttons, 0);
  e.textRewardsInfo = &b.AddText(buttons, "textRewardsInfo", UiRect::At({0, 120}, {1000, 120}), "", 40);
  GameObject& row = b.Ui("Row", buttons, UiRect::At({0, -80}, {1000, 180}));
  AnimationRewardsLayerObjects objects;
  e.inGameHint = &AddLayerButton(b, row, "inGameHint", -300);
  e.inGameReveal = &AddLayerButton(b, row, "inGameReveal", -100);
  e.inGameShuffle = &AddLayerButton(b, row, "inGameShuffle", 100);
  e.tripleStars = &AddLayerButton(b, row, "tripleStars", 300);
  e.bonusWords = &AddLayerButton(b, row, "bonusWords", 0);
  objects.profileButton = &AddLayerButton(b, row, "splashProfileButton", 0);
  e.splashProfileButton = objects.profileButton;
  objects.coinCounter = &b.Ui("CoinCounter", layer, UiRect::At({-380, 820}, {200, 80}));
  if (look.camera && look.coinIcon) {
    GameObject& flights = b.Ui("Flights", layer, UiRect::Stretch());
    for (AnimationType kind : {AnimationType::GiftCoins, AnimationType::Coins, AnimationType::TreasureChest,
                               AnimationType::StopAdsSpecial}) {
      const RewardKindObjects& kindObjects = e.Kind(kind);
      AddCoinFlight(b, *kindObjects.playable, kindObjects, *objects.coinCounter, flights, look);
    }
  }

  layer.SetActive(false);
  b.Bind(kAnimationRewardsExposerId, e);
  objects.exposer = &e;
  return objects;
}

}  // namespace Lettora::Scripts::Runtime::Animations
