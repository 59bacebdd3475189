// The reward animation of the composed game, over its packaged pictures and
// sounds: an avatar whose picture is missing shows the packaged fallback, and
// the layer's signals are heard through the game's sound table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/root/start_bed.h"
#include "engine/scene/graphic.h"
#include "meta/rewards/animation/animation_rewards_exposer.h"
#include "meta/rewards/animation_rewards_controller.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

using Animations::AnimationRewardConfig;
using Animations::AnimationSource;
using Animations::Entities::AnimationType;

TEST(RewardAnimation, AMissingAvatarPictureShowsTheFallbackAndTheLayerIsHeard) {
  StartBed s;
  ASSERT_TRUE(s.FirstLevelReady()) << s.Report().menu;
  std::vector<std::string> heard;
  auto hearing = s.bed.Loop().Add(engine::core::Phase::EndOfFrame, [&] {
    for (const auto& e : s.bed.Scenes().AudioEvents()) heard.push_back(e.clip);
  });
  auto rewards = s.Scene()->Resolve<Animations::IAnimationRewardsController>();
  auto layer = s.Scene()->Resolve<Animations::AnimationRewardsExposer>("AnimationRewards/Exposer");
  auto done = rewards->WaitForRewardAnimation(
      {AnimationSource::Leaderboard, AnimationType::AvatarGoldSingle, std::vector<std::string>{"avatars/no_such_avatar"}},
      engine::tasks::CancellationToken::None());
  ASSERT_TRUE(s.bed.RunUntil([&] { return layer->avatarImgSolo->GetSprite() != nullptr || done.IsCompleted(); }, 600));
  ASSERT_NE(layer->avatarImgSolo->GetSprite(), nullptr) << "a blank where the avatar should be";
  EXPECT_EQ(layer->avatarImgSolo->GetSprite()->key, "avatars/fallback");
  ASSERT_TRUE(s.bed.RunUntil([&] { return done.IsCompleted(); }, 1200));
  EXPECT_TRUE(done.IsCompletedSuccessfully());
  EXPECT_FALSE(layer->GetGameObject().ActiveSelf());
  // The reveal of every kind, then the avatar's own arrival.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "sfx/star"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "sfx/bonus_word"), heard.end());
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Root
