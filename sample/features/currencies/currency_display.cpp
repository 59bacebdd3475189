/*
 * Turns balance updates into a moving Diamonds counter and into analytics events, through separate
 * subscriptions to the same update stream. The counter either writes an update's final amount or
 * tweens towards it, and every number passes through Write. The analytics side starts listening to
 * updates only after the tagging step has answered, and keeps the last loaded level to describe
 * where a change happened. Scene objects, tweens and several sources are optional, and a missing
 * one switches off just the part that needs it.
 */
#include "sample/features/currencies/currency_display.h"

#include <cmath>
#include <stdexcept>

#include "engine/rx/basic_sources.h"
#include "engine/rx/select.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace SampleGame::Scripts::Currencies {

using Reason = CurrencyUpdateReason;

bool CurrencyAnimationController::WrittenAtOnce(Reason reason) {
  return reason == Reason::Initialize || reason == Reason::InitializeByTransferringFromOldPlayerPref || reason == Reason::Loading ||
         reason == Reason::WelcomePack;
}

engine::rx::Observable<IncrementSoftCurrencySignal> IncrementSoftCurrencyAnimationStream::Describe() {
  // Without the missions' stream, subscribers get a stream that neither emits nor completes.
  if (!coins) return engine::rx::Never<IncrementSoftCurrencySignal>();
  return coins->AsObservable() | engine::rx::Select([](const engine::rx::Unit&) { return IncrementSoftCurrencySignal{}; });
}

void CurrencyAnimationController::InitializeController() {
  Disposable.Add(deps.updates->Subscribe([this](const Update& update) {
    if (update.Type != CurrencyType::Diamonds) return;
    if (WrittenAtOnce(update.Reason)) {
      Write(update.FinalAmount);
    } else {
      Animate(update);
    }
  }));
  // The resting scale is read once, before any bounce; read during one, it would take in the
  // swelling.
  if (deps.icon) iconScale = deps.icon->LocalScale();
  if (deps.increments) {
    Disposable.Add(deps.increments->Subscribe([this](const IncrementSoftCurrencySignal&) { Bounce(); }));
  }
  // The count's callback calls Write through this, so it must stop with the controller. Killed
  // without completing, the tweens do not jump to their end.
  Disposable.Add(engine::rx::Disposable::Create([this] {
    if (running && running->IsActive()) running->Kill();
    if (bounce && bounce->IsActive()) bounce->Kill();
  }));
}

void CurrencyAnimationController::Bounce() {
  if (!deps.tweens || !deps.icon) return;
  if (bounce && bounce->IsActive()) bounce->Kill(true);
  // Back at its own scale first, so bounces one over another never leave it swollen.
  deps.icon->SetLocalScale(iconScale);
  // The punch is the part above the resting size: a multiplier of 1.5 gives 0.5, so an icon at
  // scale 2 is punched by 1 on each axis.
  const float swell = kBounceMultiplier - 1;
  bounce = engine::tween::PunchScale(*deps.tweens, *deps.icon, {swell * iconScale.x, swell * iconScale.y, swell * iconScale.z},
                                     engine::core::Seconds(kBounceSeconds), 10, 1);
}

void CurrencyAnimationController::Animate(const Update& update) {
  // With nothing to animate with, the final balance is written directly; Write does nothing when
  // the text itself is missing.
  if (!deps.tweens || !deps.text) {
    Write(update.FinalAmount);
    return;
  }
  // A count under way jumps to its end first.
  if (running && running->IsActive()) running->Kill(true);
  // The update carries only the change and the result, so the start is worked back: a spend of 50
  // that leaves 70 has amount -50 and counts from 120 down to 70.
  const double from = update.FinalAmount - update.Amount;
  const double to = update.FinalAmount;
  Write(from);
  auto& tweens = *deps.tweens;
  auto& text = *deps.text;
  // The punch must start from normal size, whatever scale an earlier one left.
  text.GetRectTransform()->SetLocalScale({1, 1, 1});
  engine::tween::Sequence sequence = tweens.CreateSequence();
  sequence.Append(tweens.Value(from, to, engine::core::Seconds(kCountSeconds), [this](double value) { Write(value); }));
  // Joined, not appended, so the 0.3 s punch runs beside the start of the 2 s count.
  sequence.Join(engine::tween::PunchScale(tweens, *text.GetRectTransform(), {0.35f, 0.35f, 1}, engine::core::Seconds(0.3), 10, 1));
  // The link holds a weak pointer, so it does not itself keep the text's object alive.
  sequence.SetLink(std::weak_ptr<const void>(text.SharedObject()));
  sequence.Play();
  running = sequence;
}

