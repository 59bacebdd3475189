/*
 * Carries out the actions of a debug panel: reading and changing balances, adding a wheel spin,
 * shortening or starting shop timers, opening popups, editing quiz progress and testing reward
 * animations. Most controllers are thin adapters that turn a panel value, often a plain integer,
 * into a call on a game service, and several quietly do nothing when that service is absent. The
 * animation tester is the one with a longer flow: an action is turned into a test description, its
 * currencies and discounts are granted at once, and the animation follows after a delay in a
 * coroutine. One cancellation source is shared between the tester's calls, so starting a new test
 * cancels the one still pending. The currency controller has to be initialized before it can
 * switch from stored preferences to live values.
 */
#include "debug/debug_feeders.h"

#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time_kind.h"
#include "engine/rx/select.h"
#include "engine/tasks/waits.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/quiz/quiz_save_controller.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::DebugPanel {

using Animations::AnimationRewardBundleType;
using Animations::AnimationRewardConfig;
using Animations::AnimationSource;
using Animations::TimedDiscountType;
using Animations::Entities::AnimationType;
using Currencies::CurrencyType;
using Currencies::CurrencyUpdateReason;

// ---- currencies ----

void DebugPanelCurrenciesController::InitializeController() {
  // The subscription goes into Disposable because the lambda captures this and must not outlive
  // the controller. Without the stream, this method leaves init_ as it was.
  if (initialized_)
    Disposable.Add(initialized_->Subscribe([this](const ::Startup::CurrenciesInitializedInfo&) { init_ = true; }));
}

// Reads from one of two sources. Until the initialized event has arrived the live value is not
// consulted; the balance comes from preferences under the key that values_ supplies, and a key
// that was never written reads as 0.
int32_t DebugPanelCurrenciesController::GetCurrencyValue(int32_t currencyType) {
  const auto type = static_cast<CurrencyType>(currencyType);
  if (init_) return values_->CurrencyCurrentValue(type).Value();
  return preferences_->GetInt(values_->GetBalancePrefKey(type), 0);
}

// Transactions take a difference rather than a target, so the wanted balance is first compared
// with what GetCurrencyValue reports, which may be the stored preference. When BalanceChangeTo
// returns false, no transaction is attempted.
void DebugPanelCurrenciesController::SetCurrencyValue(int32_t currencyType, int32_t value) {
  int32_t change = 0;
  if (!Brovik::DebugPanel::BalanceChangeTo(GetCurrencyValue(currencyType), value, change)) return;
  balances_->TryTransaction(static_cast<CurrencyType>(currencyType), CurrencyUpdateReason::DebugPanel, change);
}

// Here the value is already a difference and goes through unchanged, unlike in SetCurrencyValue.
// The result of the attempt is not reported to the caller.
void DebugPanelCurrenciesController::AddCurrencyValue(int32_t currencyType, int32_t value) {
  balances_->TryTransaction(static_cast<CurrencyType>(currencyType), CurrencyUpdateReason::DebugPanel, value);
}

// ---- wheels ----

void DebugPanelPremiumDailyRewardController::AddSpin() {
  // The event is pushed even when status_ is null; in that case no spin is added.
  Push(AddSpinEvent);
  if (status_) status_->AddSpin(1);
}

// ---- shop ----

TimedDiscounts::TimedDiscountStatusController* TimedDiscountControllers::Of(TimedDiscountType type) const {
  // The switch has no default label, which lets compilers warn when a new enumerator lacks a case.
  // The returned pointers are borrowed: ownership stays with the members of this object.
  switch (type) {
    case TimedDiscountType::BonusWordStarBoost: return bonusWordStarBoost.get();
    case TimedDiscountType::RevealLetter: return revealLetter.get();
    case TimedDiscountType::RevealWord: return revealWord.get();
    case TimedDiscountType::Shuffle: return shuffle.get();
    case TimedDiscountType::AdFreeDoubleStars: return adFreeDoubleStars.get();
    case TimedDiscountType::AdFreeTripleStars: return adFreeTripleStars.get();
  }
  // Reached when a caller casts an integer outside the listed types. Callers must test for null,
  // as SetTimedDiscountFor1Minute does.
  return nullptr;
}

