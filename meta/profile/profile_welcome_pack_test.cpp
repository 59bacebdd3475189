/*
 * Runs the welcome pack tutorial on a real collection and draw service, with the name popup and
 * the animation replaced by callbacks. PackBed sets up one small category, and its Run carries the
 * tutorial to its end and turns the outcome into text. The tests then compare that text, the
 * pictures handed to the animation and the stored flag.
 */
#include "meta/profile/profile_welcome_pack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "meta/collections/avatar_collection.h"
#include "meta/profile/profile_test_kit.h"
#include "shared/saves/saves_test_kit.h"

namespace profile_welcome_pack_test {

using namespace Lettora::Scripts::Runtime::Profile;
using namespace Brovik::Multi::Collections;

// The fields the callbacks use, nameAccepted and shown, are read when the tutorial runs, so a test
// can change them after building the bed. The callbacks capture this, so a bed must not be moved
// or copied.
struct PackBed {
  User::testkit::SaveBed saves;
  std::shared_ptr<engine::io::IPreferences> preferences = saves.bed.Preferences();
  std::shared_ptr<CollectionService> avatars =
      std::make_shared<CollectionService>(saves.io, saves.File("AvatarCollection.json"));
  // The random source is fixed at 0, which makes the draw repeatable and lets the test name the
  // exact pictures.
  std::shared_ptr<AvatarFragmentDrawService> draws =
      std::make_shared<AvatarFragmentDrawService>(avatars, preferences, nullptr, [](float) { return 0.0f; });
  bool nameAccepted = true;
  std::vector<std::vector<std::string>> shown;
  // The pack asks for 6 parts that must complete 1 avatar.
  ProfileSetNameThenWelcomePackTutorialService tutorial{
      preferences, draws, std::make_shared<testkit::IntValues>(std::map<std::string, int32_t, std::less<>>{
          {"profile_welcom_pack_completed_avatar_count", 1}, {"profile_welcom_pack_avatar_part_count", 6}}),
      [this](engine::tasks::CancellationToken) {
        return engine::tasks::FromResult(
            nameAccepted ? TutorialResult::Ok()
                         : TutorialResult::Err(std::make_exception_ptr(std::runtime_error("Fail to set name"))));
      },
      [this](std::vector<std::string> pictures, engine::tasks::CancellationToken) {
        // One entry per animation, so the size of the list tells how often it was played.
        shown.push_back(std::move(pictures));
        return engine::tasks::CompletedTask();
      }};

  // Builds three Pets avatars that each need target parts. A count of -1 marks an avatar as
  // already completed, which leaves nothing to draw.
  explicit PackBed(uint32_t target, bool completed = false) {
    saves.bed.Log();
    CollectionCategoryInfo pets{"Pets", 0, true, true, false, std::vector<CollectionItemInfo>(3, {completed ? -1 : 0, target})};
    EXPECT_TRUE(avatars->Load({{pets}}).IsOk());
  }
  // Both callbacks return finished tasks, so the coroutine must be complete when the call returns.
  // A failure comes back as its exception's message.
  std::string Run() {
    auto task = tutorial.ShowSetNamePopupThenReward({});
    EXPECT_TRUE(task.IsCompleted());
    std::exception_ptr error;
    if (!std::move(task).Result().TryGetErr(error)) return "";
    return engine::core::ExceptionMessage(error);
  }
};

TEST(ProfileWelcomePack, TheNameThenSixPartsThatCompleteOneAvatarAreShownInTheOrderGranted) {
  PackBed b(4);
  EXPECT_FALSE(b.tutorial.TutorialAlreadyShown());
  EXPECT_EQ(b.Run(), "");
  ASSERT_EQ(b.shown.size(), 1u);
  // Each avatar needs 4 parts: the first four of the six complete Pets_01, and the remaining 6 - 4
  // = 2 go to Pets_02.
  EXPECT_EQ(b.shown[0], (std::vector<std::string>{"Pets_01", "Pets_01", "Pets_01", "Pets_01", "Pets_02", "Pets_02"}));
  EXPECT_TRUE(b.tutorial.TutorialAlreadyShown());
  EXPECT_TRUE(b.avatars->GetCategoryItem(0, 0).IsCompleted());
}

// Only the failed name step leaves the tutorial due. The other two cases end it without a pack:
// one has nothing to draw, the other needs 8 parts for an avatar when the pack holds only 6.
TEST(ProfileWelcomePack, WhatLeavesTheTutorialDueAndWhatEndsIt) {
  struct Case {
    const char* name;
    uint32_t target;
    bool completed;
    bool nameAccepted;
    const char* error;
    bool shownAfter;
  };
  for (const Case& c : {Case{"the name popup closed without a name", 4, false, false, "Fail to set name", false},
                        Case{"every common avatar completed", 4, true, true, "", true},
                        Case{"an avatar needs more parts than the pack", 8, false, true,
                             "Not enough fragment given to complete needed number of item", true}}) {
    PackBed b(c.target, c.completed);
    b.nameAccepted = c.nameAccepted;
    EXPECT_EQ(b.Run(), c.error) << c.name;
    EXPECT_EQ(b.tutorial.TutorialAlreadyShown(), c.shownAfter) << c.name;
    // The animation is skipped in all three cases, including the one whose result is Ok.
    EXPECT_TRUE(b.shown.empty()) << c.name << ": nothing to animate";
  }
  // The debug panel makes it due again.
  PackBed b(4);
  b.tutorial.SetTutorialAlreadyShown();
  b.tutorial.SetTutorialShown(false);
  EXPECT_FALSE(b.tutorial.TutorialAlreadyShown());
}

}  // namespace profile_welcome_pack_test
