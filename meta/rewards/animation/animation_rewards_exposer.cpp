/*
 * Builds the reward layer's object tree in code and fills the exposer with pointers into it. Each
 * kind gets a hidden root and a timeline whose signals are bound to the layer's receiver; coin
 * flights, avatar parts and the bundle's box are added on top. Every time on these timelines is a
 * fraction of look.seconds, so one number stretches them together. Order matters: kind roots come
 * before the avatar and bundle content placed in them, and the profile button and coin counter
 * before the flights that end there. The small components at the top play a button's timelines and
 * swell the counter as coins arrive.
 */
#include "meta/rewards/animation/animation_rewards_exposer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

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
  // A button without this timeline ignores the call, and the buttons AddLayerButton makes get none
  // there.
  if (discountTimeline) discountTimeline->Play();
}
void RewardLayerButton::PlayUpdateTimeline() {
  if (updateTimeline) updateTimeline->Play();
}
void RewardLayerButton::SetActive(bool active) { GetGameObject().SetActive(active); }

void RewardCounterBump::Follow(const Timeline::NotificationReceiver& arrivals) {
  // Subscriptions add up in following_, so one counter can follow several coin flights; each
  // arrival calls Bump. The handler captures this, so it must not outlive the component.
  following_.Add(arrivals.SendNotification().Subscribe([this](engine::rx::Unit) { Bump(); }));
}

void RewardCounterBump::Update() {
  // At rest the scale is left alone, so the transform is written only while a bump is running.
  if (left_ <= 0) return;
  // Unscaled time keeps the swell running at its normal pace when the game's time scale is changed
  // or zero. Clamping at 0 lets the last frame write a scale for exactly the end of the bump.
  left_ = std::max(0.0f, left_ - static_cast<float>(GetScene().Manager().Time().unscaledDeltaTime));
  const float scale = 1 + kSwell * Swell();
  GetGameObject().GetTransform().SetLocalScale({scale, scale, 1});
}