// The end is counted from the present moment, not from the end already set. Asking at 10:00:00 and
// again at 10:00:30 therefore passes 10:01:00 and then 10:01:30, not 10:02:00.
void DebugPanelDiscountController::SetTimedDiscountFor1Minute(TimedDiscountType type) {
  if (auto* status = discounts_.Of(type))
    status->SetNewEndDateFromDebugPanel(engine::core::DateTime::Now(*clocks_).AddMinutes(1));
}

void DebugPanelFlashSalesController::SetFlashSalesEndTime(engine::core::DateTime endTime) {
  flashSales_->SetEndTimeFromDebugPanel(endTime);
}

// ---- popups ----

void DebugPanelPopupController::ShowPopup(int32_t popupType) {
  // Types 5 to 7 go straight to rate_ and never reach the popup stream. The return applies even
  // when rate_ is null, so the request is then dropped.
  if (popupType >= 5 && popupType <= 7) {
    if (rate_) rate_->Open(static_cast<Popups::PopupType>(popupType));
    return;
  }
  // These two types are published for subscribers to open. Anything else falls through without
  // effect: 6 goes to rate_, 24 is published, 8 is ignored.
  if (popupType == 20 || popupType == 24) {
    engine::core::Log::Info("[DebugPanel] asks for popup " + std::to_string(popupType));
    popups_.OnNext(DebugPanelPopup(popupType));
  }
}

// Lets this controller act as a source of show requests: each DebugPanelPopup sent by ShowPopup is
// mapped to a ShowRequest with the same numeric type. The caller keeps the returned Disposable to
// control how long the subscription lasts.
engine::rx::Disposable DebugPanelPopupController::SubscribeObserver(
    engine::rx::ObserverPtr<Popups::Streams::ShowRequest> o) {
  return (popups_.AsObservable() | engine::rx::Select([](const DebugPanelPopup& p) {
            return Popups::Streams::ShowRequest{static_cast<Popups::PopupType>(p.PopupType)};
          }))
      .SubscribeObserver(std::move(o));
}

// ---- quiz and missions ----

namespace {
::Quiz::Runtime::QuizSaveStore* StoreOf(const std::shared_ptr<::Quiz::Runtime::IQuizSaveController>& save) {
  // The editing calls are made on the concrete store, not the interface, hence the downcast. It
  // yields null both for an empty pointer and for another implementation, and the result is
  // borrowed from the shared_ptr.
  return dynamic_cast<::Quiz::Runtime::QuizSaveStore*>(save.get());
}
}  // namespace

void DebugPanelQuizSaveController::ClearQuizSave() {
  if (auto* store = StoreOf(save_)) store->ClearAllQuizSave();
}
void DebugPanelQuizSaveController::SetNbQuizCompleted(int32_t nbQuiz) {
  if (auto* store = StoreOf(save_)) store->SetNbQuizCompleted(nbQuiz);
}
int32_t DebugPanelQuizSaveController::GetNbQuizCompleted() {
  auto* store = StoreOf(save_);
  // 0 also stands for a missing store, so it does not prove that no quiz was completed.
  return store ? store->GetNbQuizCompleted() : 0;
}

// Returns -1 when there is no mission service or no running mission, which keeps 0 free to mean a
// running mission without completed steps.
int32_t DebugPanelMissionsController::GetCompletedSteps() {
  if (!missions_) return -1;
  const auto running = missions_->RunningMission();
  return running.HasValue() ? running.Value().CompletedStepsCount : -1;
}

// ---- the reward animation tester ----

