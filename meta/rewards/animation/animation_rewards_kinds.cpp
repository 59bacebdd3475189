// The setup step of each reward animation kind: root, timeline, texts, muted tracks and buttons.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/tasks/waits.h"
#include "engine/tasks/when_all.h"
#include "meta/rewards/animation/animation_rewards.h"
#include "meta/rewards/animation/animation_rewards_bundle.h"
#include "meta/rewards/playables/reward_playables.h"
#include "shared/utils/playable_director_extensions.h"

namespace Lettora::Scripts::Runtime::Animations {

using Currencies::CurrencyType;
using Entities::AnimationType;
using engine::tasks::CancellationToken;
using engine::tasks::Task;
using Utils::PlayableDirectorExtensions;
using Button = AnimationRewards::IAnimationRewardsButton;

namespace {

/// The six bonus kinds: each tied to one discount, one currency, one text and one button.
struct BonusKind {
  AnimationType type;
  TimedDiscountType discount;
  CurrencyType currency;
  // Localization key of the info text, used when the reward is an amount; a discount takes its
  // texts from the discount text source instead.
  const char* key;
  // A pointer to member rather than a button, so the table can be constant and the button is read
  // from the live exposer, as in e.*(bonus->button).
  Button* AnimationRewardsExposer::*button;
  // True for the gift kinds, whose timeline has its discount tracks muted or unmuted for each
  // animation; false leaves the timeline's tracks alone.
  bool discountTracks;
};

// A gift kind and its plain kind share discount, currency, text key and button, and differ in the
// last flag. A kind listed here is finished before the switch in SetRewardAnimationConfig, so a
// case for it there would not be reached.
const BonusKind kBonusKinds[] = {
    {AnimationType::GiftHint, TimedDiscountType::RevealLetter, CurrencyType::BonusHint, "Rewards_Hint_Description",
     &AnimationRewardsExposer::inGameHint, true},
    {AnimationType::GiftReveal, TimedDiscountType::RevealWord, CurrencyType::BonusRevealWord,
     "Rewards_Reveal_Description", &AnimationRewardsExposer::inGameReveal, true},
    {AnimationType::GiftShuffle, TimedDiscountType::Shuffle, CurrencyType::BonusShuffle, "Rewards_Shuffle_Description",
     &AnimationRewardsExposer::inGameShuffle, true},
    {AnimationType::Hint, TimedDiscountType::RevealLetter, CurrencyType::BonusHint, "Rewards_Hint_Description",
     &AnimationRewardsExposer::inGameHint, false},
    {AnimationType::Reveal, TimedDiscountType::RevealWord, CurrencyType::BonusRevealWord, "Rewards_Reveal_Description",
     &AnimationRewardsExposer::inGameReveal, false},
    {AnimationType::Shuffle, TimedDiscountType::Shuffle, CurrencyType::BonusShuffle, "Rewards_Shuffle_Description",
     &AnimationRewardsExposer::inGameShuffle, false},
};

// Null tells the caller that the kind is not one of the six and has to go through the switch.
const BonusKind* FindBonusKind(AnimationType type) {
  for (const BonusKind& kind : kBonusKinds) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

/// Reads nothing: without a reader every reward is shown as no currency.
struct Reader final : IAnimationRewardReader {
  // SetBundleAnimation hands this reader to BundleRewards when deps_.rewards is null, so that
  // class can always work on a reference.
  Common::Optional<ShownCurrency> AsCurrency(const ::Rewardables::IRewardable&) const override {
    return Common::Optionals::Empty<ShownCurrency>();
  }
  Common::Optional<int32_t> TimedDiscountMinutes(const ::Rewardables::IRewardable&) const override {
    return Common::Optionals::Empty<int32_t>();
  }
};

// Marks a first reward that is there but of the wrong sort, while an empty reward list gives
// std::out_of_range. The type is local to this file, so code elsewhere can catch it just as
// std::logic_error or a wider base, which std::out_of_range shares.
class InvalidCastException final : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Puts the moving container back at its start point before a new play, since a finished flight may
// have left it elsewhere. Local positions are copied, so the two coincide only if their parents
// share a frame. Kinds without these objects are skipped.
void MoveToStart(const RewardKindObjects& kind) {
  if (kind.animationContainer && kind.startContainer) {
    kind.animationContainer->SetLocalPosition(kind.startContainer->LocalPosition());
  }
}

}  // namespace

// A missing reader and a null first reward end in the same exception as a reward of another sort,
// so a caller that gets a result has an amount it can show.
ShownCurrency AnimationRewardsController::FirstCurrency(const AnimationRewardConfig& config) const {
  if (config.Rewards.empty()) throw std::out_of_range("Index was out of range: the animation has no reward");
  Common::Optional<ShownCurrency> currency;
  if (deps_.rewards && config.Rewards.front()) currency = deps_.rewards->AsCurrency(*config.Rewards.front());
  if (!currency.HasValue()) throw InvalidCastException("The first reward is not a currency");
  return currency.Value();
}

// Follows the same rules as FirstCurrency, but asks the reader for the minutes of a timed
// discount.
int32_t AnimationRewardsController::FirstDiscountMinutes(const AnimationRewardConfig& config) const {
  if (config.Rewards.empty()) throw std::out_of_range("Index was out of range: the animation has no reward");
  Common::Optional<int32_t> minutes;
  if (deps_.rewards && config.Rewards.front()) {
    minutes = deps_.rewards->TimedDiscountMinutes(*config.Rewards.front());
  }
  if (!minutes.HasValue()) throw InvalidCastException("The first reward is not a timed discount");
  return minutes.Value();
}

std::string AnimationRewardsController::CurrencyName(CurrencyType type) const {
  return deps_.currencies ? deps_.currencies->GetCurrencyName(type) : std::string();
}

// The title goes to the ribbon and the description to the info text. Without a text source both
// are set to empty strings, which clears what the previous animation wrote.
void AnimationRewardsController::SetDiscountTexts(TimedDiscountType type, int32_t minutes) {
  auto [title, description] = deps_.discountTexts ? deps_.discountTexts->GetLocalizationText(type, minutes)
                                                        : std::pair<std::string, std::string>();
  deps_.exposer->textRibbonRewards->SetText(title);
  deps_.exposer->textRewardsInfo->SetText(description);
}

// Chooses between two readings of the first reward: minutes of a timed discount when the config
// says Discount, otherwise an amount of currency. Each reading throws before a text is changed, so
// a wrong reward leaves the old texts standing. The badge is hidden for a plain amount, which has
// no discount to show.
void AnimationRewardsController::SetBonusTexts(const AnimationRewardConfig& config, TimedDiscountType discount,
                                               CurrencyType currency, const char* key, engine::scene::GameObject* badge) {
  if (config.Discount) {
    SetDiscountTexts(discount, FirstDiscountMinutes(config));
    return;
  }
  const ShownCurrency reward = FirstCurrency(config);
  deps_.exposer->textRewardsInfo->SetText(deps_.localization->Get(key, "", {std::to_string(reward.Amount)}));
  deps_.exposer->textRibbonRewards->SetText(CurrencyName(currency));
  if (badge) badge->SetActive(false);
}

// The amount appears in two forms: plain digits in the info text, so 1500 is passed as "1500", and
// the localized number format on the ribbon, between a plus sign and the currency's name.
void AnimationRewardsController::SetCoinTexts(const AnimationRewardConfig& config) {
  const ShownCurrency reward = FirstCurrency(config);
  deps_.exposer->textRewardsInfo->SetText(deps_.localization->Get("Rewards_Coins_Description", "", {std::to_string(reward.Amount)}));
  deps_.exposer->textRibbonRewards->SetText("+" + deps_.localization->GetNumberStringFormat(reward.Amount) + " " +
                                       CurrencyName(CurrencyType::Coins));
}

// Culture names may use a hyphen or an underscore, so both are brought to one form first: "fr-FR"
// becomes "fr_FR" and matches. The comparison is on the whole name, so "fr" or "fr-CA" gives
// false.
bool AnimationRewardsController::IsStopAdsPubAnimation() const {
  std::string language = deps_.localization->GetCultureInfo().Name();
  for (char& c : language) {
    if (c == '-') c = '_';
  }
  return language == "fr_FR" || language == "it_IT";
}

// Prepares the layer for one animation and returns what is left to do. Texts, track mutes and
// pictures are written to the exposer here, while setup.play is only stored for the caller to run
// later. The config is taken by reference and must outlive the task, because the bundle branch
// reads its rewards again after waiting for its loads.
Task<RewardAnimationSetup> AnimationRewardsController::SetRewardAnimationConfig(const AnimationRewardConfig& givenConfig,
                                                                               CancellationToken token) {
  const AnimationType type = givenConfig.Type;
  // Where the other kinds read a reward they take the first one, so a second would be dropped
  // unseen. An empty list passes this test and fails later, in the kinds that need a reward.
  if (type != AnimationType::StopAdsSpecial && type != AnimationType::Bundle && givenConfig.Rewards.size() > 1) {
    throw std::invalid_argument(
        "Multiple rewards are only available for AnimationType.Bundle or AnimationType.StopAdsSpecial");
  }
  // Checked before Kind() is called: the exposer's array has 21 places, so 20 is the last valid
  // index, and 0 is refused although it has a place.
  const int kind = static_cast<int>(type);
  if (kind < 1 || kind > 20) {
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'Type') Actual value was " +
                            std::to_string(kind) + ".");
  }
  AnimationRewardsExposer& e = *deps_.exposer;
  RewardKindObjects& objects = e.Kind(type);
  RewardAnimationSetup setup;
  setup.root = objects.root;
  // The default is to play the kind's own timeline; the single-avatar case below replaces it, and
  // the multiple-avatar and bundle cases return a setup of their own.
  setup.play = PlayTimeline(objects.playable);
  setup.showRibbon = kind <= 16;  // the avatar and bundle kinds show no ribbon
  auto buttons = [](std::vector<Button*> list) { return std::optional<std::vector<Button*>>(std::move(list)); };

