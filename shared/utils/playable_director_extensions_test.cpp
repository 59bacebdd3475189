/*
 * Runs real timelines in a small test scene to check awaiting, seeking, sequencing, event streams
 * and track muting. Most tests build a TimelineBed, whose asset comes from OneSecond; the muting
 * tests use a NestedBed, where one timeline controls another. Each graph creates SeekProbe
 * behaviours that write into a Shown record owned by the bed, so a test can read which times were
 * sought and how many graphs were built. Time moves when a test runs frames of 0.1 s, which makes
 * frame counts and timeline times convertible into each other.
 */
#include "shared/utils/playable_director_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"

namespace Lettora::Scripts::Runtime::Utils {
namespace {

using engine::scene::DirectorWrapMode;
using engine::scene::PlayableDirector;
using engine::scene::PlayState;
using engine::tasks::CancellationTokenSource;
using Behavior = TimelineTaskCancelBehavior;

/// Keeps the times at which the timeline was shown by a seek (Evaluate), in
/// tenths of a second, and counts the graphs built.
struct Shown {
  std::vector<int> seeks;
  int graphs = 0;
};

// Ordinary playback frames are ignored, so a time in the record comes from an explicit seek and
// not from the timeline running past it.
class SeekProbe final : public engine::scene::PlayableBehaviour {
 public:
  explicit SeekProbe(Shown* shown) : shown_(shown) {}
  void OnPlayableCreate(engine::scene::Playable&) override { ++shown_->graphs; }
  void ProcessFrame(engine::scene::Playable& p, const engine::scene::FrameData& data, engine::scene::Object*) override {
    // Rounding gives whole tenths that compare exactly: a time of 0.3 becomes 3 even if the
    // product is not exactly 3. A plain cast could drop it to 2.
    if (data.seek) shown_->seeks.push_back(static_cast<int>(std::lround(p.GetTime() * 10)));
  }

 private:
  Shown* shown_;
};

// The lambda keeps the raw pointer and uses it whenever a graph is built, so the record has to
// outlive graph building from this asset. Track order matters too: "Clips" is index 0 and "Sound"
// is index 1 in the lists the muting tests compare.
std::shared_ptr<engine::scene::TimelineAsset> OneSecond(const std::string& name, Shown* shown) {
  auto asset = std::make_shared<engine::scene::TimelineAsset>(name);
  asset->AddTrack("Clips").AddClip(0, 1, std::make_shared<engine::scene::LambdaPlayableAsset>(
                                             [shown](engine::scene::Playable&) {
                                               return std::make_unique<SeekProbe>(shown);
                                             }));
  // This track has no clips; it is there to be found by name when tracks are muted.
  asset->AddTrack("Sound");
  return asset;
}

/// One director playing a one-second timeline, ten frames per second.
struct TimelineBed {
  engine::testing::TestBed bed{0.1};
  Shown shown;
  PlayableDirector* director = nullptr;