namespace {

// Used for both the credited and the displayed coins, so the two amounts stay equal when it is
// changed.
constexpr int32_t kTestCoins = 123;

::Rewardables::RewardablePtr CurrencyReward(CurrencyType type, int32_t amount) {
  return std::make_shared<Currencies::Currency>(type, amount);
}
::Rewardables::RewardablePtr DiscountReward(TimedDiscountType type) {
  // Two separate enums are bridged by number. Their enumerators must keep matching values, or the
  // reward shown would differ from the discount that Play starts.
  return std::make_shared<Rewardables::TimedDiscount>(static_cast<Rewardables::TimedDiscountType>(type), 1);
}

// Builds a currency test from two lists: credits is what Play adds to the balances, in that order,
// while shown is what the animation receives. They are not checked against each other, so the
// caller has to keep the amounts in step.
AnimationTest Currencies_(AnimationType kind, std::vector<std::pair<CurrencyType, int32_t>> credits,
                          std::vector<std::pair<CurrencyType, int32_t>> shown,
                          AnimationRewardBundleType bundle = AnimationRewardBundleType::None) {
  AnimationRewardConfig::Rewardables rewards;
  for (const auto& [type, amount] : shown) rewards.push_back(CurrencyReward(type, amount));
  AnimationTest test;
  // None selects the constructor overload taking a plain flag; any other value selects the one
  // taking a bundle type.
  test.config = bundle == AnimationRewardBundleType::None
                    ? AnimationRewardConfig(AnimationSource::DebugPanel, kind, std::move(rewards), false)
                    : AnimationRewardConfig(AnimationSource::DebugPanel, kind, std::move(rewards), bundle);
  test.credits = std::move(credits);
  return test;
}

// The same discount is used twice: wrapped as a reward for the animation, and listed so that Play
// starts it for one minute.
AnimationTest Discounted(AnimationType kind, TimedDiscountType discount) {
  AnimationTest test;
  test.config = AnimationRewardConfig(AnimationSource::DebugPanel, kind, DiscountReward(discount), false);
  test.discounts = {discount};
  return test;
}

// Leaves credits and discounts empty, so Play shows these avatars without granting anything
// itself.
AnimationTest Avatars(AnimationType kind, std::vector<std::string> addresses) {
  AnimationTest test;
  test.config = AnimationRewardConfig(AnimationSource::DebugPanel, kind, std::move(addresses));
  return test;
}

}  // namespace