namespace {

// Indexed by kind number and used for object and timeline names. Entries 18 and 19 repeat because
// those two kinds share one root. A new kind needs an entry here, and the number tests below have
// to be checked against it.
const char* const kKindNames[AnimationRewardsExposer::kKindCount] = {
    "",           "GiftHint", "GiftReveal",     "GiftShuffle",       "GiftFlashSales",   "GiftStarBoost", "GiftCoins",
    "GiftTripleStars", "Coins", "Hint",         "RevealWord",        "Shuffle",          "TreasureChest", "Hourglass",
    "InfiniteHourglass", "StopAds", "StopAdsSpecial", "Avatars",     "AvatarSingle",     "AvatarSingle",  "Bundle"};

bool IsGift(int kind) { return kind >= 1 && kind <= 7; }
// GiftCoins, Coins, TreasureChest and StopAdsSpecial. These kinds also get an animationContainer,
// which AddCoinFlight dereferences, so this test and the list of kinds given coin flights must
// agree.
bool CountsCoins(int kind) { return kind == 6 || kind == 8 || kind == 12 || kind == 16; }
bool UpdatesButtons(int kind) { return (kind >= 1 && kind <= 3) || kind == 5 || kind == 7 || (kind >= 9 && kind <= 11); }

/// A placeholder timeline: its signals on a track bound to the layer's receiver, and the named tracks the
/// kinds' setup mutes.
std::shared_ptr<TimelineAsset> KindTimeline(int kind, double seconds, const AnimationRewardsExposer& e,
                                            std::vector<std::string> namedTracks) {
  auto timeline = std::make_shared<TimelineAsset>(std::string(kKindNames[kind]));
  timeline->SetFixedDuration(seconds);
  // Has to be the first track: AddDirector binds the front track to the signal receiver, and
  // signals on another track would not get that binding.
  auto& signals = timeline->AddTrack("Signals");
  if (IsGift(kind)) signals.AddSignal(0.1 * seconds, e.soundOpenBoxSignal);
  if (kind == 4) signals.AddSignal(0.5 * seconds, e.flashSalesSignal);
  // Matches the end of the coin flight, which runs from 5 % to 60 % of the timeline, so the count
  // starts as that clip finishes.
  if (CountsCoins(kind)) signals.AddSignal(0.6 * seconds, e.coinsSignal);
  if (UpdatesButtons(kind)) signals.AddSignal(0.7 * seconds, e.bonusSignal);
  if (kind >= 17) signals.AddSignal(0.8 * seconds, e.soundGainAvatarSignal);
  signals.AddSignal(0.4 * seconds, e.soundRevealRewardSignal);
  // These tracks stay empty and unbound; they exist so that they can be found by name and muted.
  for (std::string& name : namedTracks) timeline->AddTrack(std::move(name));
  return timeline;
}

PlayableDirector& AddDirector(SceneBuilder& b, GameObject& holder, std::shared_ptr<TimelineAsset> timeline,
                              GameObject& receiver) {
  // The director sits on a child of the holder, named after it, so a holder can carry several
  // directors, as the bundle's root does.
  GameObject& object = b.Object(holder.Name() + "/Timeline", &holder);
  auto& director = object.AddComponent<PlayableDirector>();
  // Playing is left to the caller; otherwise showing a kind's root could start its timeline by
  // itself.
  director.SetPlayOnAwake(false);
  director.SetPlayableAsset(timeline);
  // Needs a timeline with at least one track, since front() on an empty list is undefined. Further
  // tracks are bound by whoever adds them.
  director.SetGenericBinding(*timeline->RootTracks().front(), &receiver);
  return director;
}

/// How far above its face a bonus button's centre stands: the bundle's flights land this far below it.
constexpr float kBonusLandingDepth = 370;

RewardLayerButton& AddLayerButton(SceneBuilder& b, GameObject& row, std::string name, float x, bool bonus = false) {
  constexpr float kSize = 180;
  // A bonus button's object stands 370 above the row and its face 370 below the object, so the
  // face ends at 0, level with the other buttons, while the object's centre is where a flight's
  // end offset is measured from.
  GameObject& object = b.Ui(name, row, UiRect::At({x, bonus ? kBonusLandingDepth : 0}, {kSize, kSize}));
  object.SetActive(false);
  auto& button = object.AddComponent<RewardLayerButton>();
  button.face = &b.Ui(std::move(name) + "/Face", object, UiRect::At({0, bonus ? -kBonusLandingDepth : 0}, {kSize, kSize}));
  return button;
}

/// The flight of `main` across the screen, on `plane`'s plane; with `fades`, it shows only while it flies.
Timeline::ElemTranslationAcrossScreenConfig& AddAcrossScreenFlight(SceneBuilder& b, GameObject& holder,
                                                                   engine::scene::Transform& main,
                                                                   engine::scene::RectTransform& plane, bool fades) {
  // Start and end points are not set here. The coin pile gets them in BuildBundle, and a bonus
  // slot gets them for each play, because its target button depends on the reward.
  auto& flight = b.Object(holder.Name() + "/Flight", &holder).AddComponent<Timeline::ElemTranslationAcrossScreenConfig>();
  flight.Main = &main;
  flight.Parent = &plane;
  flight.Curve = engine::scene::AnimationCurve::EaseInOut(0, 0, 1, 1);
  if (fades) {
    // Out of the box as the flight starts, into the button as it ends.
    flight.MainCanvas = &b.AddCanvasGroup(main.GetGameObject(), 0);
    // Fully visible for the first 85 % of the flight, then faded out by its end. Before the clip
    // runs the group's starting 0 keeps the element hidden.
    flight.AlphaCurve = engine::scene::AnimationCurve({{0, 1}, {0.85f, 1}, {1, 0}});
  }
  return flight;
}

/// Plays `flight` on `director`'s timeline over [start, start + length].
void AddFlightClip(PlayableDirector& director, Timeline::ElemTranslationAcrossScreenConfig& flight, double start,
                   double length) {
  auto& track = director.GetPlayableAsset()->AddTrack<Timeline::ElemTransitionAcrossScreenTrack>(
      flight.GetGameObject().Name());
  track.AddClip(start, length, std::make_shared<Timeline::ElemTranslationAcrossScreenAsset>());
  // The clip asset is created without settings, so this binding is what tells the track which
  // flight to move; without it the clip has no element.
  director.SetGenericBinding(track, &flight);
}

/// Eight coins from the kind's coin container to the counter, staggered, over the first 60 % of the timeline;
/// each coin's bump swells the counter.
void AddCoinFlight(SceneBuilder& b, PlayableDirector& director, const RewardKindObjects& kind, GameObject& counter,
                   RewardCounterBump& bump, GameObject& flightParent, const AnimationRewardsLayerLook& look) {
  namespace tl = Timeline;
  // The clip is an asset and can't point at scene objects, so it holds names that the director
  // resolves. Each name here must match a SetReferenceValue key below exactly.
  auto clip = std::make_shared<tl::GainResourcesAsset>();
  clip->Parent = {"Parent"};
  clip->StartPoint = {"Start"};
  clip->EndPoint = {"End"};
  clip->StartCamera = clip->EndCamera = clip->ForegroundCamera = {"Camera"};
  clip->Config = {"Config"};
  clip->Icon = look.coinIcon;
  clip->Curve = engine::scene::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // The length was fixed when the timeline was made, so adding the flight does not change it. For
  // 4 seconds the clip starts at 0.2 and lasts 2.2, ending at 2.4, which is also when the coins
  // signal fires.
  const double length = director.GetPlayableAsset()->Duration();
  director.GetPlayableAsset()->AddTrack("Flight").AddClip(0.05 * length, 0.55 * length, clip);
  auto& config = b.Object(director.GetGameObject().Name() + "/Coins", &director.GetGameObject()).AddComponent<tl::GainResourcesConfig>();
  config.SetNbElems(8);
  config.SetTimeBetweenElems(0.3f);
  // Flying coins are parented to the separate flights object and not to the kind's root.
  director.SetReferenceValue("Parent", flightParent.GetRectTransform());
  director.SetReferenceValue("Start", kind.animationContainer->GetGameObject().GetRectTransform());
  director.SetReferenceValue("End", counter.GetRectTransform());
  director.SetReferenceValue("Camera", look.camera);
  director.SetReferenceValue("Config", &config);
  // Arrivals are reported on the director's own object, one receiver per kind, and all of them
  // feed the same bump because the kinds share one counter.
  auto& arrivals = director.GetGameObject().AddComponent<tl::NotificationReceiver>();
  bump.Follow(arrivals);
}

namespace tr = ::Animation::Runtime::Scripts::Timeline;

/// A part view: its picture in a container that two translation clips move, the first to its place in the
/// layout over the first 40 % of the timeline, the second from there to the profile button from 50 % to 90 %.
std::shared_ptr<const engine::scene::Prefab> AvatarPartTemplate(double seconds) {
  // seconds is captured by value because the prefab keeps this function and can run it after
  // AvatarPartTemplate has returned. The timeline is made inside, so each run binds a timeline of
  // its own.
  return std::make_shared<const engine::scene::Prefab>("AvatarPart", true, [seconds](SceneBuilder& b, GameObject& root) {
    root.GetRectTransform()->SetSizeDelta({256, 256});
    auto& part = root.AddComponent<AnimationRewardAvatarPartExposer>();
    GameObject& container = b.Ui("Container", root, UiRect::At({}, {256, 256}));
    part.containerTransform = &container.GetTransform();
    part.avatarImg = &b.AddImage(container, "avatarImg", UiRect::Stretch());
    part.elemTranslationStart = &root.AddComponent<tr::Configs::ElemTranslationConfig>();
    part.elemTranslationEnd = &root.AddComponent<tr::Configs::ElemTranslationConfig>();
    // Both translations move the same container, so their clips must not overlap: the first ends
    // at 40 % and the second starts at 50 %, leaving the picture still for a tenth of the
    // timeline.
    part.elemTranslationStart->Main = part.elemTranslationEnd->Main = part.containerTransform;
    auto timeline = std::make_shared<TimelineAsset>("AvatarPart");
    timeline->SetFixedDuration(seconds);
    auto& toPlace = timeline->AddTrack<tr::Tracks::ElemTranslationTrack>("ToPlace");
    toPlace.AddClip(0, 0.4 * seconds, std::make_shared<tr::Assets::ElemTranslationAsset>());
    auto& toButton = timeline->AddTrack<tr::Tracks::ElemTranslationTrack>("ToButton");
    toButton.AddClip(0.5 * seconds, 0.4 * seconds, std::make_shared<tr::Assets::ElemTranslationAsset>());
    GameObject& holder = b.Object("Timeline", &root);
    auto& director = holder.AddComponent<PlayableDirector>();
    director.SetPlayOnAwake(false);
    director.SetPlayableAsset(timeline);
    // Each track is bound to its own config, which holds that move's end points. Swapping the two
    // would send the part to the button first.
    director.SetGenericBinding(toPlace, part.elemTranslationStart);
    director.SetGenericBinding(toButton, part.elemTranslationEnd);
    part.playableDirector = &director;
  });
}

/// The avatar layout's unit: the positions of the layout are in units of 200 design pixels.
constexpr float kAvatarLayoutUnit = 200;

void BuildAvatarParts(SceneBuilder& b, AnimationRewardsExposer& e, GameObject& rootAvatars, engine::scene::Transform& profileButton,
                      double seconds) {
  e.rootAvatarDuo = &b.Ui("rootAvatarDuo", rootAvatars, UiRect::Stretch());
  e.rootAvatarDuo->SetActive(false);
  // Starts 300 below the centre of the avatar root, outside the scaled layout, so its coordinates
  // are plain design pixels.
  e.avatarStartPoint = &b.Ui("avatarStartPoint", *e.rootAvatarDuo, UiRect::At({0, -300}, {10, 10})).GetTransform();
  GameObject& container = b.Ui("avatarContainer", *e.rootAvatarDuo, UiRect::At({}, {10, 10}));
  e.avatarContainer = &container.GetTransform();
  GameObject& layout = b.Ui("avatarLayout", container, UiRect::At({0, 300}, {10, 10}));
  // Scaling the parent lets AvatarLayoutFor's numbers be used directly as local positions: x -1.2
  // becomes 240 pixels left of the layout's origin, and y -1 becomes 200 below it, which is 100
  // above the container because the layout stands at 300.
  layout.GetTransform().SetLocalScale({kAvatarLayoutUnit, kAvatarLayoutUnit, 1});
  for (size_t i = 0; i < e.avatarPartStartPositions.size(); ++i) {
    // The points are created without a position of their own; which of them are used, and where
    // they stand, depends on the number of pictures.
    e.avatarPartStartPositions[i] = &b.Object("avatarPartStartPosition" + std::to_string(i), &layout).GetTransform();
  }
  // The parts end at the live button and not at a copied position, so the button must exist before
  // this function is called.
  e.avatarPartEndPosition = &profileButton;
  e.avatarPartExposerTemplate = AvatarPartTemplate(seconds);
}

/// The bundle's box under its kind's root: the base's pivot, a lid pivot per look, the coin pile and three
/// reward slots, with the open, close, coin and slot timelines (the open one marks where the coins start).
void BuildBundle(SceneBuilder& b, AnimationRewardsExposer& e, GameObject& rootBundle, GameObject& receiver,
                 GameObject& coinCounter, double seconds) {
  AnimationRewardBundleExposer& x = e.BundleExposer;
  x.BundlePivotRoot = &b.Ui("BundlePivotRoot", rootBundle, UiRect::At({0, 0}, {400, 260}));
  static const char* const kLooks[] = {"", "Stone", "Bronze", "Silver", "Gold", "Jade", "Diamond"};
  // Starts at 1 because index 0 stands for no look and gets no lid pivot. The empty first name
  // keeps the array aligned, so no subtraction is needed here, unlike in BundleAddresses. All lids
  // share one place, since a bundle shows one look.
  for (size_t look = 1; look < x.PivotCouvercleRoots.size(); ++look) {
    x.PivotCouvercleRoots[look] =
        &b.Ui(std::string(kLooks[look]) + "BundlePivotCouvercleRoot", rootBundle, UiRect::At({0, 190}, {440, 120}));
  }
  x.StartPositionCoins = &b.Ui("StartPositionCoins", rootBundle, UiRect::At({0, 60}, {10, 10})).GetTransform();
  GameObject& pile = b.Ui("ContainerProgPiece", rootBundle, UiRect::At({0, 60}, {200, 80}));
  x.ContainerProgPiece = &pile.GetTransform();
  x.CoinAmountText = &b.AddText(pile, "CoinAmountText", UiRect::Stretch(), "", 48);
  // Three is also the most that GetSortedRewardsNoCoins returns. The size is set before references
  // to the elements are taken, as a later resize could move them.
  x.SingleRewardConfigs.resize(3);
  for (size_t i = 0; i < x.SingleRewardConfigs.size(); ++i) {
    AnimationRewardBundleRewardSingleConfigExposer& slot = x.SingleRewardConfigs[i];
    GameObject& place = b.Ui("Slot" + std::to_string(i), rootBundle, UiRect::At({0, 60}, {200, 260}));
    // Two levels on purpose: the place stays still and carries the flight's config, while the
    // child is what the flight moves and fades, taking its picture and amount along.
    GameObject& moving = b.Ui("ContainerProgReward" + std::to_string(i), place, UiRect::Stretch());
    slot.ContainerProgReward = &moving.GetTransform();
    slot.RewardContainerRoot = &b.Ui("RewardContainerRoot", moving, UiRect::At({0, 30}, {200, 200}));
    slot.RewardAmountText = &b.AddText(moving, "RewardAmountText", UiRect::At({0, -110}, {200, 60}), "", 44);
  }
  // The bonuses leave the open box side by side, by their number, each on the side of its button (the second of
  // three is the shuffle, whose button is on the right), so no two paths cross.
  auto start = [&](const char* name, float across) {
    return b.Ui(name, rootBundle, UiRect::At({across, 340}, {10, 10})).GetRectTransform();
  };
  x.StartPositionReward1OneReward = start("StartPositionReward1OneReward", 0);
  x.StartPositionReward1TwoRewards = start("StartPositionReward1TwoRewards", -130);
  x.StartPositionReward2TwoRewards = start("StartPositionReward2TwoRewards", 130);
  x.StartPositionReward1ThreeRewards = start("StartPositionReward1ThreeRewards", 240);
  x.StartPositionReward2ThreeRewards = start("StartPositionReward2ThreeRewards", -240);
  x.StartPositionReward3ThreeRewards = start("StartPositionReward3ThreeRewards", 0);
  auto timeline = [&](const std::string& name, double length) {
    auto asset = std::make_shared<TimelineAsset>(name);
    asset->SetFixedDuration(length);
    // Added first so that AddDirector's binding of the front track reaches the signals.
    asset->AddTrack("Signals");
    return asset;
  };
  auto open = timeline("OpenBundle", seconds);
  open->RootTracks().front()->AddSignal(0.1 * seconds, e.soundOpenBoxSignal);
  // A separate track, left unbound, so this signal marks a time to be read and is not sent to the
  // layer's receiver.
  auto& marker = open->AddTrack("Coins");
  marker.AddSignal(0.5 * seconds, std::make_shared<SignalAsset>("PlayCoinsAnimation"));
  e.OpenBundleTimeline = &AddDirector(b, rootBundle, open, receiver);
  // AddDirector gives each director under this root the same name, so they are renamed to be told
  // apart. The coin flight below also takes its name from its renamed holder.
  e.OpenBundleTimeline->GetGameObject().SetName("OpenBundleTimeline");
  auto coins = timeline("CoinsRewardBundle", 0.5 * seconds);
  coins->RootTracks().front()->AddSignal(0.4 * seconds, e.coinsSignal);
  e.CoinsRewardBundleTimeline = &AddDirector(b, rootBundle, coins, receiver);
  e.CoinsRewardBundleTimeline->GetGameObject().SetName("CoinsRewardBundleTimeline");
  // Without fading, so no canvas group is added and the pile stays visible after it lands.
  auto& coinFlight = AddAcrossScreenFlight(b, e.CoinsRewardBundleTimeline->GetGameObject(), *x.ContainerProgPiece,
                                           *rootBundle.GetRectTransform(), false);
  coinFlight.StartPoint = x.StartPositionCoins->GetGameObject().GetRectTransform();
  coinFlight.EndPoint = coinCounter.GetRectTransform();
  // Ends at the same moment as the coins signal: with seconds at 5, both fall at 2.0 of a 2.5
  // second timeline.
  AddFlightClip(*e.CoinsRewardBundleTimeline, coinFlight, 0, 0.4 * seconds);
  x.CoinsElemTranslationAcrossScreenConfig = &coinFlight;
  const double flightSeconds = 0.8 * seconds;
  for (size_t n = 0; n < e.RewardsBundleTimelines.size(); ++n) {
    auto rewards = timeline("RewardsBundle" + std::to_string(n + 1), flightSeconds);
    // Fires as the slots' flights land, since their clips run from 10 % to 90 %. With seconds at
    // 5, flightSeconds is 4, the clips run from 0.4 to 3.6 and the signal comes at 3.6.
    rewards->RootTracks().front()->AddSignal(0.9 * flightSeconds, e.bonusSignal);
    e.RewardsBundleTimelines[n] = &AddDirector(b, rootBundle, rewards, receiver);
    e.RewardsBundleTimelines[n]->GetGameObject().SetName("RewardsBundleTimeline" + std::to_string(n + 1));
  }
  for (size_t i = 0; i < x.SingleRewardConfigs.size(); ++i) {
    AnimationRewardBundleRewardSingleConfigExposer& slot = x.SingleRewardConfigs[i];
    // The config goes on the slot's still parent. Positions are worked out on the bundle root's
    // plane, which all the slots and the coin pile share.
    auto& flight = AddAcrossScreenFlight(b, slot.ContainerProgReward->Parent()->GetGameObject(),
                                         *slot.ContainerProgReward, *rootBundle.GetRectTransform(), true);
    slot.RewardElemTranslationAcrossScreenConfig = &flight;
    // Slot i flies on the timelines of i + 1 rewards and more.
    for (size_t n = i; n < e.RewardsBundleTimelines.size(); ++n) {
      // One flight serves several timelines: slot 0 is on all of them, slot 1 starts at the
      // timeline for two rewards and slot 2 at the one for three, so a timeline never moves a slot
      // that has no reward.
      AddFlightClip(*e.RewardsBundleTimelines[n], flight, 0.1 * flightSeconds, 0.8 * flightSeconds);
    }
  }
  e.CloseBundleTimeline = &AddDirector(b, rootBundle, timeline("CloseBundle", 0.5 * seconds), receiver);
  e.CloseBundleTimeline->GetGameObject().SetName("CloseBundleTimeline");
}

}  // namespace

