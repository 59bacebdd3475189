#pragma once
/// Steps the ranking roads share: a second launch past the leaderboard's
/// unlock, the player's id on the game service, a click.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "app/root/start_bed.h"
#include "engine/scene/event_system.h"
#include "engine/scene/selectable.h"
#include "meta/profile/profile_welcome_pack.h"
#include "services/facade/client_bundle_service.h"
#include "services/leaderboards/leaderboard_eligibility.h"

namespace Lettora::Scripts::Runtime::Root::leaderboard_road_kit {

inline int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

/// A second launch at home, as a player past the leaderboard's unlock level; null when it did not come.
inline std::unique_ptr<StartBed> AtHomePastTheUnlock(StartBed& first) {
  auto s = first.SecondLaunchAtHome();
  if (!s) return s;
  s->Scene()->Resolve<Leaderboard::CurrentSaveProperty>()->Value().UserSaveData->MaxLevelIndexCompleted(30);
  // The profile's name and welcome pack, which the menu's first opening would show, count as done.
  s->Scene()->Resolve<Profile::ProfileSetNameThenWelcomePackTutorialService>()->SetTutorialAlreadyShown();
  return s;
}

/// The player's id on the game service, as the facade logs in.
inline std::string PlayerId(StartBed& s) {
  auto id = s.Scene()->Resolve<ClientBundle::ClientBundleService>()->SafeGetUserIdAsync({});
  EXPECT_TRUE(s.bed.RunUntil([&] { return id.IsCompleted(); }, 3000, std::chrono::microseconds(3000)));
  const auto answer = std::move(id).Result();
  return answer.IsOk() ? answer.UnsafeUnwrap() : std::string();
}

inline void Click(engine::scene::Button& button) {
  engine::scene::PointerEventData data;
  button.OnPointerClick(data);
}

}  // namespace Lettora::Scripts::Runtime::Root::leaderboard_road_kit