// Describes a test without side effects; Play applies it. The discount flag matters for
// GiftReveal, GiftHint and GiftShuffle, where it replaces the currency by a timed discount, and is
// ignored by the other actions.
AnimationTest AnimationTestFor(IDebugPanelAnimationRewards::Action action, bool discount) {
  using A = IDebugPanelAnimationRewards;
  using C = CurrencyType;
  switch (action) {
    case A::Coins: return Currencies_(AnimationType::Coins, {{C::Coins, kTestCoins}}, {{C::Coins, kTestCoins}});
    case A::GiftCoins: return Currencies_(AnimationType::GiftCoins, {{C::Coins, kTestCoins}}, {{C::Coins, kTestCoins}});
    case A::Reveal: return Currencies_(AnimationType::Reveal, {{C::BonusRevealWord, 1}}, {{C::BonusRevealWord, 1}});
    case A::Hint: return Currencies_(AnimationType::Hint, {{C::BonusHint, 1}}, {{C::BonusHint, 1}});
    case A::Shuffle: return Currencies_(AnimationType::Shuffle, {{C::BonusShuffle, 1}}, {{C::BonusShuffle, 1}});
    case A::GiftReveal:
      return discount ? Discounted(AnimationType::GiftReveal, TimedDiscountType::RevealWord)
                      : Currencies_(AnimationType::GiftReveal, {{C::BonusRevealWord, 1}}, {{C::BonusRevealWord, 1}});
    case A::GiftHint:
      return discount ? Discounted(AnimationType::GiftHint, TimedDiscountType::RevealLetter)
                      : Currencies_(AnimationType::GiftHint, {{C::BonusHint, 1}}, {{C::BonusHint, 1}});
    case A::GiftShuffle:
      return discount ? Discounted(AnimationType::GiftShuffle, TimedDiscountType::Shuffle)
                      : Currencies_(AnimationType::GiftShuffle, {{C::BonusShuffle, 1}}, {{C::BonusShuffle, 1}});
    // No credits are listed, so the animation plays without Play changing a balance.
    case A::StopAds: {
      AnimationTest test;
      test.config = AnimationRewardConfig(AnimationSource::DebugPanel, AnimationType::StopAds,
                                          std::make_shared<Rewardables::RewardableStopAds>(), false);
      return test;
    }
    // Two rewards are shown but just the coins are credited, which is why this case does not use
    // Currencies_.
    case A::StopAdsSpecial: {
      AnimationTest test;
      test.config =
          AnimationRewardConfig(AnimationSource::DebugPanel, AnimationType::StopAdsSpecial,
                                AnimationRewardConfig::Rewardables{std::make_shared<Rewardables::RewardableStopAds>(),
                                                                   CurrencyReward(C::Coins, kTestCoins)},
                                false);
      test.credits = {{C::Coins, kTestCoins}};
      return test;
    }
    case A::TripleStars:
      return Currencies_(AnimationType::GiftTripleStars, {{C::TripleStars, 1}}, {{C::TripleStars, 1}});
    case A::BonusWord: return Discounted(AnimationType::GiftBonusWord, TimedDiscountType::BonusWordStarBoost);
    case A::FlashSales: {
      AnimationTest test;
      test.config = AnimationRewardConfig(AnimationSource::DebugPanel, AnimationType::GiftFlashSales,
                                          std::make_shared<Rewardables::ShopFlashSalesRewardable>(1), false);
      return test;
    }
    case A::Coffre:
      return Currencies_(AnimationType::TreasureChest, {{C::Coins, kTestCoins}}, {{C::Coins, kTestCoins}});
    case A::AvatarsSolo: return Avatars(AnimationType::AvatarCommonSingle, {"Sports_04"});
    case A::AvatarsDuo: return Avatars(AnimationType::AvatarCommonMultiple, {"Sports_03", "Sports_02"});
    case A::AvatarsQuad:
      return Avatars(AnimationType::AvatarCommonMultiple, {"Sports_03", "Sports_02", "Sports_04", "Sports_01"});
    case A::AvatarsWP:
      return Avatars(AnimationType::AvatarCommonMultiple,
                     {"Sports_03", "Sports_02", "Sports_04", "Sports_01", "Pets_03", "Birds_02"});
    case A::AvatarsGold: return Avatars(AnimationType::AvatarGoldSingle, {"Christmas_01"});
    // Credits and display differ in order but not in amounts: shuffles are credited before hints,
    // yet hints are shown before shuffles. Keep the totals of 123 coins, 3 shuffles, 1 hint and 2
    // reveals equal when editing either list.
    case A::Bundle3Bonus:
      return Currencies_(AnimationType::Bundle,
                         {{C::Coins, kTestCoins}, {C::BonusShuffle, 3}, {C::BonusHint, 1}, {C::BonusRevealWord, 2}},
                         {{C::Coins, kTestCoins}, {C::BonusHint, 1}, {C::BonusShuffle, 3}, {C::BonusRevealWord, 2}},
                         AnimationRewardBundleType::Gold);
    case A::Bundle2Bonus:
      return Currencies_(AnimationType::Bundle, {{C::BonusShuffle, 2}, {C::BonusHint, 1}, {C::Coins, kTestCoins}},
                         {{C::Coins, kTestCoins}, {C::BonusHint, 1}, {C::BonusShuffle, 2}},
                         AnimationRewardBundleType::Silver);
    case A::Bundle1BonusNoCoin:
      return Currencies_(AnimationType::Bundle, {{C::BonusHint, 2}}, {{C::BonusHint, 2}},
                         AnimationRewardBundleType::Jade);
    case A::Bundle1Bonus:
      return Currencies_(AnimationType::Bundle, {{C::Coins, kTestCoins}, {C::BonusHint, 2}},
                         {{C::Coins, kTestCoins}, {C::BonusHint, 2}}, AnimationRewardBundleType::Stone);
    case A::kCount: break;
  }
  // Catches kCount and integers cast to values outside the enum. Play calls this function first,
  // so the exception leaves balances, discounts and the pending test untouched.
  throw std::out_of_range("action");
}

