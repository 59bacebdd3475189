/*
 * Chooses which star multiplier the end-of-level menu offers, shows it, and credits the extra
 * stars once it is applied. ResetAndPrepareButton stores the level and picks a look from the
 * running boosters and the TripleStars balance; for a booster look it also registers countdown
 * texts, which StopTimers has to release before the next booster preparation. ApplyMultiplier
 * reads boosters and balance anew and hands the choice to HandleStarMultiplier, which books the
 * stars and switches the block to its final look. A subscription made in the constructor remembers
 * the last granted booster for the activation tip.
 */
#include "game/levels/end/star_multiplier.h"

#include <algorithm>

#include "shared/config_values/default_config_keys.h"
#include "shared/utils/canvas_group_extensions.h"
#include "shared/utils/playable_director_extensions.h"
#include "engine/core/log.h"
#include "engine/tasks/suppress.h"
#include "engine/tasks/waits.h"
#include "foundations/result/argument_errors.h"

namespace Lettora::Scripts::Runtime::EndGame {
namespace {

using Keys = DefaultConfig::DefaultConfigKeys;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;

void SetShown(engine::scene::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

/// The activation tip ends only by its got-it button.
engine::tasks::Task<> UntilTheTipEnds(engine::tasks::CancellationToken tipToken) {
  // This wait ends through cancellation alone; suppressing the throw turns that into a normal end,
  // so closing the tip does not surface as an exception.
  co_await engine::tasks::SuppressCancellationThrow(engine::tasks::Never(tipToken));
}

}  // namespace

void EndGameStarMultiplierExposer::Reset() {
  if (auto* group = canvasGroup.Get()) Utils::CanvasGroupExtensions::SetAlphaInteractableBlockRaycast(*group, false);
  if (auto* timeline = timelineButtonToRewardedStars.Get()) Utils::PlayableDirectorExtensions::EvaluateTime(*timeline, 0);
}

void EndGameStarMultiplierExposer::SetVisualState(VisualState visualState) {
  SetShown(adsX2ButtonRoot, false);
  SetShown(adsX3ButtonRoot, false);
  SetShown(boosterX2ButtonRoot, false);
  SetShown(boosterX3ButtonRoot, false);
  if (auto* group = rewardedStarsCanvasGroup.Get()) group->GetGameObject().SetActive(false);
  switch (visualState) {
    case VisualState::AdsX2:
      SetShown(adsX2ButtonRoot, true);
      SetShown(rewardedStarsTimerRoot, false);
      return;
    case VisualState::AdsX3:
      SetShown(adsX3ButtonRoot, true);
      SetShown(rewardedStarsTimerRoot, false);
      return;
    case VisualState::BoosterX2:
      SetShown(boosterX2ButtonRoot, true);
      SetShown(rewardedStarsTimerRoot, true);
      return;
    case VisualState::BoosterX3:
      SetShown(boosterX3ButtonRoot, true);
      SetShown(rewardedStarsTimerRoot, true);
      return;
    // The timer root is left as the previous state set it: after a booster the countdown stays on
    // with the multiplied stars, after an ad button it stays hidden.
    case VisualState::RewardedStars:
      if (auto* group = rewardedStarsCanvasGroup.Get()) group->GetGameObject().SetActive(true);
      return;
  }
  throw Brovik::Common::ArgumentOutOfRangeException("visualState", "Unknown star multiplier visual state");
}

void EndGameBuyBoosterExposer::SetVisualState(VisualState state) {
  visualState = state;
  if (auto* button = buyBoosterPopupButton.Get()) button->SetInteractable(state == VisualState::Enabled);
}

// The parameters are moved from by the time the body runs, so the subscription goes through
// this->discounts; the bare name would be the emptied parameter.
EndGameStarMultiplier::EndGameStarMultiplier(
    std::shared_ptr<EndGameStarMultiplierExposer> exposer, std::shared_ptr<EndGameBuyBoosterExposer> buyBoosterExposer,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<Currencies::ICurrenciesCurrentValueController> currentValues,
    std::shared_ptr<Currencies::ICurrenciesBalanceController> balances,
    std::shared_ptr<IAdFreeStarMultiplierDiscounts> discounts,
    std::shared_ptr<::Localization::IRemainingTimeTextController> remainingTimeTextController,
    std::shared_ptr<IEndGameTutorialService> tutorialService)
    : exposer(std::move(exposer)),
      buyBoosterExposer(std::move(buyBoosterExposer)),
      configValuesService(std::move(configValuesService)),
      localizationManager(std::move(localizationManager)),
      currentValues(std::move(currentValues)),
      balances(std::move(balances)),
      discounts(std::move(discounts)),
      remainingTimeTextController(std::move(remainingTimeTextController)),
      tutorialService(std::move(tutorialService)) {
  // Whatever the menu is doing: the activation tip names the last booster's duration.
  grantedSubscription = this->discounts->SubscribeNewTimedDiscount([this](const TimedDiscount& granted) {
    if (granted.Type == TimedDiscountType::AdFreeDoubleStars || granted.Type == TimedDiscountType::AdFreeTripleStars)
      lastAdFreeStarMultiplier = granted;
  });
}

// The callback captures this, so the subscription must end with the object.
EndGameStarMultiplier::~EndGameStarMultiplier() { grantedSubscription.Dispose(); }

bool EndGameStarMultiplier::HasTripleStarsCurrency() const {
  return currentValues->CurrencyCurrentValue(CurrencyType::TripleStars).Value() > 0;
}

// A running booster wins over owned items, and triple over double: with a double booster and five
// TripleStars items the result is BoosterX2. RewardedStars is never returned, as that look follows
// from applying the multiplier.
EndGameStarMultiplier::VisualState EndGameStarMultiplier::GetStarMultiplierVisualState() const {
  if (discounts->AdFreeTripleStarsTimedDiscountStatus().Value().Active) return VisualState::BoosterX3;
  if (discounts->AdFreeDoubleStarsTimedDiscountStatus().Value().Active) return VisualState::BoosterX2;
  return HasTripleStarsCurrency() ? VisualState::AdsX3 : VisualState::AdsX2;
}

void EndGameStarMultiplier::PrepareLabels() {
  const auto label = [this](int32_t value) {
    return localizationManager->Get("EndGameMenu_RewardedText", "x{0}",
                                    {localizationManager->GetNumberStringFormat(value)});
  };
  const std::string x2 = label(configValuesService->GetIntValue(Keys::EndGameRewardedMultiplier));
  // The cap keeps the label to two digits: a setting of 120 reads x99.
  const std::string x3 =
      label(std::min(99, configValuesService->GetIntValue(Keys::EndGameRewardedMultiplierTripleStars)));
  for (auto* text : {exposer->adsX2ButtonText.Get(), exposer->boosterX2ButtonText.Get()})
    if (text) text->SetText(x2);
  for (auto* text : {exposer->adsX3ButtonText.Get(), exposer->boosterX3ButtonText.Get()})
    if (text) text->SetText(x3);
}

void EndGameStarMultiplier::ResetAndPrepareButton(int32_t levelIndex) {
  // Stored first, because the preparation compares it with the buy button's minimum level. After
  // Reset the block stays transparent, since the preparation does not touch canvasGroup.
  currentLevelIndex = levelIndex;
  exposer->Reset();
  PrepareStarMultiplierButton();
}

void EndGameStarMultiplier::PrepareStarMultiplierButton() {
  const VisualState state = GetStarMultiplierVisualState();
  exposer->SetVisualState(state);
  const bool booster = state == VisualState::BoosterX2 || state == VisualState::BoosterX3;
  if (state == VisualState::AdsX3) {
    if (auto* count = exposer->adsX3ButtonCountText.Get())
      count->SetText(localizationManager->GetNumberStringFormat(
          currentValues->CurrencyCurrentValue(CurrencyType::TripleStars).Value()));
  } else if (state == VisualState::RewardedStars) {
    engine::core::Log::Exception(
        std::make_exception_ptr(std::logic_error("PrepareStarMultiplierButton Should not be RewardedStars")));
    return;
  } else if (booster) {
    // Entries still listed mean StopTimers has not run since the last booster look. The error is
    // logged and the new texts are added all the same.
    if (!starMultiplierTimeEntities.empty()) engine::core::Log::Error("Trying to prepare ad-free timer twice");
    const auto& status = state == VisualState::BoosterX3 ? discounts->AdFreeTripleStarsTimedDiscountStatus().Value()
                                                          : discounts->AdFreeDoubleStarsTimedDiscountStatus().Value();
    const auto& own = state == VisualState::BoosterX3 ? exposer->boosterX3ButtonTimerText : exposer->boosterX2ButtonTimerText;
    // The badge and the multiplied stars both get the countdown now, so it is already running when
    // HandleStarMultiplier swaps one for the other.
    for (auto* text : {own.Get(), exposer->rewardedStarsTimerText.Get()}) {
      if (!text) continue;
      starMultiplierTimeEntities.push_back(remainingTimeTextController->ManageText(
          text->Shared<engine::scene::Text>(), status.EndTime, "",
          ::Localization::RemainingTimeTextFormat::DigitalTimer));
    }
  }
  // The minimum itself counts: with a setting of 10, level 9 hides the button and level 10 shows
  // it. While a booster runs, a shown button stays visible but cannot be pressed.
  const bool shown =
      currentLevelIndex >= configValuesService->GetIntValue(Keys::EndGameAdFreeStarMultiplierMinLevel);
  SetShown(buyBoosterExposer->buyBoosterPopupButtonRoot, shown);
  if (shown) buyBoosterExposer->SetVisualState(booster ? BoosterState::Disabled : BoosterState::Enabled);
}

engine::tasks::Task<> EndGameStarMultiplier::HandleAdFreeStarMultiplierActivation(engine::tasks::CancellationToken token) {
  // Comes before the tip, so the block is already redrawn for the current booster while the player
  // reads.
  PrepareStarMultiplierButton();
  const std::string text = localizationManager->Get("EndGame_AdFreeStarMultiplier_Activation",
                                                    "Your stars will be boosted for {0} minutes.",
                                                    {localizationManager->GetNumberStringFormat(lastAdFreeStarMultiplier.Duration)});
  engine::tasks::Task<bool> tip =
      tutorialService->ShowTutorialWithGotItButton(text, TutorialMessageZone::Middle,
                                                   UntilTheTipEnds,
                                                   exposer->tutorialZone, true, token);
  co_await std::move(tip);
}

// An active double booster passes triple as false even when TripleStars items are owned, so a
// booster never costs an item. Without a booster, owning an item decides for triple.
bool EndGameStarMultiplier::ApplyMultiplier(const GameResult& gameResult) {
  const bool triple = discounts->AdFreeTripleStarsTimedDiscountStatus().Value().Active;
  const bool booster = triple || discounts->AdFreeDoubleStarsTimedDiscountStatus().Value().Active;
  return HandleStarMultiplier(gameResult, booster ? triple : HasTripleStarsCurrency(), booster);
}

bool EndGameStarMultiplier::HandleStarMultiplier(const GameResult& gameResult, bool triple, bool booster) {
  // The spend's outcome is not awaited: the credit follows in any case.
  if (!booster && triple) balances->TryTransaction(CurrencyType::TripleStars, CurrencyUpdateReason::EndGameStarsRewardedAd, -1);
  const int32_t value = configValuesService->GetIntValue(triple ? Keys::EndGameRewardedMultiplierTripleStars
                                                                : Keys::EndGameRewardedMultiplier);
  // The plain score is left out of the extra: Score 40 with a multiplier of 3 gives 80, with 2
  // gives 40. A multiplier of 1 or a score of 0 gives 0, and no star transaction is made.
  const int32_t extra = gameResult.Score * (value - 1);
  if (extra != 0) {
    balances->TryTransaction(CurrencyType::Stars,
                             booster ? CurrencyUpdateReason::EndGameStarsAdFreeMultiplier
                                     : CurrencyUpdateReason::EndGameStarsRewardedAd,
                             extra);
  }
  exposer->SetVisualState(VisualState::RewardedStars);
  buyBoosterExposer->SetVisualState(BoosterState::Disabled);
  return extra > 0;
}

void EndGameStarMultiplier::DisableInput() {
  // Alpha is left alone, so taps are ignored without the block fading or vanishing.
  if (auto* group = exposer->canvasGroup.Get()) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
}

void EndGameStarMultiplier::StopTimers() {
  for (const auto& entity : starMultiplierTimeEntities) remainingTimeTextController->StopManagingText(entity);
  // Without the clear, the next booster look would log an error and the next stop would release
  // the same registrations twice.
  starMultiplierTimeEntities.clear();
}

}  // namespace Lettora::Scripts::Runtime::EndGame
