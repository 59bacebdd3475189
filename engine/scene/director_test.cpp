// PlayableDirector: signals at time scale 1 and 100, the wrap modes, the
// played/paused/stopped events, clip callbacks, muting and nested timelines.

#include "engine/scene/director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/scene/test_kit.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;
using Log = std::vector<std::string>;

/// Writes its callbacks with the clip's local time, to a tenth of a second.
class ClipProbe : public PlayableBehaviour {
 public:
  // The log is borrowed and must outlive the probe, because the destructor side of the graph's
  // life (GraphStop, Destroy) writes to it too.
  ClipProbe(Log* log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnGraphStart(Playable&) override { Write("GraphStart"); }
  void OnGraphStop(Playable&) override { Write("GraphStop"); }
  void OnPlayableCreate(Playable&) override { Write("Create"); }
  void OnPlayableDestroy(Playable&) override { Write("Destroy"); }
  void OnBehaviourPlay(Playable& p, const FrameData&) override { Write("Play", p.GetTime()); }
  void OnBehaviourPause(Playable& p, const FrameData&) override { Write("Pause", p.GetTime()); }
  // Frames are counted instead of logged, so the tests can compare the whole log without a line
  // for each processed frame.
  void ProcessFrame(Playable& p, const FrameData&, Object*) override {
    ++frames;
    last = p.GetTime();
  }
  int frames = 0;
  double last = -1;

 private:
  // The default of -1 marks a callback without a time, which gets no number. Otherwise the time is
  // written in rounded tenths: a local time of 1.167 s gives 11.67, so "clip:Pause 12".
  void Write(const char* what, double time = -1) {
    std::string line = name_ + ":" + what;
    if (time >= 0) line += " " + std::to_string(static_cast<int>(std::lround(time * 10)));
    log_->push_back(line);
  }
  Log* log_;
  std::string name_;
};

// A loaded scene with one director and everything it reports gathered in one log, in the order it
// happened. The clip factory and the subscriptions capture this, so the object has to stay where
// it was built.
struct Timeline {
  // Declared before the bed, so it is destroyed after it: clip callbacks that run while the scene
  // goes down still have a log to write to.
  Log log;
  TestBed bed;
  std::shared_ptr<TimelineAsset> asset = std::make_shared<TimelineAsset>("Intro");
  std::shared_ptr<SignalAsset> early = std::make_shared<SignalAsset>("Early");
  std::shared_ptr<SignalAsset> middle = std::make_shared<SignalAsset>("Middle");
  std::shared_ptr<SignalAsset> late = std::make_shared<SignalAsset>("Late");
  PlayableDirector* director = nullptr;
  SignalReceiver* receiver = nullptr;
  // Borrowed from the graph and set when a graph is built, so it is null until the first Play,
  // Evaluate or RebuildGraph.
  ClipProbe* probe = nullptr;
  rx::CompositeDisposable subscriptions;

  /// 2 s: a clip from 0.5 to 1.5 s; signals at 0, 1.05 and 2 s on the timeline's own track.
  explicit Timeline(DirectorWrapMode mode = DirectorWrapMode::Hold) {
    TrackAsset& track = asset->AddTrack("Clips");
    track.AddClip(0.5, 1.0, std::make_shared<LambdaPlayableAsset>([this](Playable&) {
      // Ownership leaves with the return value and probe keeps a plain pointer. Each new graph
      // calls this again and moves probe to the newest behaviour.
      auto made = std::make_unique<ClipProbe>(&log, "clip");
      probe = made.get();
      return made;
    }));
    asset->MarkerTrack().AddSignal(0, early);
    asset->MarkerTrack().AddSignal(1.05, middle);
    asset->MarkerTrack().AddSignal(2, late);
    bed.Load([&](SceneBuilder& b) {
      GameObject& object = b.Object("Director");
      director = &object.AddComponent<PlayableDirector>();
      receiver = &object.AddComponent<SignalReceiver>();
      director->SetPlayableAsset(asset);
      director->SetExtrapolationMode(mode);
    });
    // The loop variable is a raw pointer captured by value; the shared_ptr members above keep the
    // signals alive for the callbacks.
    for (auto* signal : {early.get(), middle.get(), late.get()}) {
      receiver->OnSignal(*signal)
          .Subscribe([this, signal](rx::Unit) {
            // The leading frame number shows in which pass a signal arrived, and it is also what
            // Signals() recognises the line by.
            log.push_back(std::to_string(bed.Clocks().FrameCount()) + " " + signal->Name());
          })
          .AddTo(subscriptions);
    }
    director->Played().Subscribe([this](PlayableDirector*) { log.push_back("played"); }).AddTo(subscriptions);
    director->Paused().Subscribe([this](PlayableDirector*) { log.push_back("paused"); }).AddTo(subscriptions);
    director->Stopped().Subscribe([this](PlayableDirector*) { log.push_back("stopped"); }).AddTo(subscriptions);
  }
  // Keeps the lines that start with a digit, in order. "63 Middle" passes, while "clip:Play 0" and
  // "played" start with a letter and are left out.
  Log Signals() const {
    Log out;
    for (const auto& line : log) {
      if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) out.push_back(line);
    }
    return out;
  }
};