  explicit TimelineBed(DirectorWrapMode mode = DirectorWrapMode::None) {
    bed.Load([&](engine::scene::SceneBuilder& b) {
      // The scene owns the component; the pointer kept here is just a way for the tests to reach
      // it.
      director = &b.Object("Intro").AddComponent<PlayableDirector>();
      director->SetPlayableAsset(OneSecond("Intro", &shown));
      director->SetExtrapolationMode(mode);
    });
  }
  int Frame() { return static_cast<int>(bed.Clocks().FrameCount()); }
  engine::tasks::Task<> Await(engine::tasks::CancellationToken token = {}, Behavior behavior = Behavior::Stop,
                              float speed = 1) {
    return PlayableDirectorExtensions::ToAwaitable(*director, token, behavior, speed);
  }
};

// The two modes end differently. With None the director leaves Playing, while with Hold it goes on
// Playing at the last time, so the wait has to notice the time as well as the state.
TEST(ToAwaitable, CompletesOnTheFrameAfterTheTimelineEndsByItself) {
  for (const auto mode : {DirectorWrapMode::None, DirectorWrapMode::Hold}) {
    SCOPED_TRACE(mode == DirectorWrapMode::None ? "None" : "Hold");
    TimelineBed t(mode);
    auto task = t.Await();
    std::optional<int> ended;
    // The limit of 50 frames, five times the timeline's length, turns a task that does not
    // complete into a failed check instead of an endless loop.
    while (!task.IsCompleted() && t.Frame() < 50) {
      t.bed.RunFrames(1);
      const bool atEnd = t.director->State() != PlayState::Playing || t.director->Time() >= 1.0;
      // Keeps the first frame on which the end is seen; later frames must not overwrite it,
      // because the check below measures the distance from it.
      if (atEnd && !ended) ended = t.Frame();
    }
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(t.Frame(), *ended + 1);
    EXPECT_EQ(t.director->State(), mode == DirectorWrapMode::Hold ? PlayState::Playing : PlayState::Paused);
  }
}

TEST(ToAwaitable, ALoopingTimelineWaitsUntilSomethingStopsIt) {
  TimelineBed t(DirectorWrapMode::Loop);
  auto task = t.Await({}, Behavior::Stop, 2);
  // No frame has run yet, so the call itself must start the timeline and set its speed before it
  // returns.
  EXPECT_DOUBLE_EQ(t.director->Speed(), 2.0) << "set after Play";
  // Five seconds at speed 2 is about ten passes over the one-second timeline, so reaching the end
  // of a pass must not complete the task.
  t.bed.Advance(5);
  EXPECT_FALSE(task.IsCompleted());
  t.director->Pause();
  t.bed.RunFrames(1);
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

/// Each behaviour on a cancellation half-way through a one-second timeline
/// (time 0.5), or at a time where the half-duration step shows.
TEST(ToAwaitable, CancellationRunsTheBehaviourThenEndsCancelled) {
  const struct Row {
    const char* name;
    DirectorWrapMode mode;
    // At 0.1 s a frame, 5 frames put the timeline at 0.5 and 10 frames at 1.0. With 0 frames it is
    // still at the start.
    int framesBeforeCancel;
    Behavior behavior;
    PlayState state;
    // Expected seeks in order, in tenths of a second. When the timeline already stands at the
    // requested time, a seek to half the duration comes first: at time 0, going to the start gives
    // 5 and then 0. From 0.5 the start is reached with the single seek 0.
    std::vector<int> seeks;
  } rows[] = {
      {"continue", DirectorWrapMode::None, 5, Behavior::Continue, PlayState::Playing, {}},
      {"stop", DirectorWrapMode::None, 5, Behavior::Stop, PlayState::Paused, {}},
      {"to the start", DirectorWrapMode::None, 5, Behavior::StopAndSetStart, PlayState::Paused, {0}},
      {"to the start, already there", DirectorWrapMode::None, 0, Behavior::StopAndSetStart, PlayState::Paused, {5, 0}},
      {"to the end", DirectorWrapMode::None, 5, Behavior::StopAndSetEnd, PlayState::Paused, {10}},
      {"to the end, already there", DirectorWrapMode::Hold, 10, Behavior::StopAndSetEnd, PlayState::Paused, {5, 10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TimelineBed t(row.mode);
    CancellationTokenSource source;
    auto task = t.Await(source.Token(), row.behavior);
    t.bed.RunFrames(row.framesBeforeCancel);
    // In the Hold row the end is reached on the tenth frame, but completion comes one frame later,
    // so there is still a pending task to cancel.
    ASSERT_FALSE(task.IsCompleted()) << "the end and the cancel fall in the same frame";
    // The checks follow without running a frame, so the behaviour and its seeks must be finished
    // by the time Cancel returns.
    source.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(t.director->State(), row.state);
    EXPECT_EQ(t.shown.seeks, row.seeks);
  }
}

TEST(ToAwaitable, ContinueLetsTheTimelinePlayToItsEnd) {
  TimelineBed t;
  CancellationTokenSource source;
  auto task = t.Await(source.Token(), Behavior::Continue);
  t.bed.RunFrames(3);
  source.Cancel();
  EXPECT_TRUE(task.IsCanceled());
  // The cancel came at 0.3 s; one more second passes the end at 1.0, where mode None pauses the
  // director without help from the task.
  t.bed.Advance(1);
  EXPECT_EQ(t.director->State(), PlayState::Paused) << "it ended by itself";
}

TEST(ToAwaitable, AnUnknownBehaviourIsAnErrorInsteadOfTheCancellation) {
  TimelineBed t;
  CancellationTokenSource source;
  // 7 is not one of the handled behaviours. The value is examined when the cancellation arrives,
  // and the task then ends faulted rather than cancelled.
  auto task = t.Await(source.Token(), static_cast<Behavior>(7));
  source.Cancel();
  ASSERT_TRUE(task.IsFaulted());
  try {
    // Result rethrows the exception stored in the task, which makes its message readable here.
    task.Result();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "[PlayableDirectorExtensions] 7 not managed");
  }
}

TEST(ToAwaitable, AnInactiveTimelineLogsAndCompletesAtOnceWithoutPlaying) {
  TimelineBed t;
  t.bed.Log();
  // Disabled after loading and before the wait begins. The task is then complete on return, with
  // no frame run.
  t.director->SetEnabled(false);
  auto task = t.Await();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(t.director->State(), PlayState::Paused);
  // Comparing the whole list also proves that the error is logged once and that no other error
  // comes with it.
  EXPECT_EQ(t.bed.Log().Messages(engine::core::LogLevel::Error),
            std::vector<std::string>{"Tried to Play an Inactive timeline"});
}

TEST(EvaluateTime, ShowsTheTimeOnceAndKeepsTheUpdateMode) {
  TimelineBed t;
  // Set to a chosen mode first, so that a change left behind by the evaluation would show in the
  // check below.
  t.director->SetTimeUpdateMode(engine::scene::DirectorUpdateMode::UnscaledGameTime);
  PlayableDirectorExtensions::EvaluateTime(*t.director, 0.3);
  EXPECT_EQ(t.shown.seeks, std::vector<int>{3});
  EXPECT_DOUBLE_EQ(t.director->Time(), 0.3);
  EXPECT_EQ(t.director->TimeUpdateMode(), engine::scene::DirectorUpdateMode::UnscaledGameTime);
  EXPECT_EQ(t.director->State(), PlayState::Paused);
}

TEST(GetSequenceFromPlayable, PlaysForTheDurationAndEndsStoppedAtTheEnd) {
  // Hold alone would leave the director Playing after its end, so the Paused state checked last
  // must come from the sequence.
  TimelineBed t(DirectorWrapMode::Hold);
  auto sequence = PlayableDirectorExtensions::GetSequenceFromPlayable(t.bed.Tweens(), *t.director);
  EXPECT_EQ(t.director->State(), PlayState::Paused) << "nothing before the sequence starts";
  t.bed.RunFrames(1);
  EXPECT_EQ(t.director->State(), PlayState::Playing);
  // Together with the frame before, this is a little more than the one-second duration, enough for
  // the sequence to finish.
  t.bed.Advance(1.05);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(t.director->State(), PlayState::Paused);
  // A single seek to 1.0 leaves the last moment of the timeline on show.
  EXPECT_EQ(t.shown.seeks, std::vector<int>{10});
}

TEST(PlayableStreams, EachEventGivesTheDirectorUntilDisposed) {
  TimelineBed t;
  std::vector<std::string> heard;
  auto listen = [&](engine::rx::Observable<PlayableDirector*> stream, std::string name) {
    return stream.Subscribe([&heard, &t, name](PlayableDirector* d) {
      EXPECT_EQ(d, t.director);
      heard.push_back(name);
    });
  };
  auto played = listen(PlayableDirectorExtensions::GetStreamPlayablePlayed(*t.director), "played");
  auto paused = listen(PlayableDirectorExtensions::GetStreamPlayablePaused(*t.director), "paused");
  auto stopped = listen(PlayableDirectorExtensions::GetStreamPlayableStopped(*t.director), "stopped");
  t.director->Play();
  t.director->Pause();
  t.director->Stop();
  // The Play that follows must go unheard. The exact list also shows that Stop on a paused
  // director gives "stopped" without a second "paused".
  played.Dispose();
  t.director->Play();
  EXPECT_EQ(heard, (std::vector<std::string>{"played", "paused", "stopped"}));
}

/// An outer timeline whose control clip drives an inner one; both have a
/// "Sound" and a "Clips" track.
struct NestedBed {
  engine::testing::TestBed bed{0.1};
  Shown outerShown;
  Shown innerShown;
  std::shared_ptr<engine::scene::TimelineAsset> outer = OneSecond("Outer", &outerShown);
  std::shared_ptr<engine::scene::TimelineAsset> inner = OneSecond("Inner", &innerShown);
  PlayableDirector* director = nullptr;

  NestedBed() {
    // Added after the two tracks from OneSecond, so the outer list reads Clips, Sound, Control
    // while the inner one has just the first two.
    outer->AddTrack("Control").AddClip(0, 1,
                                       std::make_shared<engine::scene::ControlPlayableAsset>(
                                           engine::scene::ExposedReference{"nested"}));
    bed.Load([&](engine::scene::SceneBuilder& b) {
      director = &b.Object("Outer").AddComponent<PlayableDirector>();
      director->SetPlayableAsset(outer);
      auto& nested = b.Object("Inner");
      nested.AddComponent<PlayableDirector>().SetPlayableAsset(inner);
      // The control clip knows its target by the name "nested" alone; this entry on the outer
      // director links the name to the inner object, which has to exist first.
      director->SetReferenceValue("nested", &nested);
    });
  }
  static std::vector<bool> Muted(const engine::scene::TimelineAsset& asset) {
    std::vector<bool> out;
    for (const auto& track : asset.RootTracks()) out.push_back(track->Muted());
    return out;
  }
};

TEST(MuteTracks, RootTracksOnlyChangeTheFlagsOfTheNamedTracks) {
  NestedBed t;
  PlayableDirectorExtensions::MuteRootTracks(*t.director, "Sound", true);
  EXPECT_EQ(NestedBed::Muted(*t.outer), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(NestedBed::Muted(*t.inner), (std::vector<bool>{false, false}));
  // Muting the root tracks sets flags and builds no graph, and this director has not been played,
  // so it still has none.
  EXPECT_FALSE(t.director->GraphValid()) << "not rebuilt";
}

TEST(MuteTracks, SubControlTracksAreMutedToAnyDepthAndEachGraphIsRebuilt) {
  NestedBed t;
  PlayableDirectorExtensions::MuteRootTracksAndSubControlTracks(*t.director, "Sound", true);
  EXPECT_EQ(NestedBed::Muted(*t.outer), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(NestedBed::Muted(*t.inner), (std::vector<bool>{false, true}));
  // The graph count is never reset, so each later call is measured by how far it rises: 1 here, 2
  // after the next one.
  EXPECT_EQ(t.innerShown.graphs, 1) << "the inner timeline rebuilt at the end of its walk";

  PlayableDirectorExtensions::MuteRootTracksAndSubControlTracks(*t.director, "Nothing", true);
  EXPECT_EQ(NestedBed::Muted(*t.outer), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(t.innerShown.graphs, 2) << "a name no track has still rebuilds";

  // Pairs apply in order, later ones overriding earlier ones: Clips goes true, false, true and
  // Sound goes false, true, so both end muted. Control is not named and stays as it was.
  PlayableDirectorExtensions::MuteRootTracksAndSubControlTracks(
      *t.director, {{"Clips", true}, {"Sound", false}, {"Clips", false}, {"Sound", true}, {"Clips", true}});
  EXPECT_EQ(NestedBed::Muted(*t.outer), (std::vector<bool>{true, true, false})) << "the last pair wins";
  EXPECT_EQ(NestedBed::Muted(*t.inner), (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Utils