  if (const BonusKind* bonus = FindBonusKind(type)) {
    SetBonusTexts(givenConfig, bonus->discount, bonus->currency, bonus->key, objects.percent);
    if (bonus->discountTracks && objects.playable) {
      // The last argument mutes: a config without Discount silences the discount tracks, and one
      // with it turns them on again, so the state left by an earlier animation does not matter.
      PlayableDirectorExtensions::MuteRootTracksAndSubControlTracks(*objects.playable, DiscountTrackName,
                                                                    !givenConfig.Discount);
    }
    setup.buttons = buttons({e.*(bonus->button)});
    co_return setup;
  }
  switch (type) {
    // Both texts are fixed, so this kind needs no reward in its config.
    case AnimationType::GiftFlashSales:
      e.textRibbonRewards->SetText(deps_.localization->Get("FlashSales_Popup_Title"));
      e.textRewardsInfo->SetText(deps_.localization->Get("FlashSales_Popup_Desc"));
      break;
    // This kind reads minutes whatever the config's Discount flag says, so its first reward must
    // be a timed discount.
    case AnimationType::GiftBonusWord:
      SetDiscountTexts(TimedDiscountType::BonusWordStarBoost, FirstDiscountMinutes(givenConfig));
      setup.buttons = buttons({e.bonusWords});
      break;
    // The three coin kinds share their texts and the reset of the flying container; GiftCoins also
    // has a badge to hide, as an amount of coins is not a discount.
    case AnimationType::GiftCoins:
    case AnimationType::Coins:
    case AnimationType::TreasureChest:
      SetCoinTexts(givenConfig);
      if (type == AnimationType::GiftCoins && objects.percent) objects.percent->SetActive(false);
      MoveToStart(objects);
      break;
    case AnimationType::GiftTripleStars:
      e.textRibbonRewards->SetText(CurrencyName(CurrencyType::TripleStars));
      e.textRewardsInfo->SetText(deps_.localization->Get("TripleStars_Popup_Desc"));
      if (objects.percent) objects.percent->SetActive(false);
      setup.buttons = buttons({e.tripleStars});
      break;
    case AnimationType::Hourglass: {
      const ShownCurrency reward = FirstCurrency(givenConfig);
      // An amount of 2 takes the plural name, while 1 takes the singular.
      e.textRibbonRewards->SetText("+" + std::to_string(reward.Amount) + " " +
                                   deps_.localization->Get(reward.Amount > 1 ? "Hourglass_name_plural" : "Hourglass_name"));
      // Without the daily puzzle timer the description is filled with 0 seconds.
      const int32_t seconds = deps_.dailyPuzzleTimer ? deps_.dailyPuzzleTimer->TimerTotalSeconds() : 0;
      e.textRewardsInfo->SetText(deps_.localization->Get("Rewards_Hourglass_Description", "", {std::to_string(seconds)}));
      break;
    }
    case AnimationType::InfiniteHourglass:
      e.textRibbonRewards->SetText(deps_.localization->Get("InfiniteHourGlass_Name"));
      e.textRewardsInfo->SetText(deps_.localization->Get("InfiniteHourglass_purchased_mesage"));
      break;
    case AnimationType::StopAds:
    case AnimationType::StopAdsSpecial: {
      if (type == AnimationType::StopAds) {
        e.textRibbonRewards->SetText(deps_.localization->Get("StopAdsPopup_Title"));
      } else {
        Common::Optional<ShownCurrency> coins;
        // Takes the first reward that is marked as a currency and that the reader can turn into an
        // amount; one it cannot read is passed over and the search goes on. Other rewards of the
        // offer are ignored here, and finding no match, which includes having no reader, throws.
        for (const auto& reward : givenConfig.Rewards) {
          if (reward && deps_.rewards &&
              reward->GetRewardType() == static_cast<int32_t>(::Rewardables::RewardableType::Currency)) {
            coins = deps_.rewards->AsCurrency(*reward);
            if (coins.HasValue()) break;
          }
        }
        if (!coins.HasValue()) throw std::invalid_argument("Sequence contains no matching element");
        e.textRibbonRewards->SetText(
            deps_.localization->Get("StopAdsSpecialOffer_Purchased", "", {std::to_string(coins.Value().Amount)}));
        MoveToStart(objects);
      }
      e.textRewardsInfo->SetText(deps_.localization->Get("Shop_StopAd_PurchasedMessage"));
      if (objects.playable) {
        const bool pub = IsStopAdsPubAnimation();
        // The two flags are opposites, so one version of the animation is heard and the other
        // muted. For "fr-FR" pub is true, which mutes StopAds_Ads and lets StopAds_Pub play.
        PlayableDirectorExtensions::MuteRootTracksAndSubControlTracks(*objects.playable,
                                                                      {{StopAds_Ads, pub}, {StopAds_Pub, !pub}});
      }
      break;
    }
    case AnimationType::AvatarCommonSingle:
    case AnimationType::AvatarGoldSingle: {
      const bool gold = type == AnimationType::AvatarGoldSingle;
      // Exactly one address is expected. Any other count, or a missing image, is logged and not
      // thrown, so the animation goes on with the picture the image already has.
      if (givenConfig.AssetsAddress.size() == 1 && e.avatarImgSolo) {
        // Awaited before the root is activated below, so the root is not switched on while the new
        // picture is still loading.
        co_await LoadSpriteToRendererTask(givenConfig.AssetsAddress.front(), *e.avatarImgSolo, token);
      } else {
        engine::core::Log::Error(std::string("Animation rewards config incorrects parameters AnimationType.") +
                                     (gold ? "AvatarGoldSingle" : "AvatarCommonSingle") + " animation " +
                                     std::to_string(givenConfig.AssetsAddress.size()) + "/1 (Parameter 'givenConfig')",
                                 "[AnimationRewardsController]");
      }
      if (e.rootAvatarSolo) e.rootAvatarSolo->SetActive(true);
      if (e.avatarSingleContainer && e.avatarSingleStartPoint) {
        e.avatarSingleContainer->SetLocalPosition(e.avatarSingleStartPoint->LocalPosition());
      }
      if (e.playableSubTrackSolo) {
        // Both single-avatar kinds use this one effects timeline, so each run must set both
        // tracks: gold unmutes the gold track and mutes the silver one, and the common avatar does
        // the reverse.
        PlayableDirectorExtensions::MuteRootTracks(*e.playableSubTrackSolo, FX_Gold_TrackName, !gold);
        PlayableDirectorExtensions::MuteRootTracks(*e.playableSubTrackSolo, FX_Silver_TrackName, gold);
      }
      auto* solo = objects.playable;
      auto* effects = e.playableSubTrackSolo;
      // Runs after this coroutine has ended, so it holds copies of the two pointers and no
      // reference to a local. The avatar's flight and its effects start together, and the task
      // ends when both have ended.
      setup.play = [solo, effects](CancellationToken t) -> Task<> {
        std::vector<Task<>> both;
        both.push_back(PlayTimelineOf(solo, t));
        both.push_back(PlayTimelineOf(effects, t));
        return engine::tasks::WhenAll(std::move(both));
      };
      setup.buttons = buttons({e.splashProfileButton});
      break;
    }
    case AnimationType::AvatarCommonMultiple: {
      // The number of addresses decides the layout. The setup begun above is dropped in favour of
      // the one SetAvatarPartAnimation builds.
      const AvatarLayout layout = AvatarLayoutFor(static_cast<int>(givenConfig.AssetsAddress.size()));
      co_return co_await SetAvatarPartAnimation(layout.positions, layout.scale, givenConfig.AssetsAddress, token);
    }
    case AnimationType::Bundle:
      co_return co_await SetBundleAnimation(givenConfig, token);
    default:
      break;
  }
  co_return setup;
}

