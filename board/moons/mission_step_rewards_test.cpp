#include "board/moons/mission_step_rewards.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/testing/board_fakes.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/progress/missions/missions_test_kit.h"
#include "meta/rewards/animation/animation_reward_kinds.h"
#include "meta/rewards/animation/animation_rewards_test_kit.h"
#include "meta/rewards/rewardables.h"

namespace Lettora::Scripts::Runtime::Proto {
namespace mission_step_rewards_test {

using Missions::test_kit::Config;
using Missions::test_kit::Local;
using Missions::test_kit::Mission;

// The collector polls IsActionAllowed, so tests change `allowed`. The reactive property is
// separate: it stays true and does not follow that field.
class ScriptedActions final : public IInGameAsyncActionAllowedService {
 public:
  bool IsActionAllowed() const override { return allowed; }
  const engine::rx::IReadOnlyReactiveProperty<bool>& ActionAllowed() const override { return property; }
  bool allowed = true;
  engine::rx::ReactiveProperty<bool> property{true};
};

// Records the requests and keeps no balance. The last field of each entry is filled with 0, so
// expected entries carry 0 there too.
class RecordedBalances final : public Currencies::ICurrenciesBalanceController {
 public:
  void TryTransaction(Currencies::CurrencyType type, Currencies::CurrencyUpdateReason reason, int32_t amount) override {
    credits.push_back({reason, type, amount, 0});
  }
  std::vector<Currencies::CurrencyUpdate> credits;
};

// Writes one step as JSON: CoinsStep(1, 10) gives "sc":1 and "ca":10. `rewardType` changes only
// the outer "rt", and the payload keeps its coin form, so CoinsStep(1, 20, 9) still carries an
// amount of 20 that must not be credited.
std::string CoinsStep(int32_t count, int32_t coins, int32_t rewardType = 1) {
  return R"({"sc":)" + std::to_string(count) + R"(,"rcoins":{"rt":)" + std::to_string(rewardType) +
         R"(,"rc":{"ct":1,"ca":)" + std::to_string(coins) + R"(}},"rcol":{"rt":1,"rc":{"ct":1,"ca":0}}})";
}

/// A step whose reward is a timed discount of `kind` for `minutes`.
std::string DiscountStep(int32_t count, int32_t kind, int32_t minutes) {
  // DiscountStep(1, 3, 45) writes "t":3 and "d":45, which the discount test reads back as the
  // reward's type and duration.
  return R"({"sc":)" + std::to_string(count) + R"(,"rcoins":{"rt":4,"rc":{"t":)" + std::to_string(kind) + R"(,"d":)" +
         std::to_string(minutes) + R"(}},"rcol":{"rt":1,"rc":{"ct":1,"ca":0}}})";
}

/// A Monday bonus-word mission of steps 1 (10 coins), 1 (a reward no one grants) and 1 (30 coins),
/// collected in play by the real registry's currency rewards.
struct InPlay {
  explicit InPlay(std::vector<std::string> steps = {CoinsStep(1, 10), CoinsStep(1, 20, 9), CoinsStep(1, 30)})
      : missions(Local(5, 9), Config({Mission(2, "[1]", std::move(steps))}), rewardables) {
    // Both factories are registered before the missions start, so that currency and discount
    // rewards can be built from the JSON.
    rewardables->AddFactory(std::make_shared<Currencies::CurrencyFactory>());
    rewardables->AddFactory(std::make_shared<::Lettora::Scripts::Runtime::Rewardables::RewardableFactory>());
    missions.Start();
    missions.controller->OnLevelLoaded(20);
    collector = std::make_shared<MissionStepRewards>(missions.controller, menus, actions, balances, animations,
                                                     missions.bed.SharedRx());
    collector->Initialize();
    // Only statuses with an animation under way are kept; the one that reports its end is dropped.
    // `played` therefore lists what was shown, not each change of status.
    watch = animations->Status().Subscribe([this](const Animations::AnimationRewardsStatus& status) {
      if (status.OnGoing) played.push_back(status);
    });
  }
  // The status listener goes first, so nothing is added to `played` while the collector shuts
  // down.
  ~InPlay() {
    watch.Dispose();
    collector->Dispose();
  }
  // Declared before `missions`, whose constructor takes it; the declaration order decides which is
  // built first.
  std::shared_ptr<::Rewardables::IRewardablesController> rewardables =
      std::make_shared<::Lettora::Scripts::Runtime::Rewardables::RewardablesController>(nullptr);
  Missions::test_kit::Progression missions;
  std::shared_ptr<testing::Menus> menus = std::make_shared<testing::Menus>();
  std::shared_ptr<ScriptedActions> actions = std::make_shared<ScriptedActions>();
  std::shared_ptr<RecordedBalances> balances = std::make_shared<RecordedBalances>();
  std::shared_ptr<Animations::test_kit::InstantRewardAnimations> animations =
      std::make_shared<Animations::test_kit::InstantRewardAnimations>();
  std::shared_ptr<MissionStepRewards> collector;
  engine::rx::Disposable watch;
  std::vector<Animations::AnimationRewardsStatus> played;
};

TEST(MissionStepRewards, AReachedStepIsCreditedThenShownAndTheNextWaitsForTheAnimationToEnd) {
  InPlay p;
  p.actions->allowed = false;
  // Each of the three steps needs one bonus word, so all three are reached and waiting before the
  // board allows any action.
  for (const char* word : {"A", "B", "C"}) p.missions.controller->OnBonusWordFound(word);
  p.missions.bed.RunFrames(3);
  EXPECT_TRUE(p.balances->credits.empty()) << "nothing is collected while the board is busy";
  p.actions->allowed = true;
  // A single frame is enough for one step: the credit is made and its animation begins, and that
  // animation keeps the other two waiting.
  p.missions.bed.RunFrames(1);
  ASSERT_EQ(p.balances->credits.size(), 1u) << "one step per animation";
  EXPECT_EQ(p.balances->credits[0],
            (Currencies::CurrencyUpdate{Currencies::CurrencyUpdateReason::EarnFromMission, Currencies::CurrencyType::Coins, 10, 0}));
  ASSERT_EQ(p.played.size(), 1u);
  EXPECT_EQ(p.played[0].Source, Animations::AnimationSource::DailyMissionRewardCollectionPopup);
  EXPECT_EQ(p.played[0].Type, Animations::Entities::AnimationType::GiftCoins);
  // The remaining frames collect both other steps. The second adds no credit and the third adds
  // 30, so there are two credits for three collected steps.
  p.missions.bed.RunFrames(6);
  EXPECT_EQ(p.balances->credits.size(), 2u) << "the image part grants nothing, the last step its 30 coins";
  EXPECT_EQ(p.balances->credits.back().Amount, 30);
  EXPECT_TRUE(p.missions.controller->RunningMission().Value().AllStepsCollected);
  EXPECT_EQ(p.missions.controller->TotalMissionStepsCollected().Value(), 3);
}

TEST(MissionStepRewards, AStepReachedOutsideTheInGameMenuWaitsForIt) {
  InPlay p;
  // The two states differ only in the order of the menu types. With InGameMenu in first place the
  // menu does not count as open, and with it in second place it does.
  p.menus->state.SetValue({::Transitions::MenuType::InGameMenu, ::Transitions::MenuType::EndGameMenu,
                           ::Transitions::TransitionState::Done, false});
  p.missions.controller->OnBonusWordFound("A");
  p.missions.bed.RunFrames(3);
  EXPECT_TRUE(p.balances->credits.empty());
  p.menus->state.SetValue({::Transitions::MenuType::EndGameMenu, ::Transitions::MenuType::InGameMenu,
                           ::Transitions::TransitionState::Done, false});
  // The step was reached while the other menu was showing and is still waiting, so the first frame
  // after the change collects it.
  p.missions.bed.RunFrames(1);
  EXPECT_EQ(p.balances->credits.size(), 1u);
}

TEST(MissionStepRewards, ADiscountStepIsHandedToTheDiscountsAndShownWithoutACredit) {
  InPlay p({DiscountStep(1, 3, 45), CoinsStep(1, 30)});
  std::vector<Missions::CollectTimedDiscountRewardFromMission> discounts;
  // Subscribes through the interface that the collector is registered under, as a consumer would.
  // This happens before the word is found, so the listener is in place when the discount is
  // published.
  Common::IObservable<Missions::CollectTimedDiscountRewardFromMission>& published = *p.collector;
  auto listening = published.Subscribe([&](const Missions::CollectTimedDiscountRewardFromMission& d) { discounts.push_back(d); });
  p.missions.bed.Log();
  p.missions.controller->OnBonusWordFound("A");
  p.missions.bed.RunFrames(2);
  ASSERT_EQ(discounts.size(), 1u);
  // The numbers given to DiscountStep come back unchanged, so the published reward is the one from
  // the mission's step.
  EXPECT_EQ(static_cast<int32_t>(discounts[0].Reward.Type), 3);
  EXPECT_EQ(discounts[0].Reward.Duration, 45);
  EXPECT_TRUE(p.balances->credits.empty()) << "a discount is no currency";
  ASSERT_EQ(p.played.size(), 1u);
  EXPECT_EQ(p.played[0].Type, Animations::AnimationRewardKinds::GiftFromTimedDiscount(Animations::TimedDiscountType::RevealWord));
  // The discount path returns before the branch that logs unhandled rewards.
  EXPECT_FALSE(p.missions.bed.Log().Contains("is not handled"));
  // The second word reaches the coin step. Four frames leave room for the discount's animation to
  // end and for the 30 coins to be credited after it.
  p.missions.controller->OnBonusWordFound("B");
  p.missions.bed.RunFrames(4);
  EXPECT_EQ(discounts.size(), 1u) << "published once";
  EXPECT_EQ(p.balances->credits.size(), 1u) << "the next step after the discount's animation";
  listening.Dispose();
}

}  // namespace mission_step_rewards_test
}  // namespace Lettora::Scripts::Runtime::Proto