// Returns the pieces that other code needs beside the exposer. The caller decides through look
// whether coins fly: without a camera or an icon the rest of the layer is still built.
AnimationRewardsLayerObjects BuildAnimationRewardsLayer(SceneBuilder& b, GameObject& parent,
                                                        const AnimationRewardsLayerLook& look) {
  const double seconds = look.seconds;
  GameObject& layer = b.Ui("AnimationRewards", parent, UiRect::Stretch());
  auto& e = layer.AddComponent<AnimationRewardsExposer>();
  e.signalReceiver = &layer.AddComponent<engine::scene::SignalReceiver>();
  // The signals must exist before any timeline is made, because the timelines below hold these
  // very objects and a receiver tells them apart by asset.
  e.coinsSignal = std::make_shared<SignalAsset>("Coins");
  e.flashSalesSignal = std::make_shared<SignalAsset>("FlashSales");
  e.bonusSignal = std::make_shared<SignalAsset>("Bonus");
  e.soundOpenBoxSignal = std::make_shared<SignalAsset>("SoundOpenBox");
  e.soundRevealRewardSignal = std::make_shared<SignalAsset>("SoundRevealReward");
  e.soundGainAvatarSignal = std::make_shared<SignalAsset>("SoundGainAvatar");

  GameObject& gray = b.Ui("GrayBack", layer, UiRect::Stretch());
  e.canvasAnimationGrayBack = &b.AddCanvasGroup(gray, 0);
  e.canvasAnimationGrayBack->SetInteractable(false);
  // This group covers the whole screen, so it starts without catching input, which would otherwise
  // keep touches from whatever lies behind it.
  e.canvasAnimationGrayBack->SetBlocksRaycasts(false);

  GameObject& kindsRoot = b.Ui("Kinds", layer, UiRect::Stretch());
  GameObject* avatarSingle = nullptr;
  // Kind 0 has no name and no objects, so its entry in kinds keeps its defaults.
  for (int kind = 1; kind < AnimationRewardsExposer::kKindCount; ++kind) {
    RewardKindObjects& objects = e.kinds[static_cast<size_t>(kind)];
    if (kind == 19) {  // shares the common single avatar's root and timeline
      // Copies the pointers, so 18 has to be built first, and hiding or playing either kind acts
      // on the same objects.
      objects = e.kinds[18];
      continue;
    }
    GameObject& root = b.Ui(std::string("root") + kKindNames[kind], kindsRoot, UiRect::Stretch());
    root.SetActive(false);
    objects.root = &root;
    std::vector<std::string> tracks;
    // The names must match DiscountTrackName, StopAds_Ads and StopAds_Pub in the controller letter
    // for letter, or the track to mute is not found.
    if (kind >= 1 && kind <= 3) tracks = {"50_Pourcents"};
    if (kind == 15 || kind == 16) tracks = {"ADS", "PUB"};
    // Uses the tracks chosen just above and the layer as receiver, so one SignalReceiver hears
    // every kind.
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
  // Dereferences the root kept from kind 18, so that kind must stay in the loop above.
  e.rootAvatarSolo = &b.Ui("rootAvatarSolo", *avatarSingle, UiRect::Stretch());
  e.rootAvatarSolo->SetActive(false);
  e.avatarSingleStartPoint = &b.Ui("avatarSingleStartPoint", *e.rootAvatarSolo, UiRect::At({0, -300}, {10, 10})).GetTransform();
  GameObject& avatarContainer = b.Ui("avatarSingleContainer", *e.rootAvatarSolo, UiRect::At({}, {300, 300}));
  e.avatarSingleContainer = &avatarContainer.GetTransform();
  e.avatarImgSolo = &b.AddImage(avatarContainer, "avatarImgSolo", UiRect::Stretch());
  e.avatarFallbackAddress = "avatars/fallback";
  // The effects live on a timeline of their own, driven beside the avatar's flight.
  auto effects = std::make_shared<TimelineAsset>("AvatarEffects");
  effects->SetFixedDuration(seconds);
  effects->AddTrack("Signals");
  // Named as FX_Gold_TrackName and FX_Silver_TrackName in the controller expect. The signals track
  // stays in front for AddDirector, although it carries no signal.
  effects->AddTrack("FX_gold");
  effects->AddTrack("FX_silver");
  e.playableSubTrackSolo = &AddDirector(b, *e.rootAvatarSolo, effects, layer);

  GameObject& ribbon = b.Ui("Ribbon", layer, UiRect::At({0, 500}, {1000, 180}));
  // Ribbon and button row get a canvas group each, both starting at 0, so they can fade in apart
  // from each other and from the grey background.
  e.canvasRibbon = &b.AddCanvasGroup(ribbon, 0);
  e.textRibbonRewards = &b.AddText(ribbon, "textRibbonRewards", UiRect::Stretch(), "", 64);

  GameObject& buttons = b.Ui("Buttons", layer, UiRect::At({0, -600}, {1000, 400}));
  e.canvasButton = &b.AddCanvasGroup(buttons, 0);
  e.textRewardsInfo = &b.AddText(buttons, "textRewardsInfo", UiRect::At({0, 120}, {1000, 120}), "", 40);
  GameObject& row = b.Ui("Row", buttons, UiRect::At({0, -80}, {1000, 180}));
  AnimationRewardsLayerObjects objects;
  // The three bonus buttons are raised because bundle flights land on them. bonusWords and the
  // profile button share x 0 and all start hidden, so a kind shows just the ones it needs.
  e.inGameHint = &AddLayerButton(b, row, "inGameHint", -300, true);
  e.inGameReveal = &AddLayerButton(b, row, "inGameReveal", -100, true);
  e.inGameShuffle = &AddLayerButton(b, row, "inGameShuffle", 100, true);
  e.tripleStars = &AddLayerButton(b, row, "tripleStars", 300);
  e.bonusWords = &AddLayerButton(b, row, "bonusWords", 0);
  objects.profileButton = &AddLayerButton(b, row, "splashProfileButton", 0);
  e.splashProfileButton = objects.profileButton;
  // Takes the profile button made just above as the parts' target and places them under the root
  // the loop built for this kind.
  BuildAvatarParts(b, e, *e.Kind(AnimationType::AvatarCommonMultiple).root, objects.profileButton->GetGameObject().GetTransform(),
                   seconds);
  objects.coinCounter = &b.Ui("CoinCounter", layer, UiRect::At({-380, 820}, {200, 80}));
  BuildBundle(b, e, *e.Kind(AnimationType::Bundle).root, layer, *objects.coinCounter, seconds);
  // A coin flight needs both the camera and the picture. Without them no bump component is added,
  // and the coin kinds still play their timelines and send their signals.
  if (look.camera && look.coinIcon) {
    GameObject& flights = b.Ui("Flights", layer, UiRect::Stretch());
    objects.counterBump = &objects.coinCounter->AddComponent<RewardCounterBump>();
    // The kinds that CountsCoins accepts, and so the ones that have the container the coins start
    // from.
    for (AnimationType kind : {AnimationType::GiftCoins, AnimationType::Coins, AnimationType::TreasureChest,
                               AnimationType::StopAdsSpecial}) {
      const RewardKindObjects& kindObjects = e.Kind(kind);
      AddCoinFlight(b, *kindObjects.playable, kindObjects, *objects.coinCounter, *objects.counterBump, flights, look);
    }
  }

  layer.SetActive(false);
  // Bound once its pointers are filled in, so whoever resolves the exposer gets a complete layer,
  // still hidden.
  b.Bind(kAnimationRewardsExposerId, e);
  objects.exposer = &e;
  return objects;
}

}  // namespace Lettora::Scripts::Runtime::Animations