// Fits the pool of part views to the number of avatars, aims each part's two flights, loads the
// pictures and returns a play step for the lot. The addresses must hold at least as many entries
// as the positions, as both are read with the same index.
Task<RewardAnimationSetup> AnimationRewardsController::SetAvatarPartAnimation(const AnimationPositionTuple& positions,
                                                                             engine::core::Vector3 scale,
                                                                             std::vector<std::string> addresses,
                                                                             CancellationToken token) {
  AnimationRewardsExposer& e = *deps_.exposer;
  const size_t count = static_cast<size_t>(positions.Count());
  // The pool only grows: going from two avatars to five makes three new views and keeps the old
  // ones. Without a template the loop stops at once, and the loop below is bounded by the list's
  // size too, so it uses the views there are.
  while (e.avatarPartExposerList.size() < count && e.avatarPartExposerTemplate) {
    engine::scene::GameObject& copy = engine::scene::Instantiate(*e.avatarPartExposerTemplate, e.rootAvatarDuo->GetTransform());
    e.avatarPartExposerList.push_back(copy.GetComponent<AnimationRewardAvatarPartExposer>());
  }
  // Views made for a larger animation stay for the next one, hidden.
  for (size_t i = count; i < e.avatarPartExposerList.size(); ++i) e.avatarPartExposerList[i]->GetGameObject().SetActive(false);
  std::vector<engine::scene::PlayableDirector*> timelines;
  std::vector<Task<>> loads;
  for (size_t i = 0; i < count && i < e.avatarPartExposerList.size(); ++i) {
    AnimationRewardAvatarPartExposer& part = *e.avatarPartExposerList[i];
    // The exposer has six of these places, so a layout may have at most six positions.
    engine::scene::Transform* place = e.avatarPartStartPositions[i];
    part.GetGameObject().SetActive(true);
    part.containerTransform->SetLocalScale(scale);
    // The place ends the first flight and starts the second, so a part leaves from the very spot
    // it reached. The configs are given the transform itself and not its coordinates, which is why
    // it can still be moved a few lines below.
    part.elemTranslationStart->Start = e.avatarStartPoint;
    part.elemTranslationStart->End = place;
    part.elemTranslationEnd->Start = place;
    part.elemTranslationEnd->End = e.avatarPartEndPosition;
    place->SetLocalPosition(positions.Item(static_cast<int>(i)));
    timelines.push_back(part.playableDirector);
    loads.push_back(LoadSpriteToRendererTask(addresses[i], *part.avatarImg, token));
  }
  // The pictures load side by side, and the root is shown once the last of them is done, so the
  // avatars appear as a group.
  co_await engine::tasks::WhenAll(std::move(loads));
  e.rootAvatarDuo->SetActive(true);
  e.avatarContainer->SetLocalPosition(e.avatarStartPoint->LocalPosition());
  RewardKindObjects& kind = e.Kind(AnimationType::AvatarCommonMultiple);
  // The kind's own timeline joins those of the parts, so three avatars give four timelines that
  // run together.
  timelines.push_back(kind.playable);
  RewardAnimationSetup setup;
  setup.root = kind.root;
  // Captures the list by copy, because this function's frame is gone when the caller starts the
  // play.
  setup.play = [timelines](CancellationToken t) -> Task<> {
    std::vector<Task<>> all;
    for (auto* timeline : timelines) all.push_back(PlayTimelineOf(timeline, t));
    return engine::tasks::WhenAll(std::move(all));
  };
  setup.buttons = std::vector<Button*>{e.splashProfileButton};
  co_return setup;
}