TEST(PlayableDirector, SendsEachSignalOnceWhenPlaybackCrossesIt) {
  Timeline t;  // 10 frames per second
  t.bed.Clocks().SetTimeScale(1);
  t.director->Play();
  // The timeline lasts 2 s, so the last second of passes runs at the held end and must not send
  // Late again.
  t.bed.Advance(3.0);
  // At 60 frames per second: 0 is crossed in frame 1, 1.05 s in frame 63, 2 s (the end) in frame 120.
  EXPECT_EQ(t.Signals(), (Log{"1 Early", "63 Middle", "120 Late"}));
  EXPECT_EQ(t.director->State(), PlayState::Playing) << "Hold keeps playing at the end";
  EXPECT_DOUBLE_EQ(t.director->Time(), 2.0);
}

TEST(PlayableDirector, AtTimeScaleOneHundredOneStepSendsEverySignalItCrosses) {
  Timeline t;
  t.bed.Clocks().SetTimeScale(100);
  t.director->Play();
  // The step covers 0 to 1.667 s, which takes in Early, Middle and the whole clip but not Late at
  // 2 s.
  t.bed.RunFrames(1);  // one step of 100/60 s: 0 and 1.05 s
  // The time would reach 3.33 s and is held at 2 s, which counts as crossing the marker there.
  t.bed.RunFrames(1);  // the end
  t.bed.RunFrames(3);
  EXPECT_EQ(t.Signals(), (Log{"1 Early", "1 Middle", "2 Late"}));
  // The clip inside the first step still played, processed once at its end and paused.
  EXPECT_NE(std::find(t.log.begin(), t.log.end(), "clip:Play 10"), t.log.end());
  // The pause sees how far the step went past the clip's start: 1.667 - 0.5 = 1.167 s, logged as
  // 12. The play above is logged as 10 because its time stops at the clip's length of 1 s.
  EXPECT_NE(std::find(t.log.begin(), t.log.end(), "clip:Pause 12"), t.log.end());
  ASSERT_NE(t.probe, nullptr);
  EXPECT_EQ(t.probe->frames, 1);
}

TEST(PlayableDirector, ClipsPlayProcessAndPausePastTheirEnd) {
  Timeline t;
  t.director->Play();
  t.bed.Advance(2.5);
  // Play() itself writes the first three lines, before any pass. The clip starts at 0.5 s with
  // local time 0 and pauses at 1.5 s with local time 1, so Middle at 1.05 s falls between the two.
  const Log expected{"clip:Create", "clip:GraphStart", "played", "1 Early", "clip:Play 0", "63 Middle", "clip:Pause 10",
                     "120 Late"};
  EXPECT_EQ(t.log, expected);
  // One second of clip is about 60 frames; the bound leaves room for the frames at either edge. It
  // has to be read before Stop, which destroys the graph that owns the probe.
  EXPECT_GT(t.probe->frames, 55);
  t.director->Stop();
  EXPECT_EQ(t.log.back(), "stopped");
  // The clip had already paused, so Stop adds three lines: GraphStop, Destroy and stopped.
  EXPECT_EQ(t.log[t.log.size() - 3], "clip:GraphStop");
  EXPECT_DOUBLE_EQ(t.director->Time(), 0) << "Stop goes back to the initial time";
  EXPECT_FALSE(t.director->GraphValid());
}

