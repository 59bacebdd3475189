/*
 * Adapts the avatar collection, the currencies and the reward animations to the interfaces that
 * the leaderboard's season rewards use. Rewards are drawn or created through the fragment and
 * currency adapters, and Play then picks an animation from the reward's type and waits for it. The
 * fragment adapter serves two sides: the leaderboard draws through its interface, while the
 * animations use the concrete class to turn fragments into picture keys. A further adapter passes
 * the season's largest goal to the currency side, and the install function binds each of them as a
 * single shared object.
 */
#pragma once
/// The season's step rewards in the shipped game: avatar and trophy fragments
/// drawn from the avatar collection, and each won reward played by the reward
/// animation (source Leaderboard), which credits nothing.

#include <exception>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "meta/collections/avatar_collection.h"
#include "meta/collections/collection_model.h"
#include "meta/economy/currencies/currency_rewardable.h"
#include "meta/economy/currencies/soft_currency_max_gauge.h"
#include "meta/rewards/animation_rewards_controller.h"
#include "services/leaderboards/prestige_points.h"

namespace Lettora::Scripts::Runtime::Root {

// Keeps the collection's result type away from the leaderboard: draws go to the service, and
// Converted turns the outcome into the leaderboard's own result.
class LeaderboardAvatarFragments final : public Leaderboard::ILeaderboardAvatarFragments {
 public:
  using Draws = Brovik::Multi::Collections::AvatarFragmentDrawService;
  explicit LeaderboardAvatarFragments(std::shared_ptr<Draws> draws) : draws(std::move(draws)) {}

  // Asks whether a draw is possible among the common categories by handing the service a filter
  // function; CanDrawTrophy does the same with the trophy filter.
  bool CanDrawCommon() const override {
    return draws->CanDraw(&Brovik::Multi::Collections::AvatarCategoryTypeHelper::CommonCategoryFilter);
  }
  bool CanDrawTrophy() const override {
    return draws->CanDraw(&Brovik::Multi::Collections::AvatarCategoryTypeHelper::TrophyCategoryFilter);
  }
  Leaderboard::LeaderboardFragmentsResult DrawCommon(int32_t amount) override {
    return Converted(draws->SafeGetCommonFragmentsAndIncrement(amount, Brovik::Multi::Collections::CollectionIncrementReason::Leaderboard));
  }
  Leaderboard::LeaderboardFragmentsResult DrawTrophy(int32_t amount) override {
    return Converted(draws->SafeGetTrophyFragmentsAndIncrement(amount, Brovik::Multi::Collections::CollectionIncrementReason::Leaderboard));
  }
  /// The fragment's picture key.
  std::string PictureOf(const Leaderboard::LeaderboardAvatarFragment& fragment) const {
    // The fragment is a pair: first selects the category, whose Identifier is combined with second
    // to form the key.
    return Brovik::Multi::Collections::GetAddressableKey(draws->Collection()->GetCategory(fragment.first).Identifier,
                                                         fragment.second);
  }

 private:
  // Gives Ok with the drawn fragments, possibly an empty list, or Err with a text, so a failed
  // draw reaches the caller as a value and not as an exception.
  static Leaderboard::LeaderboardFragmentsResult Converted(const Brovik::Multi::Collections::AvatarFragmentsResult& drawn) {
    std::exception_ptr error;
    if (drawn.TryGetErr(error)) {
      try {
        // An exception_ptr cannot be read directly, so it is thrown again locally to get at its
        // message. Both handlers return, so the code after this block runs only for a draw without
        // an error.
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        return Leaderboard::LeaderboardFragmentsResult::Err(e.what());
      } catch (...) {
        // Something thrown that is not a std::exception has no what(), so a fixed text is used.
        return Leaderboard::LeaderboardFragmentsResult::Err("avatar draw failed");
      }
    }
    std::vector<Brovik::Multi::Collections::AvatarFragment> fragments;
    drawn.TryUnwrap(fragments);
    return Leaderboard::LeaderboardFragmentsResult::Ok(
        std::vector<Leaderboard::LeaderboardAvatarFragment>(fragments.begin(), fragments.end()));
  }
  std::shared_ptr<Draws> draws;
};

class LeaderboardCurrencyRewards final : public Leaderboard::ILeaderboardCurrencyRewards {
 public:
  std::optional<Amount> AsCurrency(const ::Rewardables::IRewardable& reward) const override {
    // The pointer form of dynamic_cast gives null for a reward of another kind, which becomes
    // nullopt instead of an exception.
    const auto* currency = dynamic_cast<const Currencies::Currency*>(&reward);
    if (!currency) return std::nullopt;
    return Amount{currency->GetCurrencyType(), currency->Amount()};
  }
  ::Rewardables::RewardablePtr Coins(int32_t amount) const override {
    // Creates the reward object alone; no balance changes here.
    return std::make_shared<Currencies::Currency>(Currencies::CurrencyType::Coins, amount);
  }
};

/// The season's largest goal, as the currencies' analytics read it.
class LeaderboardPrestigeGauge final : public Currencies::ILeaderboardCurrentPrestigePointsMaxGaugeProvider {
 public:
  explicit LeaderboardPrestigeGauge(std::shared_ptr<Leaderboard::LeaderboardPrestigePoints> prestige)
      : prestige(std::move(prestige)) {}
  // Read afresh on each call, so the gauge follows the prestige object as its value changes.
  int32_t GetMaxGauge() const override { return prestige->GetMaxGauge(); }

