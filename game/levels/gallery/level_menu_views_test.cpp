/*
 * Plays the instant controllers on a real animator in a test scene and compares the states it
 * passes through, frame by frame, with the expected sequence. Each check starts from a fresh scene
 * whose animator has already entered its start state, then sets triggers and runs frames. Names
 * without a table entry are expected to throw.
 */
#include "game/levels/gallery/level_menu_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "game/levels/gallery/list_item_animations.h"

namespace Lettora::Scripts::Runtime::Levels::Components {
namespace {

using engine::scene::Animator;
using States = std::vector<std::string>;

/// An animator playing the instant controller `name`, past its first frame,
/// with the level item's dispatcher beside it (heard only by that controller).
struct InstantAnimator {
  explicit InstantAnimator(std::string_view name) {
    auto controller = InstantController(name);
    bed.Load([&](engine::scene::SceneBuilder& b) {
      auto& object = b.Object("Animated");
      animator = &object.AddComponent<Animator>();
      animator->SetRuntimeAnimatorController(controller);
      dispatcher = &object.AddComponent<LevelListItemDispatcher>();
    });
    // One frame is run here so that the animator is in its start state before a test reads it or
    // sets a trigger.
    bed.RunFrames(1);
  }
  std::string State(int layer) const {
    const auto info = animator->GetCurrentAnimatorStateInfo(layer);
    // A state without a name reads as an empty string.
    return info.name ? *info.name : "";
  }
  /// The states `layer` is in over the next frames, each once.
  States Visited(int layer, int frames = 4) {
    // A frame runs before each reading, so the state held before the call is not recorded unless
    // it is still current afterwards. Only neighbouring repeats are merged: Complete, Completed,
    // Completed, Completed gives {Complete, Completed}, while a state returned to later is listed
    // again.
    States visited;
    for (int i = 0; i < frames; ++i) {
      bed.RunFrames(1);
      if (visited.empty() || visited.back() != State(layer)) visited.push_back(State(layer));
    }
    return visited;
  }

  // The two pointers below refer to components of the scene loaded into this bed, so they are
  // usable only while it lives.
  engine::testing::TestBed bed;
  Animator* animator = nullptr;
  LevelListItemDispatcher* dispatcher = nullptr;
};

TEST(InstantController, EachTriggerPassesThroughItsAnimationsStateToItsLook) {
  struct Case {
    const char* controller;
    const char* trigger;
    int layer;
    const char* start;
    States visited;
  };
  // FeedbackPressed is read on layer 1 because the press has its own layer; the other cases are
  // read on layer 0.
  const Case cases[] = {
      {"LevelListItem", "Complete", 0, "Unlocked", {"Complete", "Completed"}},
      {"LevelListItem", "RewardedAdUnlock", 0, "Unlocked", {"RewardedAdUnlock", "Unlocked"}},
      {"LevelListItem", "RequiredCompletedLevelLockedInstant", 0, "Unlocked", {"RequiredCompletedLevelLocked"}},
      {"LevelListItem", "FeedbackPressed", 1, "Normal", {"PressedOver"}},
      {"ListLevelMenu", "CompleteCategory", 0, "Visible", {"CompleteCategory", "CategoryCompleted"}},
      {"ShowHideLeftRight", "ShowFadeIn", 0, "HiddenStart", {"Shown"}},
      {"ShowHideLeftRight", "ShowRightToLeft", 0, "HiddenStart", {"DummyTransitionShown", "Shown"}},
      {"ShowHideLeftRight", "HideLeftToRight", 0, "HiddenStart", {"HideLeftToRight", "DummyTransitionHidden"}},
      {"ShowHideLeftRight", "HideFadeOut", 0, "HiddenStart", {"Hidden"}},
      {"CategoryListItem", "TransformInHeader", 0, "DummyIdle", {"DummyIdleToHeader", "DummyHeader"}},
      {"CategoryListItem", "Disappear", 0, "DummyIdle", {"DummyDisappear", "DummyDisappeared"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + "." + c.trigger);
    InstantAnimator a(c.controller);
    EXPECT_EQ(a.State(c.layer), c.start);
    a.animator->SetTrigger(std::string_view(c.trigger));
    EXPECT_EQ(a.Visited(c.layer), c.visited);
  }
}

TEST(InstantController, WaitingTriggersEnterTheInstantLookBeforeTheAnimationAndTellTheDispatcher) {
  // A recycled row's Init sets its look and the pending animation in the same frame.
  InstantAnimator a("LevelListItem");
  int completed = 0;
  auto heard = a.dispatcher->BaseLayerCompletedEnterSubject.Subscribe([&](const engine::rx::Unit&) { ++completed; });
  // Complete is set first on purpose: the order of the table decides, not the order of setting.
  // UnlockedInstant wins the first frame, Complete is still waiting and wins the second, and the
  // third reaches Completed, where the last two frames stay.
  a.animator->SetTrigger(std::string_view("Complete"));
  a.animator->SetTrigger(std::string_view("UnlockedInstant"));
  EXPECT_EQ(a.Visited(0, 5), (States{"Unlocked", "Complete", "Completed"}));
  // Staying in Completed for further frames must not count as entering it again.
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(a.State(1), "Normal") << "the press layer keeps its own state";
}

TEST(InstantController, OnlyTheLevelMenusControllersHaveOne) {
  EXPECT_THROW(InstantController("ShopListItem"), std::invalid_argument);
  EXPECT_THROW(InstantController("Nothing"), std::invalid_argument);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Levels::Components