namespace {

/// When the open timeline starts the coins: its root tracks' first signals named "PlayCoinsAnimation", the last
/// track's winning; 0 without one.
double CoinStartTime(const engine::scene::PlayableDirector* open) {
  double start = 0;
  if (!open || !open->GetPlayableAsset()) return start;
  for (const auto& track : open->GetPlayableAsset()->RootTracks()) {
    // Looks at the first marker of each track and no further, so a matching signal behind another
    // one is missed. With two tracks whose first markers match at 0.5 and 1.2, the result is 1.2.
    if (!track->Markers().empty() && track->Markers().front()->Signal().Name() == "PlayCoinsAnimation") {
      start = track->Markers().front()->Time();
    }
  }
  return start;
}

}  // namespace

// Loads the box, its lid and the reward objects one after another, then switches on the buttons,
// sets the texts and stores the play step. The order of the sorted rewards is the link between the
// steps: reward i is loaded into slot i here and flies from slot i in
// SetAndGetBundleRewardAnimation.
Task<RewardAnimationSetup> AnimationRewardsController::SetBundleAnimation(const AnimationRewardConfig& givenConfig,
                                                                         CancellationToken token) {
  AnimationRewardsExposer& e = *deps_.exposer;
  AnimationRewardBundleExposer& x = e.BundleExposer;
  const std::array<std::string, 2> box = BundleAddresses(givenConfig.BundleType);
  Reader none;
  // The cast gives both branches of the choice one type, so a reference is passed on and no copy
  // is made. The fallback reader is a local declared first, so it outlives the object that uses
  // it.
  const BundleRewards bundle(deps_.rewards ? *deps_.rewards : static_cast<const IAnimationRewardReader&>(none));
  std::vector<ShownCurrency> sorted = bundle.GetSortedRewardsNoCoins(givenConfig);
  if (x.BundlePivotRoot) co_await LoadAndPlaceObject(box[0], *x.BundlePivotRoot, token);
  // A look outside the array's seven places throws from at(); a look without a lid parent just
  // loads no lid.
  if (auto* lid = x.PivotCouvercleRoots.at(static_cast<size_t>(givenConfig.BundleType))) {
    co_await LoadAndPlaceObject(box[1], *lid, token);
  }
  // Has to come before the loop, which indexes the slots by reward without a check of its own.
  if (sorted.size() > x.SingleRewardConfigs.size()) throw std::runtime_error("Incorrect SingleRewardConfigs count");
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (auto* slot = x.SingleRewardConfigs[i].RewardContainerRoot) {
      co_await LoadAndPlaceObject(BundleRewards::GetAdressableForReward(sorted[i].Type), *slot, token);
    }
  }

  RewardAnimationSetup setup;
  setup.root = e.Kind(AnimationType::Bundle).root;
  std::vector<Button*> shown;
  for (const ShownCurrency& reward : sorted) {
    // Throws for a currency without a button, so null here means the scene has not set that
    // button. Those found are shown during setup, before the play begins, and are also handed to
    // the caller.
    if (Button* button = GetButtonForReward(reward.Type)) {
      button->SetActive(true);
      shown.push_back(button);
    }
  }
  setup.buttons = std::move(shown);

  Common::Optional<ShownCurrency> coins;
  for (const auto& reward : givenConfig.Rewards) {
    if (reward && bundle.RewardIsCoin(*reward) && deps_.rewards) {
      coins = deps_.rewards->AsCurrency(*reward);
      break;
    }
  }
  auto* open = e.OpenBundleTimeline;
  auto* close = e.CloseBundleTimeline;
  // Zero stands for two cases that are treated alike from here on: no coins in the bundle, or an
  // open timeline without a usable coin marker.
  const double coinStart = coins.HasValue() ? CoinStartTime(open) : 0;
  if (coins.HasValue()) {
    if (x.ContainerProgPiece && x.StartPositionCoins) x.ContainerProgPiece->SetLocalPosition(x.StartPositionCoins->LocalPosition());
    if (x.CoinAmountText) x.CoinAmountText->SetText("+" + std::to_string(coins.Value().Amount));
  }
  if (coinStart <= 0) {
    e.textRewardsInfo->SetText(deps_.localization->Get("Rewards_Bundle_Description"));
    e.textRibbonRewards->SetText(deps_.localization->Get("Rewards_Bundle_Description2"));
    for (AnimationType badge : {AnimationType::Shuffle, AnimationType::Reveal, AnimationType::Hint}) {
      if (auto* percent = e.Kind(badge).percent) percent->SetActive(false);
    }
  }
  // A marker at 1.5 keeps the pile, which then starts 1.5 seconds into the opening. At 0 the pile
  // is null, and PlayBundle waits for the whole opening instead.
  auto* pile = coinStart > 0 ? e.CoinsRewardBundleTimeline : nullptr;
  // Captures this, so the controller must be alive whenever the play runs; the rewards are copied,
  // as the local list is gone by then.
  setup.play = [this, open, close, pile, coinStart, sorted](CancellationToken t) {
    return PlayBundle(open, close, pile, coinStart, sorted, std::move(t));
  };
  co_return setup;
}