 private:
  std::shared_ptr<Leaderboard::LeaderboardPrestigePoints> prestige;
};

class LeaderboardStepRewardAnimations final : public Leaderboard::ILeaderboardStepRewardAnimations {
 public:
  LeaderboardStepRewardAnimations(std::shared_ptr<Animations::IAnimationRewardsController> animations,
                                  std::shared_ptr<LeaderboardAvatarFragments> avatars)
      : animations(std::move(animations)), avatars(std::move(avatars)) {}

  // Chooses the animation by rewardType and completes when the awaited animation call does. The
  // coroutine holds won as a reference, so the caller must keep that object alive until the task
  // is done.
  engine::tasks::Task<> Play(const Leaderboard::LocalRewardInfo& won, engine::tasks::CancellationToken token) override {
    using Animations::AnimationRewardConfig;
    using Animations::AnimationSource;
    using Kind = Animations::Entities::AnimationType;
    using Type = ::Rewardables::RewardableType;
    switch (won.rewardType) {
      case Type::Currency: {
        // This reward type has to come with a non-null reward that is a Currency; the reference
        // cast throws std::bad_cast for another class.
        const auto& currency = dynamic_cast<const Currencies::Currency&>(*won.reward);
        co_await animations->WaitForRewardAnimation(
            AnimationRewardConfig(AnimationSource::Leaderboard,
                                  animations->GetNoGiftAnimationFromCurrencyType(currency.GetCurrencyType()), won.reward, false),
            token);
        break;
      }
      case Type::AvatarPart: {
        const size_t count = won.avatarFragment.size();
        // One fragment plays the single animation, and 2, 4 or 6 play the multiple one. Other
        // counts, such as 3 or 5, pass None, and the controller is still called with the pictures.
        const Kind kind = count == 1 ? Kind::AvatarCommonSingle
                          : (count == 2 || count == 4 || count == 6) ? Kind::AvatarCommonMultiple
                                                                     : Kind::None;
        co_await animations->WaitForRewardAnimation(AnimationRewardConfig(AnimationSource::Leaderboard, kind, Pictures(won)), token);
        break;
      }
      case Type::LeaderboardTrophy: {
        std::vector<std::string> pictures = Pictures(won);
        // The gold animation is a single one, so just the first picture is kept. The size test
        // matters for an empty list, which resize(1) would grow by one blank key.
        if (pictures.size() > 1) pictures.resize(1);
        co_await animations->WaitForRewardAnimation(
            AnimationRewardConfig(AnimationSource::Leaderboard, Kind::AvatarGoldSingle, std::move(pictures)), token);
        break;
      }
      // Other reward types complete at once with nothing played.
      default:
        break;
    }
  }

 private:
  std::vector<std::string> Pictures(const Leaderboard::LocalRewardInfo& won) const {
    std::vector<std::string> pictures;
    for (const auto& fragment : won.avatarFragment) pictures.push_back(avatars->PictureOf(fragment));
    return pictures;
  }
  std::shared_ptr<Animations::IAnimationRewardsController> animations;
  std::shared_ptr<LeaderboardAvatarFragments> avatars;
};

inline void InstallLeaderboardSeasonRewards(engine::di::Container& container) {
  container.Bind<Leaderboard::ILeaderboardCurrencyRewards>().To<LeaderboardCurrencyRewards>().AsSingle();
  container.Bind<Currencies::ILeaderboardCurrentPrestigePointsMaxGaugeProvider>()
      .FromMethod([](const engine::di::InjectContext& c) {
        return std::make_shared<LeaderboardPrestigeGauge>(c.Resolve<Leaderboard::LeaderboardPrestigePoints>());
      })
      .AsSingle();
  // Bound under its concrete type because the step animations need PictureOf, which the adapter
  // adds to the overrides.
  container.Bind<LeaderboardAvatarFragments>()
      .FromMethod([](const engine::di::InjectContext& c) {
        return std::make_shared<LeaderboardAvatarFragments>(c.Resolve<Brovik::Multi::Collections::AvatarFragmentDrawService>());
      })
      .AsSingle();
  // Forwards to the concrete binding above rather than building a second adapter, so both types
  // lead to one object.
  container.Bind<Leaderboard::ILeaderboardAvatarFragments>()
      .FromMethod([](const engine::di::InjectContext& c) { return c.Resolve<LeaderboardAvatarFragments>(); })
      .AsSingle();
  container.Bind<Leaderboard::ILeaderboardStepRewardAnimations>()
      .FromMethod([](const engine::di::InjectContext& c) {
        return std::make_shared<LeaderboardStepRewardAnimations>(c.Resolve<Animations::IAnimationRewardsController>(),
                                                                 c.Resolve<LeaderboardAvatarFragments>());
      })
      .AsSingle();
}

}  // namespace Lettora::Scripts::Runtime::Root