TEST(PlayableDirector, WrapNoneStopsByItselfAtTheEnd) {
  Timeline t(DirectorWrapMode::None);
  t.director->Play();
  // Runs half a second past the end, so the zero time below also shows that a stopped director is
  // no longer advanced.
  t.bed.Advance(2.5);
  EXPECT_EQ(t.director->State(), PlayState::Paused);
  EXPECT_EQ(t.Signals(), (Log{"1 Early", "63 Middle", "120 Late"})) << "the marker at the end is sent before the stop";
  EXPECT_EQ(t.log.back(), "stopped");
  EXPECT_DOUBLE_EQ(t.director->Time(), 0);
}

TEST(PlayableDirector, WrapLoopSendsTheSignalsOfEveryLoop) {
  Timeline t(DirectorWrapMode::Loop);
  t.director->Play();
  // Two full loops of 2 s and 0.4 s of a third, which has not reached the clip's start at 0.5 s.
  // That is why the clip plays twice below.
  t.bed.Advance(4.4);
  // The end of one loop and the start of the next fall in the same pass: frame 120 sends Late,
  // then Early. The second Middle comes 63 frames later, in frame 183.
  EXPECT_EQ(t.Signals(), (Log{"1 Early", "63 Middle", "120 Late", "120 Early", "183 Middle", "240 Late", "240 Early"}));
  EXPECT_EQ(t.director->State(), PlayState::Playing);
  EXPECT_NEAR(t.director->Time(), 0.4, 1e-6);
  // Each loop plays its clip afresh.
  EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "clip:Play 0"), 2);
}

TEST(PlayableDirector, WrapLoopAtTimeScaleOneHundredCrossesSeveralLoopsInOneStep) {
  Timeline t(DirectorWrapMode::Loop);
  t.bed.Clocks().SetTimeScale(300);  // 5 s per frame: two and a half loops
  t.director->Play();
  t.bed.RunFrames(1);
  // 5 s is 2 + 2 + 1: two loops with all three signals, then a third that sends Early and stops at
  // 1 s, just short of Middle at 1.05 s.
  EXPECT_EQ(t.Signals(), (Log{"1 Early", "1 Middle", "1 Late", "1 Early", "1 Middle", "1 Late", "1 Early"}));
  EXPECT_NEAR(t.director->Time(), 1, 1e-9);
}

TEST(PlayableDirector, AnEmitOnceMarkerIsSentInTheFirstLoopOnly) {
  Timeline t(DirectorWrapMode::Loop);
  auto once = std::make_shared<SignalAsset>("Once");
  // Added before Play, because the graph is built from the asset there.
  t.asset->MarkerTrack().AddSignal(0.2, once, false, true);
  int count = 0;
  auto subscription = t.receiver->OnSignal(*once).Subscribe([&](rx::Unit) { ++count; });
  t.director->Play();
  // Playback passes 0.2 s of the timeline three times, at 0.2, 2.2 and 4.2 s, yet one signal is
  // expected.
  t.bed.Advance(5);
  EXPECT_EQ(count, 1);
}

TEST(PlayableDirector, PauseAndResumeKeepTheTime) {
  Timeline t;
  t.director->Play();
  // Stops at 1 s, in the middle of the clip, so there is an active clip for Pause to pause.
  t.bed.Advance(1.0);
  t.director->Pause();
  const double paused = t.director->Time();
  t.bed.Advance(1.0);
  EXPECT_DOUBLE_EQ(t.director->Time(), paused);
  EXPECT_EQ(t.log.back(), "paused");
  // rfind with position 0 is a prefix test, so the local time at the end of the line does not
  // matter.
  EXPECT_EQ(t.log[t.log.size() - 2].rfind("clip:Pause", 0), 0u) << "a pause pauses the active clips";
  t.director->Resume();
  // Resume emits played at once, but the clip plays again only in the next pass. One frame keeps
  // these two lines last; a few more would reach Middle at 1.05 s.
  t.bed.RunFrames(1);
  EXPECT_EQ(t.log[t.log.size() - 2], "played");
  EXPECT_EQ(t.log.back().rfind("clip:Play", 0), 0u);
}

