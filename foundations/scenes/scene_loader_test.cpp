/*
 * Drives the scene loader frame by frame against a fake scene manager and checks which loads
 * start, what the sinks hear and when an observation ends. A typical test sends a request through
 * the stream, runs frames on the test loop so that it is dispatched, then moves the recorded fake
 * load on by hand. A frame must run between a change to a load and its check, because the
 * controller learns of it only by polling.
 */
#include "foundations/scenes/scene_loader.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/testing/test_bed.h"
#include "foundations/scenes/scene_test_kit.h"

namespace Common {
namespace {

using testkit::FakeSceneManager;

class SingleSceneLoader : public ::testing::Test {
 protected:
  void SetUp() override { controller->Initialize(); }
  void TearDown() override { controller->Dispose(); }

  /// A request whose sink writes into `into`.
  SceneData Request(int32_t idx, std::vector<float>& into) {
    // The sink holds a reference, so the vector must live until the last frame that can report.
    return SceneData(idx, [&into](float progress) { into.push_back(progress); });
  }

  // Members are built in declaration order and destroyed in reverse, so the loop exists before the
  // scheduler that uses it and is destroyed after it.
  engine::testing::TestBed loop;
  std::shared_ptr<engine::rx::MainThreadScheduler> scheduler =
      std::make_shared<engine::rx::MainThreadScheduler>(loop.Loop());
  std::shared_ptr<SceneLoaderStream> requests = std::make_shared<SceneLoaderStream>();
  std::shared_ptr<FakeSceneManager> scenes = std::make_shared<FakeSceneManager>();
  std::shared_ptr<SingleSceneLoaderController> controller =
      std::make_shared<SingleSceneLoaderController>(requests, scenes, scheduler);
};

TEST_F(SingleSceneLoader, StartsTheLoadOnTheNextDispatchAndReportsProgressEachFrameUntilDone) {
  std::vector<float> progress;
  requests->LoadScene(Request(3, progress));
  EXPECT_TRUE(scenes->requests.empty());  // handed to the main thread first
  loop.RunFrames(1);
  ASSERT_EQ(scenes->requests.size(), 1u);
  EXPECT_EQ(scenes->requests[0].buildIndex, 3);
  EXPECT_EQ(scenes->requests[0].mode, LoadSceneMode::Single);
  auto& load = *scenes->requests[0].load;
  load.progress = 0.25f;
  loop.RunFrames(1);
  load.progress = 0.9f;
  load.done = true;
  loop.RunFrames(3);
  // at once (0), one frame later (0.25), then once more when done (0.9), and nothing after
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.9f}));
}

TEST_F(SingleSceneLoader, ANewerRequestEndsTheObservationOfTheOlderOne) {
  std::vector<float> first, second;
  requests->LoadScene(Request(1, first));
  loop.RunFrames(2);
  requests->LoadScene(Request(2, second));
  loop.RunFrames(1);
  ASSERT_EQ(scenes->requests.size(), 2u);  // both loads started, in request order
  EXPECT_EQ(scenes->requests[0].buildIndex, 1);
  EXPECT_EQ(scenes->requests[1].buildIndex, 2);
  // Counted after the frame that serves the second request, so whatever the older observation
  // still reported up to then is included.
  const size_t firstHeard = first.size();
  for (auto& r : scenes->requests) {
    r.load->progress = 1.0f;
    r.load->done = true;
  }
  loop.RunFrames(2);
  EXPECT_EQ(first.size(), firstHeard);  // nothing after the second request was served
  EXPECT_EQ(second.back(), 1.0f);
}

TEST_F(SingleSceneLoader, ALoadDoneAtOnceReportsOnceAndEnds) {
  // Set before a frame runs, because the fake reads the flag when the load is requested;
  // ObserveLoad then takes its branch for finished loads and never polls.
  scenes->finishAtOnce = true;
  std::vector<float> progress;
  requests->LoadScene(Request(6, progress));
  loop.RunFrames(3);
  EXPECT_EQ(progress.size(), 1u);
}

TEST_F(SingleSceneLoader, ATagNamesTheControllerClass) {
  EXPECT_EQ(detail::ControllerTag(typeid(SingleSceneLoaderController)), "[SingleSceneLoaderController]");
}

// With an empty sink the report is skipped, but polling still has to notice the end of the load.
TEST_F(SingleSceneLoader, ARequestWithoutSinkRunsToItsEnd) {
  requests->LoadScene(SceneData(4, nullptr));
  loop.RunFrames(2);
  scenes->requests.at(0).load->done = true;
  loop.RunFrames(1);
  std::vector<float> later;
  requests->LoadScene(Request(5, later));  // still serving
  loop.RunFrames(1);
  EXPECT_EQ(scenes->requests.size(), 2u);
}

TEST_F(SingleSceneLoader, AFailingSinkEndsThePipelineAndTheErrorIsRaised) {
  engine::core::ScopedLogCapture capture;
  int calls = 0;
  requests->LoadScene(SceneData(1, [&](float) {
    // Call 1 is the report on subscription and call 2 the first polled one, so the throw lands in
    // the per-frame handler's catch and reaches the pipeline as an error.
    if (++calls == 2) throw std::runtime_error("sink failed");
  }));
  loop.RunFrames(3);
  EXPECT_EQ(capture->Count(engine::core::LogLevel::Exception), 1u);
  EXPECT_TRUE(capture->Contains("sink failed"));
  std::vector<float> later;
  requests->LoadScene(Request(2, later));
  loop.RunFrames(2);
  EXPECT_EQ(scenes->requests.size(), 1u);  // no later request is served
}

TEST_F(SingleSceneLoader, RequestsBeforeInitializeAndAfterDisposeReachNoOne) {
  // Built now but left uninitialised, so it has no subscription when the request below is sent.
  auto lateController = std::make_shared<SingleSceneLoaderController>(requests, scenes, scheduler);
  std::vector<float> progress;
  controller->Dispose();
  controller = lateController;  // TearDown disposes this one
  requests->LoadScene(Request(1, progress));  // before its Initialize: not replayed
  lateController->Initialize();
  loop.RunFrames(2);
  EXPECT_TRUE(scenes->requests.empty());
  EXPECT_EQ(SingleSceneLoaderController::DebugPanelInstance(), lateController.get());
}

}  // namespace
}  // namespace Common