// Runs the bundle in order: opening, coins if there are any, reward flights, closing. With coins
// the opening is started and not awaited, so the flights wait for the end of the pile and not for
// that of the opening. Closing also plays when the bundle holds nothing but coins.
Task<> AnimationRewardsController::PlayBundle(engine::scene::PlayableDirector* open,
                                              engine::scene::PlayableDirector* close,
                                              engine::scene::PlayableDirector* coinPile, double coinStart,
                                              std::vector<ShownCurrency> rewards, CancellationToken token) {
  if (coinPile) {
    // The coins start at the open timeline's marker while the box goes on opening.
    PlayTimelineOf(open, token).Forget();
    co_await engine::tasks::Delay(engine::core::Seconds(coinStart), token);
    co_await PlayTimelineOf(coinPile, token);
  } else {
    co_await PlayTimelineOf(open, token);
  }
  co_await SetAndGetBundleRewardAnimation(std::move(rewards), token);
  co_await PlayTimelineOf(close, token);
}

Task<> AnimationRewardsController::SetAndGetBundleRewardAnimation(std::vector<ShownCurrency> rewards,
                                                                  CancellationToken token) {
  // A bundle of coins alone ends here. The test must stay ahead of the lookup below, where size()
  // - 1 on an empty list would wrap round to a huge index.
  if (rewards.empty()) co_return;
  AnimationRewardsExposer& e = *deps_.exposer;
  AnimationRewardBundleExposer& x = e.BundleExposer;
  // Slot i holds sorted reward i, flying from its start point to its button, offset below and beside it.
  struct Flight {
    engine::scene::RectTransform* start;
    engine::core::Vector2 offset;
  };
  // The number in a start point's name is not the slot's index: with three rewards slot 0 uses
  // point 3 and lands centred, slot 1 uses point 1 and lands 85 to the left, and slot 2 uses point
  // 2 and lands 85 to the right.
  const std::vector<Flight> flights =
      rewards.size() == 1   ? std::vector<Flight>{{x.StartPositionReward1OneReward, {0, -360}}}
      : rewards.size() == 2 ? std::vector<Flight>{{x.StartPositionReward1TwoRewards, {70, -380}},
                                                  {x.StartPositionReward2TwoRewards, {-70, -380}}}
                            : std::vector<Flight>{{x.StartPositionReward3ThreeRewards, {0, -360}},
                                                  {x.StartPositionReward1ThreeRewards, {-85, -360}},
                                                  {x.StartPositionReward2ThreeRewards, {85, -360}}};
  for (size_t i = 0; i < rewards.size(); ++i) ResetPositionsAndRewardAmount(i, rewards[i], flights[i].start, flights[i].offset);
  // The timelines are stored by count less one, so two rewards play the one at index 1. All slots
  // must be aimed before this starts, as the flights read their points from the slot configs.
  co_await PlayTimelineOf(e.RewardsBundleTimelines.at(rewards.size() - 1), std::move(token));
}