TEST(PlayableDirector, GameTimeStandsStillAtTimeScaleZeroUnscaledDoesNot) {
  Timeline t;
  t.bed.Clocks().SetTimeScale(0);
  t.director->Play();
  t.bed.RunFrames(6);
  EXPECT_DOUBLE_EQ(t.director->Time(), 0);
  t.director->SetTimeUpdateMode(DirectorUpdateMode::UnscaledGameTime);
  // Six frames of 1/60 s make 0.1 s, whatever the time scale. The Manual stretch below must leave
  // that value alone.
  t.bed.RunFrames(6);
  EXPECT_NEAR(t.director->Time(), 0.1, 1e-9);
  t.director->SetTimeUpdateMode(DirectorUpdateMode::Manual);
  t.bed.RunFrames(6);
  EXPECT_NEAR(t.director->Time(), 0.1, 1e-9);
}

TEST(PlayableDirector, EvaluateAndSetTimeSendNoSignals) {
  Timeline t;
  // The jump goes over Early at 0 and Middle at 1.05 s, both of which playback would have sent.
  t.director->SetTime(1.2);
  t.director->Evaluate();
  EXPECT_TRUE(t.Signals().empty());
  ASSERT_NE(t.probe, nullptr);
  EXPECT_EQ(t.probe->frames, 1);
  // 1.2 s on the timeline less the clip's start at 0.5 s.
  EXPECT_NEAR(t.probe->last, 0.7, 1e-9) << "the clip sees its local time";
  EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "clip:Play 7"), 0) << "nothing plays";
}

TEST(PlayableDirector, AStopAskedFromASignalReactionEndsThePassFirst) {
  Timeline t(DirectorWrapMode::Loop);
  // Subscribed after the fixture's own logging, so Middle is in the log as well as stopping the
  // director.
  auto stop = t.receiver->OnSignal(*t.middle).Subscribe([&](rx::Unit) { t.director->Stop(); });
  t.director->Play();
  // In Loop mode 3 s would go on to Late and a second Early in frame 120; their absence shows that
  // the stop took hold.
  t.bed.Advance(3);
  EXPECT_EQ(t.Signals(), (Log{"1 Early", "63 Middle"}));
  EXPECT_EQ(t.director->State(), PlayState::Paused);
  EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "stopped"), 1);
}

TEST(PlayableDirector, AMutedTrackLeavesTheGraphAtTheNextBuild) {
  Timeline t;
  t.director->Play();
  // 40 frames are 0.67 s, past the clip's start at 0.5 s, so the probe has processed some frames.
  t.bed.RunFrames(40);
  t.asset->RootTracks()[0]->SetMuted(true);
  t.bed.RunFrames(1);
  // Copied out before the rebuild: that replaces the graph and makes no new probe for a muted
  // track, so probe must not be read afterwards.
  const int before = t.probe->frames;
  EXPECT_GT(before, 0) << "the running graph keeps the track";
  t.director->RebuildGraph();
  EXPECT_EQ(t.director->OutputCount(), 1) << "only the timeline's own markers are left";
  t.bed.RunFrames(5);
  EXPECT_EQ(t.director->State(), PlayState::Playing);
}

