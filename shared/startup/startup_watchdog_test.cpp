// The watchdog of scene 0: the loading timeline's wait is named once when it
// outlasts 10 s of real time, and never once the timeline has stopped.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/startup/startup_watchdog.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"
#include "engine/testing/test_bed.h"
#include "foundations/controllers/binding_extensions.h"

namespace Startup {
namespace {

// Spelled out rather than built with StartupWatchdog::Line, so a change to the wording or to the
// names given to Watch fails the test.
const std::string kLine =
    "[Startup] loading scene: waited more than 10 s of unscaled time for the loading timeline to stop";

// One case: `play` acts on the loaded timeline before game time is frozen, and `logged` tells
// whether the error is expected by the end.
struct TimelineRow {
  const char* name;
  std::function<void(engine::scene::PlayableDirector&, engine::testing::TestBed&)> play;
  bool logged;
};

class LoadingTimelineWatchdogTest : public ::testing::TestWithParam<TimelineRow> {};

TEST_P(LoadingTimelineWatchdogTest, NamesATimelineThatHasNotStoppedAfterTenSecondsOfRealTimeOnce) {
  engine::testing::TestBed bed;
  bed.Log();
  engine::scene::PlayableDirector* timeline = nullptr;
  bed.Load(
      [&](engine::scene::SceneBuilder& b) {
        timeline = &b.Ui("Loading", b.AddCanvas("Loading").GetGameObject())
                        .AddComponent<engine::scene::PlayableDirector>();
        auto asset = std::make_shared<engine::scene::TimelineAsset>("Loading");
        // Longer than the 0.5 s that PausedHalfway plays and shorter than the 2 s of
        // PlayedToItsEnd, so one length serves both rows.
        asset->SetFixedDuration(1.5);
        // PlayedToItsEnd never calls a stop itself: it relies on the director stopping at the end
        // of the asset.
        timeline->SetExtrapolationMode(engine::scene::DirectorWrapMode::None);
        timeline->SetPlayableAsset(asset);
        b.Bind("Loading/Timeline", *timeline);
      },
      [&](engine::di::Container& c) {
        c.Bind<engine::rx::MainThreadScheduler>().FromInstance(
            bed.SharedRx());
        Common::BindingExtensions::BindController<LoadingTimelineWatchdog>(c);
      });
  GetParam().play(*timeline, bed);
  bed.GetHost().Clocks().SetTimeScale(0);  // game time stopped: only real time counts
  // A row still waiting has counted at most 9.5 s here: 0.5 + 9 in PausedHalfway.
  bed.Advance(9.0, engine::testing::TimeKind::Real);  // under 10 s since the scene started, whatever the row did
  EXPECT_TRUE(bed.Log().Messages(engine::core::LogLevel::Error).empty());
  // Goes far past the limit, so comparing with a one-line vector also proves that the error is not
  // repeated.
  bed.Advance(60, engine::testing::TimeKind::Real);
  EXPECT_EQ(bed.Log().Messages(engine::core::LogLevel::Error),
            GetParam().logged ? std::vector<std::string>{kLine} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, LoadingTimelineWatchdogTest,
    ::testing::Values(TimelineRow{"PlayedToItsEnd",
                                  [](engine::scene::PlayableDirector& t, engine::testing::TestBed& bed) {
                                    // Two seconds outlast the 1.5 s timeline, so its stop ends the
                                    // watch well before the limit.
                                    t.Play();
                                    bed.Advance(2.0);
                                  },
                                  false},
                      TimelineRow{"NeverPlayed", [](engine::scene::PlayableDirector&, engine::testing::TestBed&) {},
                                  true},
                      TimelineRow{"PausedHalfway",
                                  [](engine::scene::PlayableDirector& t, engine::testing::TestBed& bed) {
                                    // Pausing at 0.5 s of 1.5 s is not a stop: the wait goes on
                                    // and must be logged.
                                    t.Play();
                                    bed.Advance(0.5);
                                    t.Pause();
                                  },
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Startup