// Aims one slot's flight and resets what it shows. Slot and button are looked up first, and both
// lookups throw on a bad value, so a failure leaves the slot as it was.
void AnimationRewardsController::ResetPositionsAndRewardAmount(size_t index, const ShownCurrency& reward,
                                                               engine::scene::RectTransform* startPoint,
                                                               engine::core::Vector2 endOffset) {
  auto& slots = deps_.exposer->BundleExposer.SingleRewardConfigs;
  if (index >= slots.size()) throw std::runtime_error("SingleRewardConfigs is null or empty or index is not correct");
  AnimationRewardBundleRewardSingleConfigExposer& slot = slots[index];
  Button* button = GetButtonForReward(reward.Type);
  if (auto* flight = slot.RewardElemTranslationAcrossScreenConfig) {
    // The layer's buttons are scene components; one that is not has no place to fly to.
    auto* component = dynamic_cast<engine::scene::Component*>(button);
    // The cast goes sideways from the button interface to the scene component, which works for
    // RewardLayerButton because it derives from both. A null button also gives a null component,
    // and so a null end point.
    flight->EndPoint = component ? component->GetGameObject().GetRectTransform() : nullptr;
    flight->StartPoint = startPoint;
    flight->DecalEndPoint = endOffset;
  }
  // Back to the origin of its parent, so that a repeated bundle does not begin where the last
  // flight ended.
  if (slot.ContainerProgReward) slot.ContainerProgReward->SetLocalPosition({0, 0, 0});
  if (slot.RewardAmountText) slot.RewardAmountText->SetText("+" + std::to_string(reward.Amount));
}

// Covers the three bonuses a bundle can fly to a button. Coins throw like any other currency, so
// they must be taken out of the list beforehand, as SetBundleAnimation does with
// GetSortedRewardsNoCoins. The result is null when the scene has not set the button.
Button* AnimationRewardsController::GetButtonForReward(CurrencyType type) const {
  AnimationRewardsExposer& e = *deps_.exposer;
  switch (type) {
    case CurrencyType::BonusRevealWord: return e.inGameReveal;
    case CurrencyType::BonusHint: return e.inGameHint;
    case CurrencyType::BonusShuffle: return e.inGameShuffle;
    default:
      throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type') Actual value was " +
                              std::to_string(static_cast<int>(type)) + ".");
  }
}

}  // namespace Lettora::Scripts::Runtime::Animations