TEST(PlayableDirector, AGroupsChildrenPlayUnlessTheyOrTheGroupAreMuted) {
  TestBed bed;
  auto asset = std::make_shared<TimelineAsset>("Exit");
  auto shown = std::make_shared<SignalAsset>("Shown");
  GroupTrack& group = asset->AddTrack<GroupTrack>("Texts");
  TrackAsset& first = group.AddChild("First");
  TrackAsset& second = group.AddChild("Second");
  PlayableDirector* director = nullptr;
  SignalReceiver* firstReceiver = nullptr;
  SignalReceiver* secondReceiver = nullptr;
  bed.Load([&](SceneBuilder& b) {
    director = &b.Object("Director").AddComponent<PlayableDirector>();
    firstReceiver = &b.Object("First").AddComponent<SignalReceiver>();
    secondReceiver = &b.Object("Second").AddComponent<SignalReceiver>();
  });
  first.AddSignal(0.25, shown);
  second.AddSignal(0.5, shown);  // the group's children count in the timeline's length
  std::vector<std::string> heard;
  firstReceiver->AddReaction(*shown, [&] { heard.push_back("first"); });
  secondReceiver->AddReaction(*shown, [&] { heard.push_back("second"); });
  // Each child is bound to a receiver on its own object, so the reactions tell which track sent
  // the shared signal.
  director->SetGenericBinding(first, firstReceiver);
  director->SetGenericBinding(second, secondReceiver);
  director->SetPlayableAsset(asset);
  second.SetMuted(true);
  director->RebuildGraph();
  EXPECT_EQ(director->OutputCount(), 2) << "the unmuted child and the timeline's markers";
  director->Play();
  // Covers both markers, at 0.25 and 0.5 s, so silence from the second can only come from its
  // muting.
  bed.Advance(1);
  // The muted child's marker at 0.5 s still sets the length; without it the last marker would be
  // at 0.25 s.
  EXPECT_DOUBLE_EQ(asset->Duration(), 0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  group.SetMuted(true);
  director->RebuildGraph();
  EXPECT_EQ(director->OutputCount(), 1) << "a muted group mutes its children";
}

TEST(PlayableDirector, SignalsOfATrackGoToItsBoundObject) {
  TestBed bed;
  auto asset = std::make_shared<TimelineAsset>("Coins");
  auto arrived = std::make_shared<SignalAsset>("Arrived");
  TrackAsset& track = asset->AddTrack("Signals");
  track.AddSignal(0.25, arrived);
  PlayableDirector* director = nullptr;
  SignalReceiver* bound = nullptr;
  SignalReceiver* own = nullptr;
  bed.Load([&](SceneBuilder& b) {
    GameObject& object = b.Object("Director");
    director = &object.AddComponent<PlayableDirector>();
    // A receiver on the director's object hears the timeline's own marker track, as in the other
    // tests. Here it must stay silent because the track has a bound object.
    own = &object.AddComponent<SignalReceiver>();
    bound = &b.Object("Counter").AddComponent<SignalReceiver>();
  });
  int boundCount = 0, ownCount = 0;
  bound->AddReaction(*arrived, [&] { ++boundCount; });
  own->AddReaction(*arrived, [&] { ++ownCount; });
  director->SetGenericBinding(track, bound);
  director->Play(asset);
  bed.Advance(1);
  EXPECT_EQ(boundCount, 1);
  EXPECT_EQ(ownCount, 0);
}

TEST(PlayableDirector, AControlClipDrivesANestedDirector) {
  Log log;
  TestBed bed;
  auto inner = std::make_shared<TimelineAsset>("Inner");
  auto tick = std::make_shared<SignalAsset>("Tick");
  inner->MarkerTrack().AddSignal(0.5, tick);
  inner->SetFixedDuration(1);
  auto outer = std::make_shared<TimelineAsset>("Outer");
  // Longer than the clip's end at 2 s, so the parent is still playing when the clip ends and the
  // handing back is seen apart from the parent's own end.
  outer->SetFixedDuration(3);
  outer->AddTrack("Control").AddClip(1, 1, std::make_shared<ControlPlayableAsset>(ExposedReference{"nested"}));
  PlayableDirector* parent = nullptr;
  PlayableDirector* child = nullptr;
  int ticks = 0;
  bed.Load([&](SceneBuilder& b) {
    parent = &b.Object("Outer").AddComponent<PlayableDirector>();
    GameObject& nested = b.Object("Inner");
    child = &nested.AddComponent<PlayableDirector>();
    // The inner signal sits on the inner timeline's own track, so the receiver belongs on the
    // child director's object.
    nested.AddComponent<SignalReceiver>().AddReaction(*tick, [&] { ++ticks; });
    child->SetPlayableAsset(inner);
    // The clip finds its target by this name through the parent. The value is the object, not its
    // director component.
    parent->SetReferenceValue("nested", &nested);
  });
  parent->Play(outer);
  bed.Advance(1.25);
  EXPECT_EQ(child->State(), PlayState::Playing);
  EXPECT_EQ(child->TimeUpdateMode(), DirectorUpdateMode::Manual) << "driven by the parent";
  // The parent is at 1.25 s and the clip starts at 1 s. Were the child also counting frame time,
  // it would be ahead of this.
  EXPECT_NEAR(child->Time(), 0.25, 1e-6);
  EXPECT_EQ(ticks, 0);
  // The parent reaches 1.75 s and the child 0.75 s, past the tick at 0.5 s.
  bed.Advance(0.5);
  EXPECT_EQ(ticks, 1);
  // The parent reaches 2.75 s, past the clip's end at 2 s but before its own end at 3 s.
  bed.Advance(1);
  EXPECT_EQ(child->State(), PlayState::Paused);
  EXPECT_EQ(child->TimeUpdateMode(), DirectorUpdateMode::GameTime) << "handed back when the clip ends";
}

}  // namespace
}  // namespace engine::scene
