/*
 * Runs the treasure chest beside the grid: its fill display, its visibility, its tutorial
 * tooltips, the purchase of its key and the flight of collected coins. Most work starts in
 * handlers subscribed at initialisation, while the board calls in directly to collect coins or to
 * ask for a tooltip. Collected coins are credited at once, but the displayed number waits for the
 * flying copies to land, so the stored amount and the displayed one can differ for a while. A key
 * purchase goes out through the shop and comes back as a signal, which publishes the opening,
 * starts the reward animation and then moves the content to coins. The limits must be read before
 * any content is displayed, because the fill state, the button and the tooltips are derived from
 * them.
 */
#include "meta/economy/chest/treasure_chest_controller.h"

#include <algorithm>
#include <limits>

#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/tasks/waits.h"
#include "engine/tween/helpers.h"
#include "meta/economy/chest/treasure_chest_values.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/economy/shop/shop_catalogue.h"

namespace Lettora::Scripts::Runtime::TreasureChest {

using Currencies::CurrencyType;
using Reason = Currencies::CurrencyUpdateReason;
using engine::core::Vector3;

std::string TreasureChestController::GetTreasureChestProductId() { return Shop::TreasureChestProductId(); }

TreasureChestFillState TreasureChestController::FillStateOf(int32_t content, int32_t minValue, int32_t maxValue) {
  return Values::FillStateOf(content, minValue, maxValue);
}

int32_t TreasureChestController::RejectedCoins(int32_t collected, int32_t before, int32_t maxValue) {
  return Values::RejectedCoins(collected, before, maxValue);
}

// A missing director counts as zero seconds, so a wait built on it adds no time.
double TreasureChestController::DurationOf(const engine::scene::Ref<engine::scene::PlayableDirector>& director) {
  auto* d = director.Get();
  return d ? d->Duration() : 0.0;
}

// Compares a level index with a level number: with a minimum level of 10, a highest completed
// index of 9 is enough. Without save data the rule fails.
bool TreasureChestController::LevelRule() const {
  const auto& save = deps.currentSave->Value().UserSaveData;
  return save && save->MaxLevelIndexCompleted() >= deps.value->MinLevel() - 1;
}

// The chest becomes active only when the level rule holds and the completed tutorial step is at
// least 2. At step 1 coins may already be on the grid while the chest itself is still inactive.
void TreasureChestController::RefreshStatus() {
  coinsOnGridAvailable.SetValue(LevelRule());
  const bool active = coinsOnGridAvailable.Value() && deps.tutorial->GetTreasureChestCompletedStep() > 1;
  status.SetValue({active});
}

// Depends on two values that change separately, so both the status and the fill state
// subscriptions call it.
void TreasureChestController::RefreshButton() {
  if (!deps.chest) return;
  if (auto* button = deps.chest->Button.Get()) {
    button->SetInteractable(status.Value().Active && fillState.Value() != TreasureChestFillState::Unknown);
  }
}

// Changes only what is shown, not the stored amount. With limits of 100 and 500, a content of 40
// in the below-minimum state reads "40/100", and in the other states the second number is 500.
void TreasureChestController::SetDisplayedContent(int32_t content) {
  displayedContent = content;
  const auto state = FillStateOf(content, deps.value->MinValue(), deps.value->MaxValue());
  // Notifies even when the state is unchanged, so the shop key, the tooltip's buy button and the
  // chest images are brought in line on each call.
  fillState.SetValueAndForceNotify(state);
  if (!deps.chest) return;
  if (auto* text = deps.chest->Amount.Get()) {
    const int32_t limit = state == TreasureChestFillState::BelowMinimumLimit ? deps.value->MinValue() : deps.value->MaxValue();
    text->SetText(deps.localization->GetNumberStringFormat(content) + "/" + deps.localization->GetNumberStringFormat(limit));
  }
}

void TreasureChestController::InitializeController() {
  Disposable.Add(deps.updates->AsObservable().Subscribe([this](const Currencies::CurrencyUpdate& update) {
    // The chest's content is the Safe currency; updates of other currencies do not concern this
    // display.
    if (update.Type != CurrencyType::Safe) return;
    if (update.Reason == Reason::EarnFromGameGrid) {
      deferredUpdate = update;  // the coins are still flying: their landing counts it in
      return;
    }
    SetDisplayedContent(update.FinalAmount);
  }));
  Disposable.Add(fillState.AsObservable().Subscribe([this](TreasureChestFillState state) {
    const bool reached = state == TreasureChestFillState::AboveMinimumLimit || state == TreasureChestFillState::Full;
    keyVisibleInShop.SetValue(reached);
    deps.tutorial->SetBuyButtonInteractable(reached);
    RefreshButton();
    if (!deps.chest) return;
    if (auto* image = deps.chest->OpenedChestImage.Get()) image->SetActive(state != TreasureChestFillState::Full);
    if (auto* image = deps.chest->OpenedFullChestImage.Get()) image->SetActive(state == TreasureChestFillState::Full);
  }));
  Disposable.Add(status.AsObservable().Subscribe([this](const TreasureChestStatus&) { RefreshButton(); }));
  // Acts on the first completed loading only; a repeat would add another save subscription.
  Disposable.Add(deps.loadingCompleted->AsObservable().Subscribe([this, first = true](engine::rx::Unit) mutable {
    if (!first) return;
    first = false;
    // The limits come with the configuration values, which are ready by now.
    deps.value->ReadLimits();
    // Must follow the reading of the limits, since the fill state is computed from them.
    SetDisplayedContent(deps.value->CurrentAmount());
    RefreshStatus();
    // Subscribed here rather than with the others, so that a save change cannot evaluate the level
    // rule before the limits are read.
    Disposable.Add(deps.currentSave->AsObservable().Subscribe(
        [this](const ::User::CurrentUserSaveData<float>&) { RefreshStatus(); }));
  }));
  // A new grid starts a new record of delivered places; without the clearing, a place used again
  // on the next grid would be taken for a duplicate and its coin ignored.
  Disposable.Add(deps.board->GridTreasureAmount().Subscribe([this](int32_t coins) {
    gridChestCoins = coins;
    handedOver.clear();
  }));
  Disposable.Add(deps.board->DisplayNotices().Subscribe([this](ChestDisplayNotice notice) { Follow(notice); }));
  // The show timeline also ends for ordinary showings. The flag singles out the one started for
  // the before-collect tooltip, and is lowered first so that the tooltip opens once.
  Disposable.Add(deps.board->ShowChestCompleted().Subscribe([this](engine::rx::Unit) {
    if (!waitingForShowChestTooltip) return;
    waitingForShowChestTooltip = false;
    deps.tutorial->DisplayTutorialTooltip(2, TreasureChestTooltipOpenReason::Automatic, deps.value->MinValue(),
                                          deps.value->CurrentAmount());
  }));
  Disposable.Add(deps.keyPurchases->AsObservable().Subscribe([this](const Shop::TreasureChestKeyPurchased&) { OnKeyPurchased(); }));
  Disposable.Add(opened.AsObservable().Subscribe([this](const TreasureChestOpened& opening) { OnOpened(opening); }));
  Disposable.Add(deps.tutorial->TooltipClosed().Subscribe([this](const TreasureChestTooltipClosed& c) { OnTooltipClosed(c); }));
  // When the chest's reward animation ends or gives way to another, the listeners for a failed or
  // pending purchase are dropped, as that purchase has been settled.
  Disposable.Add(deps.animations->Status().AsObservable().Subscribe([this](const Animations::AnimationRewardsStatus& s) {
    const bool chest = s.OnGoing && s.Type == Animations::Entities::AnimationType::TreasureChest;
    if (playingOpenedAnimation && !chest) purchaseWatch.Clear();
    playingOpenedAnimation = chest;
  }));
  if (deps.chest) {
    if (auto* button = deps.chest->Button.Get()) {
      Disposable.Add(button->OnClick().Subscribe([this](engine::rx::Unit) { OnTap(); }));
    }
  }
  if (deps.storeReady) {
    Disposable.Add(deps.storeReady->AsObservable().Subscribe([this](const ::Shop::IAPInitializedInfo& ready) {
      if (ready.Success) ShowKeyPrice();
    }));
  }
}

void TreasureChestController::ShowKeyPrice() {
  if (!deps.catalogue) return;
  const Shop::ShopProductPtr key = deps.catalogue->ShopRemoteConfig().Find(GetTreasureChestProductId());
  // A product the store did not price keeps the scene's text.
  if (key && !key->PriceString.empty()) deps.tutorial->SetBuyButtonText(key->PriceString);
}

// Notices are ignored while the chest is inactive. At a level's end, 3 chest coins on the grid
// keep it in place if the level rule holds, and 0 coins let it hide.
void TreasureChestController::Follow(ChestDisplayNotice notice) {
  if (!status.Value().Active) return;
  switch (notice) {
    case ChestDisplayNotice::Showing:
      SetDisplayState(TreasureChestDisplayState::Shown);
      break;
    case ChestDisplayNotice::HidingAtLevelEnd:
      if (!LevelRule() || gridChestCoins <= 0) SetDisplayState(TreasureChestDisplayState::Hidden);
      break;
    case ChestDisplayNotice::Hiding:
      SetDisplayState(TreasureChestDisplayState::Hidden);
      break;
  }
}

// A repeated request is dropped, so a timeline is not started again for a state already reached.
void TreasureChestController::SetDisplayState(TreasureChestDisplayState state) {
  if (state == displayState) return;
  displayState = state;
  if (state == TreasureChestDisplayState::Shown) deps.board->PlayShowChest();
  if (state == TreasureChestDisplayState::Hidden) deps.board->PlayHideChest();
}

// The tooltip step follows the fill state: 2 below the minimum, 3 above it, 4 when full. An
// unknown state opens nothing.
void TreasureChestController::OnTap() {
  if (!deps.board->IsActionAllowed()) return;
  int32_t step = 0;
  switch (fillState.Value()) {
    case TreasureChestFillState::BelowMinimumLimit: step = 2; break;
    case TreasureChestFillState::AboveMinimumLimit: step = 3; break;
    case TreasureChestFillState::Full: step = 4; break;
    case TreasureChestFillState::Unknown: return;
  }
  deps.tutorial->DisplayTutorialTooltip(step, TreasureChestTooltipOpenReason::UserClickedOnTreasureChest,
                                        deps.value->MinValue(), deps.value->CurrentAmount());
}

// Opens step 1 only for a player who has completed no step, on a grid with chest coins, and while
// no other tip is on screen. The result tells the caller whether it opened.
bool TreasureChestController::TryToDisplayTutorialEnterLevel() {
  if (!LevelRule() || gridChestCoins <= 0 || deps.tutorial->GetTreasureChestCompletedStep() != 0 ||
      deps.tutorial->IsDisplayingTutorial() || deps.board->TipBoxShown()) {
    return false;
  }
  deps.tutorial->DisplayTutorialTooltip(1, TreasureChestTooltipOpenReason::Automatic, deps.value->MinValue(),
                                        deps.value->CurrentAmount());
  return true;
}

bool TreasureChestController::TryToDisplayTutorialBeforeCollect() {
  if (deps.tutorial->GetTreasureChestCompletedStep() != 1 || !LevelRule() || gridChestCoins <= 0) return false;
  // Raised before the show timeline is started, so that its end finds the flag set.
  waitingForShowChestTooltip = true;
  // Already beside the grid: no show timeline will end, so the tooltip opens now.
  if (displayState == TreasureChestDisplayState::Shown) {
    waitingForShowChestTooltip = false;
    deps.tutorial->DisplayTutorialTooltip(2, TreasureChestTooltipOpenReason::Automatic, deps.value->MinValue(),
                                          deps.value->CurrentAmount());
  } else {
    // At completed step 1 the chest is not yet active and the board's notices are ignored, so the
    // showing is started here. Recording the state keeps a later showing notice from playing it
    // again.
    displayState = TreasureChestDisplayState::Shown;
    deps.board->PlayShowChest();
  }
  return true;
}

bool TreasureChestController::TryToDisplayTutorialAfterCollect() {
  const int32_t step = deps.tutorial->GetTreasureChestCompletedStep();
  const int32_t content = deps.value->CurrentAmount();
  int32_t next = 0;
  // Steps advance one at a time. With limits of 100 and 500, a content of 500 at completed step 2
  // still gives step 3; step 4 needs step 3 completed first.
  if (step == 2 && content >= deps.value->MinValue()) next = 3;
  else if (step == 3 && content >= deps.value->MaxValue()) next = 4;
  if (next == 0) return false;
  deps.tutorial->DisplayTutorialTooltip(next, TreasureChestTooltipOpenReason::Automatic, deps.value->MinValue(), content);
  return true;
}

// The outcome arrives later through the key purchase signal, so the location is kept here until
// then. It is stored before the intent is added, in case the answer comes at once.
void TreasureChestController::PurchaseTreasureKey(PurchaseTreasureKeyFromLocation location) {
  pendingKeyLocation = location;
  deps.shop->AddPurchaseIntent(GetTreasureChestProductId());
}

void TreasureChestController::OnKeyPurchased() {
  // Comes before the amount is read, so the published opening carries the content as it stands
  // after the check.
  deps.value->CheckCurrentValue(Reason::TreasureChestMaxValueExceeded);
  opened.OnNext({deps.value->CurrentAmount(), pendingKeyLocation});
  // Cleared after publishing, so that a later key purchase does not inherit this location.
  pendingKeyLocation.reset();
}

void TreasureChestController::OnOpened(const TreasureChestOpened& opening) {
  using Animations::AnimationSource;
  // A purchase with no recorded location compares unequal to the shop and is therefore reported as
  // in-game.
  const auto source =
      opening.Location == PurchaseTreasureKeyFromLocation::Shop ? AnimationSource::Shop : AnimationSource::InGame;
  deps.animations->PlayRewardAnimation(
      Animations::AnimationRewardConfig(source, Animations::Entities::AnimationType::TreasureChest,
                                        std::make_shared<Currencies::Currency>(CurrencyType::Coins, opening.TreasureChestAmount),
                                        false),
      Token());
  // The animation takes its amount from the signal, not from the chest, so emptying the chest
  // afterwards does not change what it shows.
  deps.value->MoveContentToCoins();
}

void TreasureChestController::OnTooltipClosed(const TreasureChestTooltipClosed& closed) {
  // The status depends on the completed tutorial step, so it is worked out again at each close,
  // whatever the reason.
  RefreshStatus();
  if (closed.CloseReason != TreasureChestTooltipClosedReason::WantBuyKey) return;
  // Drops the listeners of an earlier attempt; otherwise one failure would be handled several
  // times.
  purchaseWatch.Clear();
  // A failure, or a purchase left pending: the player may buy it later from the shop, or the store complete it
  // later; either opening is the shop's.
  const auto leftToTheShop = [this] {
    pendingKeyLocation = PurchaseTreasureKeyFromLocation::Shop;
    purchaseWatch.Clear();
  };
  if (deps.purchaseFailures) {
    purchaseWatch.Add(deps.purchaseFailures->AsObservable().Subscribe([this, leftToTheShop](const engine::sdk::PurchaseFailure& failure) {
      // Failures of other products are ignored and leave the recorded location as it is.
      if (failure.productId == GetTreasureChestProductId()) leftToTheShop();
    }));
  }
  if (deps.purchasesLeftPending) {
    purchaseWatch.Add(
        deps.purchasesLeftPending->AsObservable().Subscribe([this, leftToTheShop](const engine::sdk::PendingPurchase& pending) {
          if (pending.product.id == GetTreasureChestProductId()) leftToTheShop();
        }));
  }
  // Comes after the listeners are in place, so that a failure reported at once is still heard and
  // replaces the in-game location set by this call.
  PurchaseTreasureKey(PurchaseTreasureKeyFromLocation::InGame);
}

// Goes through screen space: the point is projected with the camera that sees it, then placed on
// the coin layer with the foreground camera. A coin thus starts where the player sees it, although
// grid and layer use different cameras. Without a layer, or when the projection misses it, the
// input comes back unchanged.
Vector3 TreasureChestController::IntoCoinLayer(Vector3 world, const engine::scene::Camera* camera) const {
  auto* layer = deps.chest ? deps.chest->CoinsContainer.Get() : nullptr;
  if (!layer) return world;
  const auto screen = engine::scene::RectTransformUtility::WorldToScreenPoint(camera, world);
  Vector3 out = world;
  if (!engine::scene::RectTransformUtility::ScreenPointToWorldPointInRectangle(*layer, screen, deps.chest->ForegroundCamera,
                                                                              out)) {
    return world;
  }
  return out;
}

void TreasureChestController::CollectCoins(const std::vector<CoinToCollect>& coins) {
  // A coin handed over twice (same place on the same grid) is credited and flown once.
  std::vector<const CoinToCollect*> fresh;
  for (const auto& coin : coins) {
    auto* place = coin.CoinContainer.Get();
    // A coin without a container has no identity to compare, so it is accepted each time it is
    // handed over.
    if (place && std::find(handedOver.begin(), handedOver.end(), place) != handedOver.end()) continue;
    if (place) handedOver.push_back(place);
    fresh.push_back(&coin);
  }
  if (fresh.empty()) return;
  int64_t sum = 0;
  // Summed in 64 bits so that large amounts cannot overflow before the clamp. A negative amount
  // counts as zero: 2, -1 and 3 give 5.
  for (const auto* coin : fresh) sum += std::max(coin->CoinAmount, 0);
  const auto collected = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
  // Must be read before the credit, because the rejected share is worked out from the content as
  // it was.
  const int32_t before = deps.value->CurrentAmount();
  coinsCollected.OnNext({collected});
  deps.value->CreditCollectedCoins(collected);
  const int32_t rejected = RejectedCoins(collected, before, deps.value->MaxValue());
  if (deps.chest) {
    if (auto* particles = deps.chest->CoinRejectedParticleSystem.Get(); particles && rejected > 0) {
      // No more particles than coins collected now: 3 collected and 5 rejected allow 3.
      particles->SetMaxParticles(std::min(collected, rejected));
      particles->SetRandomSeed(static_cast<uint32_t>(random()));
    }
  }
  std::vector<Flying> flights;
  double freeCoinSeconds = 0;
  auto* layer = deps.chest ? deps.chest->CoinsContainer.Get() : nullptr;
  for (const auto* pointer : fresh) {
    const CoinToCollect& coin = *pointer;
    Flying flight;
    flight.container = coin.CoinContainer;
    flight.seconds = coin.MovementDuration;
    flight.ease = coin.MovementEasing;
    flight.freeCoinTimeline = coin.FreeCoinTimeline;
    // The whole batch waits for the longest of these timelines before it takes off.
    freeCoinSeconds = std::max(freeCoinSeconds, DurationOf(coin.FreeCoinTimeline));
    // The container's current position takes precedence over the one written in the coin.
    const Vector3 world = coin.CoinContainer ? coin.CoinContainer->GetTransform().Position() : coin.Position;
    flight.start = IntoCoinLayer(world, deps.board->BoardCamera());
    // Without a layer or a template the flight has no object, yet it stays in the batch: its
    // container is still hidden and its duration still counts.
    if (layer && coin.CoinObjectTemplate) {
      auto& object = engine::scene::Instantiate(*coin.CoinObjectTemplate, *layer, false);
      object.GetTransform().SetLocalScale({1, 1, 1});
      if (auto* place = coin.CoinContainer.Get()) object.GetTransform().SetLocalEulerAngles(place->GetTransform().LocalEulerAngles());
      // The width is kept for the landing scale, which is worked out when the batch takes off.
      if (auto* own = object.GetRectTransform()) flight.width = own->Rect().width;
      flight.object = &object;
    }
    flights.push_back(std::move(flight));
  }
  // Not awaited, so the caller goes on while the coins fly. The flights are moved in because the
  // task outlives the caller's list.
  Fly(std::move(flights), freeCoinSeconds, Token()).Forget();
}

void TreasureChestController::CountDisplayUpTo(int32_t target) {
  // A running count is finished before its value is read, so the new count starts from that one's
  // result rather than from a number in between.
  if (countTween && countTween->IsActive()) countTween->Complete();
  const auto from = static_cast<float>(displayedContent);
  if (!deps.tweens || !deps.chest || !deps.chest->Amount) {
    SetDisplayedContent(target);
    return;
  }
  // Each step goes through the full display update, so the images and the button change as the
  // number passes a limit. Values are rounded, so 41.6 shows as 42.
  countTween = deps.tweens->Value(from, static_cast<float>(target), engine::core::Seconds(kCountSeconds),
                                  [this](float value) { SetDisplayedContent(static_cast<int32_t>(std::lround(value))); });
  countTween->SetLink(std::weak_ptr<const void>(deps.chest->Amount->SharedObject()));
}

// Plays one batch from take-off to clean-up; several batches may overlap, sharing the open-request
// count and the deferred update. The parameters are taken by value because they must survive the
// suspensions.
engine::tasks::Task<> TreasureChestController::Fly(std::vector<Flying> flights, double freeCoinSeconds,
                                                   engine::tasks::CancellationToken token) {
  using engine::core::Seconds;
  try {
    for (auto& flight : flights) {
      if (auto* timeline = flight.freeCoinTimeline.Get()) timeline->Play();
    }
    if (deps.sounds && deps.sounds->FreeCoinSource) deps.sounds->FreeCoinSource->Play();
    co_await engine::tasks::Delay(Seconds(freeCoinSeconds), token);
    InGameTreasureChestExposer* chest = deps.chest.get();
    // Counts the batches that need the chest open. With two overlapping, the first opens it (0 to
    // 1), the second finds it open (1 to 2), and only the last to land closes it (1 to 0).
    if (openRequests++ == 0 && chest) {
      if (auto* open = chest->OpenChestTimeline.Get()) open->Play();
    }
    co_await engine::tasks::Delay(Seconds(chest ? DurationOf(chest->OpenChestTimeline) : 0.0), token);
    auto* end = chest ? chest->CoinAnimationEndPosition.Get() : nullptr;
    // The landing place is seen through the bonus rack's camera, not the grid's, so it is
    // converted with that one.
    const Vector3 target = end ? IntoCoinLayer(end->WorldCenter(), chest->BonusRackCamera) : Vector3{};
    double longest = 0;
    // Every coin lands at the size of the chest's landing place, measured against the last coin's width.
    const float lastWidth = flights.empty() ? 0.0f : flights.back().width;
    auto* layerRect = deps.chest ? deps.chest->CoinsContainer.Get() : nullptr;
    const float layerScale = layerRect ? layerRect->LossyScale().x : 1.0f;
    // Expresses the landing place's width in the layer's units: a width of 80 at scale 0.5 in a
    // layer of scale 2 gives 20. A coin 40 wide then lands at scale 0.5.
    const float endWidth =
        end && layerScale > 0 ? end->Rect().width * end->LossyScale().x / layerScale : 0.0f;
    // Without a usable width on either side the coins keep their size.
    const float landingScale = lastWidth > 0 && endWidth > 0 ? endWidth / lastWidth : 1.0f;
    for (auto& flight : flights) {
      longest = std::max(longest, flight.seconds);
      if (auto* container = flight.container.Get()) container->SetActive(false);
      auto* object = flight.object.Get();
      if (!object) continue;
      object->SetActive(true);
      auto& transform = object->GetTransform();
      transform.SetPosition(flight.start);
      // Without tweens or a landing place the coin stays at its start until the batch is hidden.
      if (!deps.tweens || !end) continue;
      engine::tween::Move(*deps.tweens, transform, target, Seconds(flight.seconds))
          .SetEase(flight.ease)
          .SetLink(std::weak_ptr<const void>(object->SharedObject()));
      engine::tween::LocalRotate(*deps.tweens, transform, Vector3{}, Seconds(flight.seconds))
          .SetLink(std::weak_ptr<const void>(object->SharedObject()));
      engine::tween::Scale(*deps.tweens, transform, landingScale, Seconds(flight.seconds))
          .SetLink(std::weak_ptr<const void>(object->SharedObject()));
      if (auto* graphic = object->GetComponentInChildren<engine::scene::Graphic>(true)) {
        // The delay equals the flight time, so a coin with a shorter flight fades on arrival while
        // longer ones are still travelling.
        engine::tween::Fade(*deps.tweens, *graphic, 0.0f, Seconds(kFadeSeconds))
            .SetDelay(Seconds(flight.seconds))
            .SetLink(std::weak_ptr<const void>(object->SharedObject()));
      }
    }
    co_await engine::tasks::Delay(Seconds(longest), token);
    for (auto& flight : flights) {
      if (auto* object = flight.object.Get()) object->SetActive(false);
    }
    if (deferredUpdate) {
      // The deferred update serves here only as a mark that the display is behind. The current
      // amount is read instead, so one landing also covers coins credited by a batch still in the
      // air.
      deferredUpdate.reset();
      CountDisplayUpTo(deps.value->CurrentAmount());
    }
    if (chest) {
      if (auto* arrived = chest->CoinArrivedInChestTimeline.Get()) {
        // Stopped first so that a landing soon after another plays the timeline from its
        // beginning.
        arrived->Stop();
        arrived->Play();
      }
    }
    if (deps.sounds && deps.sounds->AddCoins) deps.sounds->AddCoins->Play();
    if (deps.lightVibration) deps.lightVibration->Vibrate();
    co_await engine::tasks::Delay(Seconds(kFadeSeconds), token);
    if (--openRequests == 0 && chest) {
      if (auto* close = chest->CloseChestTimeline.Get()) close->Play();
    }
    co_await engine::tasks::Delay(Seconds(chest ? DurationOf(chest->CloseChestTimeline) : 0.0), token);
    // Published after the closing time has passed, once per batch, even when another batch still
    // holds the chest open.
    animationComplete.OnNext({});
    co_await engine::tasks::Delay(Seconds(kForgetSeconds), token);
    for (auto& flight : flights) {
      // The copies have been hidden since landing; one already gone by now is skipped.
      if (auto* object = flight.object.Get()) object->GetScene().Destroy(*object);
    }
  } catch (const engine::tasks::OperationCanceledException&) {
    // The scene ends: its objects go with it.
  }
}

}  // namespace Lettora::Scripts::Runtime::TreasureChest