// The action's numeric value is the index, so the table must follow the enum's order and the
// caller must pass a value below kCount. The assertion compares sizes and would not notice two
// swapped names.
const char* AnimationButtonName(IDebugPanelAnimationRewards::Action action) {
  static constexpr const char* kNames[] = {"TestAnimationCoins",
                                           "TestAnimationGiftCoins",
                                           "TestAnimationReveal",
                                           "TestAnimationHint",
                                           "TestAnimationShuffle",
                                           "TestAnimationGiftReveal",
                                           "TestAnimationGiftHint",
                                           "TestAnimationGiftShuffle",
                                           "TestAnimationStopAds",
                                           "TestAnimationStopAdsSpecial",
                                           "TestAnimationTripleStars",
                                           "TestAnimationBonusWord",
                                           "TestAnimationFlashSales",
                                           "TestAnimationCoffre",
                                           "TestAnimationAvatarsSolo",
                                           "TestAnimationAvatarsDuo",
                                           "TestAnimationAvatarsQuad",
                                           "TestAnimationAvatarsWP",
                                           "TestAnimationAvatarsGold",
                                           "TestAnimationBundleWith3Bonuses",
                                           "TestAnimationBundleWith2Bonuses",
                                           "TestAnimationBundleWith1Bonus",
                                           "TestAnimationBundleWith1BonusAndNoCoin"};
  static_assert(std::size(kNames) == IDebugPanelAnimationRewards::kCount);
  return kNames[static_cast<size_t>(action)];
}

// PlayLater reads animation_ through this after its delay, so the token is cancelled before the
// members are destroyed. oldToken_ must not be null here or in Play.
DebugPanelAnimationRewards::~DebugPanelAnimationRewards() {
  // The pending test ends with the tester.
  oldToken_->Cancel();
}

// Grants come immediately and the animation later. Cancelling an earlier test does not take back
// its grants: pressing Coins twice within three seconds requests 123 coins twice, but the first
// animation is cancelled while still waiting.
void DebugPanelAnimationRewards::Play(Action action, bool discount) {
  AnimationTest test = AnimationTestFor(action, discount);
  for (const auto& [type, amount] : test.credits)
    balances_->TryTransaction(type, CurrencyUpdateReason::DebugPanelAnimation, amount);
  for (const TimedDiscountType type : test.discounts) discounts_->SetTimedDiscountFor1Minute(type);
  // Cancel comes before Dispose so that the waiting coroutine is told to stop while its source is
  // still usable. A fresh source is then needed because a cancelled one would end the new test at
  // once.
  oldToken_->Cancel();
  oldToken_->Dispose();
  oldToken_ = std::make_unique<engine::tasks::CancellationTokenSource>();
  // Forget lets Play return without waiting for the animation. The config can be moved out because
  // the credits and discounts have already been applied.
  PlayLater(std::move(test.config), oldToken_->Token()).Forget();
}

// Both parameters are taken by value so that they live in the coroutine frame; Play's local test
// is gone long before the delay ends.
engine::tasks::Task<> DebugPanelAnimationRewards::PlayLater(AnimationRewardConfig config,
                                                            engine::tasks::CancellationToken token) {
  try {
    // The same token goes to the delay and to the animation, so a cancellation can reach the test
    // in either phase.
    co_await engine::tasks::Delay(engine::core::Seconds(3), token);
    engine::core::Log::Info("[DebugPanel] plays the reward animation test");
    co_await animation_->WaitForRewardAnimation(std::move(config), token);
  } catch (const std::exception& e) {
    // A later test cancels this one; nothing reaches the panel.
    engine::core::Log::Info(std::string("[DebugPanel] reward animation test ended: ") + e.what());
  }
}

}  // namespace Lettora::Scripts::Runtime::DebugPanel
