/*
 * Checks on a test bed with two scenes that the hop asks for the main scene after its tenth wait,
 * and that destroying it earlier cancels the load without logging an exception. The fixture
 * already runs the frame that ends the first wait, so the frame counts in the tests start from
 * one.
 */
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

namespace Loading {
namespace {

/// A build of two scenes: the loading scene with the hop, and the main scene.
class HopTest : public ::testing::Test {
 protected:
  HopTest() {
    bed.Scenes().AddScene({"Loading", [this](engine::scene::SceneBuilder& b) {
                             hop = &b.Object("Hop").AddComponent<FakeLoadingAutoLoadNextSceneScript>();
                           },
                           {}});
    // Added second, so it gets build index 1, the index the hop loads.
    bed.Scenes().AddScene({"Main", [](engine::scene::SceneBuilder& b) { b.Object("Board"); }, {}});
    bed.Log();
    auto load = bed.Scenes().LoadSceneAsync(0);
    bed.RunFrames(1);  // the load runs in this frame's dispatch, Start in its Update: first wait ends
    EXPECT_TRUE(load.IsCompletedSuccessfully());
  }
  std::string Active() { return bed.Scenes().ActiveScene()->Name(); }

  engine::testing::TestBed bed;
  FakeLoadingAutoLoadNextSceneScript* hop = nullptr;
};

TEST_F(HopTest, LoadsSceneOneAfterExactlyTenFrames) {
  bed.RunFrames(8);
  EXPECT_EQ(Active(), "Loading") << "nine end-of-frame passes in, the hop still waits";
  bed.RunFrames(1);
  EXPECT_EQ(Active(), "Loading") << "the tenth pass asks for the load; it runs at the next dispatch";
  bed.RunFrames(1);
  EXPECT_EQ(Active(), "Main");
  EXPECT_EQ(bed.Scenes().ActiveScene()->BuildIndex(), 1);
}

TEST_F(HopTest, DestroyedDuringItsWaitsItLoadsNothing) {
  // One wait ended in the fixture and four end here, so five of the ten are still to come. The 30
  // frames below would be ample for the load if the waiting went on.
  bed.RunFrames(4);
  bed.Scenes().ActiveScene()->Destroy(hop->GetGameObject());
  bed.RunFrames(30);
  EXPECT_EQ(Active(), "Loading");
  EXPECT_EQ(bed.Log().Count(engine::core::LogLevel::Exception), 0u) << "a cancelled hop is not an error";
}

}  // namespace
}  // namespace Loading