void CurrencyAnimationController::Write(double value) {
  // Values between the ends of a count are fractional; rounding shows 95.4 as 95.
  if (deps.text) deps.text->SetText(deps.texts->GetNumberStringFormat(std::round(value)));
}

// Not the opposite of WrittenAtOnce: a welcome pack is written at once yet tagged, and a debug
// change is counted yet not tagged.
bool CurrenciesAnalyticController::Taggable(Reason reason) {
  return reason != Reason::Initialize && reason != Reason::InitializeByTransferringFromOldPlayerPref && reason != Reason::Loading &&
         reason != Reason::DebugPanel;
}

std::string CurrenciesAnalyticController::ReasonName(Reason reason) {
  switch (reason) {
    case Reason::WelcomePack:
      return "WelcomePack";
    case Reason::EarnFromPurchase:
      return "Purchase";
    case Reason::EarnFromMission:
      return "Mission";
    case Reason::EarnFromDailyReward:
      return "DailyReward";
    case Reason::EarnFromLeaderboard:
      return "Leaderboard";
    case Reason::SpendFromSplashMenuButton:
      return "SpendFromSplashMenuButton";
    case Reason::RewardedVideo:
      return "RewardedVideo";
    case Reason::SpendForUnlockQuiz:
      return "UnlockQuiz";
    case Reason::ResetAfterSeasonChange:
      return "ResetAfterSeasonChange";
    default:
      throw std::out_of_range("reason");
  }
}

// These are the names sent in events, and they differ from the enum: Diamonds goes out as "Coins".
std::string CurrenciesAnalyticController::CurrencyName(CurrencyType type) {
  switch (type) {
    case CurrencyType::Diamonds:
      return "Coins";
    case CurrencyType::SkipAd:
      return "SkipAd";
    case CurrencyType::PrestigePoints:
      return "Prestige_Points";
  }
  throw std::out_of_range("currencyType");
}

void CurrenciesAnalyticController::InitializeController() {
  // Followed from the start, before tagging is ready, so a level loaded early is already known
  // when the first event is sent.
  if (deps.levels) {
    Disposable.Add(deps.levels->Subscribe(
        [this](const ::Transitions::LevelConfigurationPtr<Levels::LevelConfigData>& loaded) { level = loaded; }));
  }
  if (!deps.taggingReady) return;
  Disposable.Add(deps.taggingReady->Subscribe([this](const ::Startup::FirebaseTagInitializedInfo&) {
    // A new signal replaces the subscription of the previous one.
    tagging.Dispose();
    tagging = deps.updates->Subscribe([this](const Update& update) { Tag(update); });
  }));
  // The update subscription is replaced at each signal, so it is held in its own field and
  // released here.
  Disposable.Add(engine::rx::Disposable::Create([this] { tagging.Dispose(); }));
}

void CurrenciesAnalyticController::Tag(const Update& update) {
  // Comes before the reason filter, so load-time and debug changes still refresh the stock: a
  // Loading update to 120 sets "stock_coins" to "120" and sends no event.
  if (update.Type == CurrencyType::Diamonds) {
    deps.events->SetStockCoins(update.FinalAmount);
    if (deps.analytics) deps.analytics->SetUserProperty("stock_coins", std::to_string(update.FinalAmount));
  }
  // Must precede ReasonName, which throws for the load-time reasons other than WelcomePack and for
  // debug changes.
  if (!Taggable(update.Reason)) return;
  // Index -1 and an empty id stand unless the change is a purchase, which fills in the product id,
  // or a rewarded video with a level loaded, which fills in both.
  int32_t levelIndex = -1;
  std::string objectId;
  if (update.Reason == Reason::EarnFromPurchase) {
    if (deps.shop) objectId = deps.shop->ProductIdPurchaseIntent().value_or("");
  } else if (update.Reason == Reason::RewardedVideo && level) {
    objectId = level->Id();
    levelIndex = level->LevelIndex();
  }
  // Before any level has loaded, the change counts as "normal".
  const std::string lattice = level && level->LevelType() == Common::LevelConfig::LevelType::DailyPuzzle ? "daily_puzzle" : "normal";
  deps.events->VirtualCurrency(ReasonName(update.Reason), CurrencyName(update.Type), update.Amount,
                               deps.balances->CurrencyCurrentValue(update.Type).Value(), true, lattice, levelIndex, objectId, nullptr);
}

}  // namespace SampleGame::Scripts::Currencies
