/*
 * Plays single timeline clips in a simulated scene and checks what they do to icons, a bar, an
 * image, a nested director, a particle system or a moving element. A test adds its track and clip
 * to the shared asset, calls Load to build the scene, gives the director its references or
 * bindings, then plays and steps time through the bed. Names such as "Start" tie a clip's fields
 * to scene objects through the director, and the graph is rebuilt once they are set. Clips end at
 * 1 s of a 2 s timeline, so advancing 1.2 s shows what they leave behind.
 */
#include "meta/rewards/playables/reward_playables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "meta/rewards/progress_bar_timeline_script.h"

namespace Lettora::Scripts::Runtime::Animations::Timeline {
namespace {

using engine::core::Vector3;
using engine::scene::AnimationCurve;
using engine::scene::GameObject;
using engine::scene::PlayableDirector;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

/// A timeline of 2 s whose one clip plays its first second, on a director, in
/// a bed with an interface canvas; `build` adds the clip's objects.
struct OneClip {
  engine::testing::TestBed bed;
  // Exists from construction, so tracks and clips can be added before Load hands the asset to the
  // director.
  std::shared_ptr<engine::scene::TimelineAsset> asset = std::make_shared<engine::scene::TimelineAsset>("Clip");
  PlayableDirector* director = nullptr;
  int bumps = 0;
  // Holds the subscription that counts bumps. Its callback captures `this`, so a OneClip must stay
  // where it was constructed.
  engine::rx::Disposable counting;

  template <class Track>
  Track& AddTrack() {
    return asset->AddTrack<Track>("Track");
  }
  // `build` runs inside the bed's load, before the director is made. Pointers it fills in are
  // usable once Load returns, which is why references and bindings are set after it.
  void Load(const std::function<void(SceneBuilder&, GameObject& canvas)>& build) {
    bed.Load([&](SceneBuilder& b) {
      GameObject& canvas = b.AddCanvas("Canvas").GetGameObject();
      build(b, canvas);
      GameObject& holder = b.Object("Director");
      director = &holder.AddComponent<PlayableDirector>();
      // Playback starts at the test's own Play(), so times passed to the bed count from there.
      director->SetPlayOnAwake(false);
      // One second longer than the clip, so the play head can leave the clip while the timeline
      // itself is still running.
      asset->SetFixedDuration(2);
      director->SetPlayableAsset(asset);
      // The receiver sits on the director's own object, and each notification it passes on adds
      // one to `bumps`.
      counting = holder.AddComponent<NotificationReceiver>().SendNotification().Subscribe([this](engine::rx::Unit) { ++bumps; });
    });
  }
};

/// Icons flying from a point at (0, 0) to one at (1000, 0) of the canvas.
struct Flight : OneClip {
  std::shared_ptr<GainResourcesAsset> clip = std::make_shared<GainResourcesAsset>();
  GainResourcesConfig* config = nullptr;
  GameObject* parent = nullptr;

  Flight(int count, float delta, bool lazy = false, bool immediateDestroy = false) {
    // These strings are keys, not objects: each must match a SetReferenceValue call below, or the
    // clip finds nothing under that name.
    clip->Parent = {"Parent"};
    clip->StartPoint = {"Start"};
    clip->EndPoint = {"End"};
    clip->StartCamera = clip->EndCamera = clip->ForegroundCamera = {"Camera"};
    clip->Config = {"Config"};
    clip->LazyInstantiate = lazy;
    clip->ImmediateDestroy = immediateDestroy;
    clip->Icon = std::make_shared<engine::scene::Prefab>("Coin", true, [](SceneBuilder& b, GameObject& root) {
      b.AddCanvasGroup(root);
    });
    AddTrack<engine::scene::TrackAsset>().AddClip(0, 1, clip);
    // Filled by the lambda during Load and read straight after it to set the references.
    GameObject *start = nullptr, *end = nullptr;
    engine::scene::Camera* camera = nullptr;
    Load([&](SceneBuilder& b, GameObject& canvas) {
      GameObject& eye = b.Object("Camera");
      eye.GetTransform().SetPosition({0, 0, -10});
      camera = &eye.AddComponent<engine::scene::Camera>();
      parent = &b.Ui("Parent", canvas, UiRect::Stretch());
      start = &b.Ui("Start", canvas, UiRect::At({0, 0}, {10, 10}));
      end = &b.Ui("End", canvas, UiRect::At({1000, 0}, {10, 10}));
      config = &b.Object("Config").AddComponent<GainResourcesConfig>();
      config->SetNbElems(count);
      config->SetTimeBetweenElems(delta);
    });
    director->SetReferenceValue("Parent", parent->GetRectTransform());
    director->SetReferenceValue("Start", start->GetRectTransform());
    director->SetReferenceValue("End", end->GetRectTransform());
    director->SetReferenceValue("Camera", camera);
    director->SetReferenceValue("Config", config);
    // The references were set after Load gave the director its asset, so the graph is built again
    // with them in place.
    director->RebuildGraph();
  }
  // Lists the live icons in child order, so index i is the i-th surviving child. It counts
  // whatever lies under "Parent", so nothing else may be placed there.
  std::vector<GameObject*> Icons() const {
    std::vector<GameObject*> icons;
    for (size_t i = 0; i < parent->GetTransform().ChildCount(); ++i) {
      GameObject& child = parent->GetTransform().GetChild(i).GetGameObject();
      // A destroyed object can still be listed among the children, so it is skipped rather than
      // counted.
      if (!child.IsDestroyed()) icons.push_back(&child);
    }
    return icons;
  }
  /// How far along its travel icon i is, from its x (the start at 0, the end at 1000).
  float Along(int i) const {
    // Dividing by the measured distance makes the result independent of the canvas's scale: an
    // icon midway between the two points gives 0.5 whatever their world positions are.
    const float start = Start().x, end = End().x;
    return (Icons().at(static_cast<size_t>(i))->GetTransform().Position().x - start) / (end - start);
  }
  Vector3 Start() const { return Point("Start"); }
  Vector3 End() const { return Point("End"); }
  // `name` must be a reference set to a RectTransform, such as "Start" or "End"; for another kind
  // of object the cast yields null, which is dereferenced here.
  Vector3 Point(const std::string& name) const {
    return dynamic_cast<engine::scene::RectTransform*>(director->GetReferenceValue(name))->WorldCenter();
  }
};

TEST(GainResources, EachIconTravelsItsShareOfTheClipInTurn) {
  struct Case {
    int count;
    float delta;
    double at;
    int icon;
    float along;
  };
  // The figures agree with a travel time of 1 / (1 + (count - 1) * delta) of the clip, each icon
  // leaving delta travel times after the one before. For 5 icons and 0.25 that is 1 / 2 = 0.5 s,
  // and icon 4 leaves at 4 * 0.25 * 0.5 = 0.5 s, so at 0.75 s it is (0.75 - 0.5) / 0.5 = 0.5
  // along.
  const Case cases[] = {
      {1, 0.5f, 0.5, 0, 0.5f},   // one icon travels the whole clip
      {1, 0.5f, 1.0, 0, 1.0f},
      {5, 0.25f, 0.25, 0, 0.5f},  // icon 0 travels during the first half
      {5, 0.25f, 0.5, 0, 1.0f},
      {5, 0.25f, 0.25, 4, 0.0f},  // icon 4 waits at the start ...
      {5, 0.25f, 0.5, 4, 0.0f},
      {5, 0.25f, 0.75, 4, 0.5f},  // ... and travels during the second half
      {5, 0.25f, 0.99, 4, 0.98f},
  };
  for (const Case& c : cases) {
    // A new flight for each case, so `at` is measured from the start of the clip.
    Flight flight(c.count, c.delta);
    flight.director->Play();
    // Fatal on purpose: Along indexes the icons and would throw if one were missing.
    ASSERT_EQ(flight.Icons().size(), static_cast<size_t>(c.count)) << "created when the graph starts";
    flight.bed.Advance(c.at);
    EXPECT_NEAR(flight.Along(c.icon), c.along, 0.02f) << c.count << " icons, delta " << c.delta << ", icon " << c.icon
                                                       << " at " << c.at;
  }
}

TEST(GainResources, AnIconSendsOneBumpAsItComesWithinTheLastTenthOfItsTravel) {
  Flight flight(2, 1.0f);  // icon 0 travels the first half, icon 1 the second
  flight.director->Play();
  // Icon 0 is 0.4 / 0.5 = 0.8 along, still short of the 0.9 where the bump is due.
  flight.bed.Advance(0.40);
  EXPECT_EQ(flight.bumps, 0);
  // A single long frame steps over most of the last tenth, so the bump may not depend on a frame
  // landing inside it.
  flight.bed.Tick(0.1);  // icon 0 from 0.8 to 1.0 in one frame
  EXPECT_EQ(flight.bumps, 1);
  flight.bed.Tick(0.05);  // icon 0 already there: nothing more
  EXPECT_EQ(flight.bumps, 1);
  // The time is now 1.05 s, past the clip's end, so the second bump must not be lost when the clip
  // finishes between frames.
  flight.bed.Advance(0.5);
  EXPECT_EQ(flight.bumps, 2) << "the last icon arrives at the clip's end";
}

TEST(GainResources, PausingPastTheEndLeavesTheIconsAtTheEndOrDestroysThemWhenAsked) {
  for (const bool destroy : {false, true}) {
    Flight flight(3, 0.5f, false, destroy);
    flight.director->Play();
    // Past the clip's end at 1 s but inside the 2 s timeline, so it is the clip that pauses and
    // not the graph that stops.
    flight.bed.Advance(1.2);
    if (destroy) {
      EXPECT_TRUE(flight.Icons().empty());
    } else {
      ASSERT_EQ(flight.Icons().size(), 3u);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(flight.Along(i), 1.0f, 1e-3f);
      flight.director->Stop();
      // A frame is run before counting, so the icons need not vanish within Stop() itself.
      flight.bed.RunFrames(1);
      EXPECT_TRUE(flight.Icons().empty()) << "the graph's stop takes them away";
    }
  }
}

TEST(GainResources, LazyIconsAreMadeAtEachPlayAndEarlierOnesStayUntilTheGraphStops) {
  // A delta of 0 makes both icons leave together; the third argument turns lazy creation on.
  Flight flight(2, 0.0f, true);
  // The constructor has already rebuilt the graph, so this shows that building alone makes no lazy
  // icons.
  EXPECT_TRUE(flight.Icons().empty());
  flight.director->Play();
  flight.bed.RunFrames(1);
  EXPECT_EQ(flight.Icons().size(), 2u);
  flight.bed.Advance(1.2);
  // Rewinds without Stop(), which would remove the first batch and leave nothing to compare with.
  flight.director->SetTime(0);
  flight.director->Play();
  flight.bed.RunFrames(1);
  EXPECT_EQ(flight.Icons().size(), 4u) << "the first batch stays beside the second";
  flight.director->Stop();
  flight.bed.RunFrames(1);
  EXPECT_TRUE(flight.Icons().empty());
}

TEST(GainResources, AFlightWithAMissingReferenceDoesNothing) {
  Flight flight(3, 0.5f);
  // No reference is set under this name, while the others stay valid, so the missing config alone
  // must disable the flight. The rebuild is needed because the constructor built the graph with
  // the old name.
  flight.clip->Config = {"Nothing"};
  flight.director->RebuildGraph();
  flight.director->Play();
  flight.bed.Advance(0.5);
  EXPECT_TRUE(flight.Icons().empty());
  EXPECT_EQ(flight.bumps, 0);
}

TEST(ProgressBar, FillsFromItsStartToItsEndAndStaysThereAfterThePlayHeadLeaves) {
  OneClip timeline;
  auto& track = timeline.AddTrack<ProgressBarTrack>();
  track.AddClip(0, 1, std::make_shared<ProgressBarAsset>());
  ProgressBarTimelineScript* bar = nullptr;
  engine::scene::RectTransform* fill = nullptr;
  timeline.Load([&](SceneBuilder& b, GameObject& canvas) {
    GameObject& root = b.Ui("Bar", canvas, UiRect::At({0, 0}, {700, 60}));
    bar = &root.AddComponent<ProgressBarTimelineScript>();
    fill = b.Ui("Fill", root, UiRect::Stretch()).GetRectTransform();
    // Three different scales, so a write to the wrong axis would show in the checks of y and z.
    fill->SetLocalScale({1, 2, 3});
    bar->asset = fill;
  });
  // The binding reaches the clip's behaviour as its player data, which it casts to
  // ProgressBarTimelineScript; any other type would be ignored.
  timeline.director->SetGenericBinding(track, bar);
  // Must come after `asset` is set, since SetFill does nothing without it. SetEnd stores its value
  // and leaves the fill alone.
  bar->SetStart(0.4f);
  bar->SetEnd(0.9f);
  EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.4f) << "the start is shown at once";
  timeline.director->Play();
  timeline.bed.Advance(0.5);
  // Halfway through the clip: 0.4 + (0.9 - 0.4) * 0.5 = 0.65.
  EXPECT_NEAR(fill->LocalScale().x, 0.65f, 1e-4f);
  EXPECT_FLOAT_EQ(fill->LocalScale().y, 2.0f) << "only the horizontal scale is the fill";
  EXPECT_FLOAT_EQ(fill->LocalScale().z, 3.0f);
  // At 1.2 s the clip has been paused beyond its duration, and the pause handler writes the exact
  // end value rather than leaving that of the last processed frame.
  timeline.bed.Advance(0.7);
  EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.9f) << "paused past the end";
}

TEST(ImageColorTransform, TintsTheImageByTheCurveAndABoundConfigurationWins) {
  OneClip timeline;
  auto& track = timeline.AddTrack<ImageColorTransformTrack>();
  auto clip = std::make_shared<ImageColorTransformAsset>();
  clip->Image = {"Image"};
  clip->Color1 = {0, 0, 0, 1};
  clip->Color2 = {1, 1, 1, 1};
  // Linear from 0 to 1, so the mix of black and white equals the clip's progress and reads 0.5 at
  // 0.5 s.
  clip->ColorCurve = AnimationCurve::Linear(0, 0, 1, 1);
  track.AddClip(0, 1, clip);
  engine::scene::Image* image = nullptr;
  ImageColorTransformConfig* config = nullptr;
  timeline.Load([&](SceneBuilder& b, GameObject& canvas) {
    image = &b.AddImage(canvas, "Image", UiRect::Stretch());
    config = &b.Object("Config").AddComponent<ImageColorTransformConfig>();
  });
  timeline.director->SetReferenceValue("Image", image);
  timeline.director->RebuildGraph();
  timeline.director->Play();
  timeline.bed.Advance(0.5);
  EXPECT_NEAR(image->GetColor().r, 0.5f, 1e-3f);
  // The configuration stays unbound until the clip's own colours have been checked, so both
  // sources are seen in one play.
  config->Image = image;
  config->Color1 = {1, 0, 0, 1};
  config->Color2 = {1, 0, 0, 1};
  config->ColorCurve = AnimationCurve::Linear(0, 0, 1, 1);
  // Bound in mid-play without a rebuild, so the next frame has to pick it up. Both its colours are
  // pure red, so green is 0 at any curve value, while the clip's own grey would give about 0.6.
  timeline.director->SetGenericBinding(track, config);
  timeline.bed.Tick(0.1);
  EXPECT_FLOAT_EQ(image->GetColor().g, 0.0f) << "the bound configuration's colours";
}

TEST(NestedTimeline, TheNestedDirectorPlaysInStepAndStopsWithTheGraph) {
  OneClip timeline;
  auto& track = timeline.AddTrack<NestedTimeLinePlayStopCustomControlTrack>();
  auto clip = std::make_shared<NestedTimeLinePlayStopCustomControlAsset>();
  clip->directorReference = {"Nested"};
  track.AddClip(0, 1, clip);
  PlayableDirector* nested = nullptr;
  timeline.Load([&](SceneBuilder& b, GameObject&) {
    nested = &b.Object("Nested").AddComponent<PlayableDirector>();
    // Off, so a Playing state can come from the outer clip and not from the nested director
    // waking.
    nested->SetPlayOnAwake(false);
    auto inner = std::make_shared<engine::scene::TimelineAsset>("Inner");
    // Longer than the 0.5 s played, so the inner timeline cannot have ended by the time its state
    // is read.
    inner->SetFixedDuration(2);
    nested->SetPlayableAsset(inner);
  });
  timeline.director->SetReferenceValue("Nested", nested);
  timeline.director->RebuildGraph();
  timeline.director->Play();
  timeline.bed.Advance(0.5);
  EXPECT_EQ(nested->State(), engine::scene::PlayState::Playing);
  // In step means within 0.02 s of the outer director, not exactly equal.
  EXPECT_NEAR(nested->Time(), timeline.director->Time(), 0.02);
  timeline.director->Stop();
  timeline.bed.RunFrames(1);
  EXPECT_EQ(nested->State(), engine::scene::PlayState::Paused);
}

TEST(ParticleSystemControl, PlaysTheBoundSystemAndWarnsWithoutOne) {
  for (const bool bound : {true, false}) {
    OneClip timeline;
    auto& track = timeline.AddTrack<ParticleSystemPlayStopCustomControlTrackAsset>();
    track.AddClip(0, 1, std::make_shared<ParticleSystemPlayStopCustomControlAsset>());
    engine::scene::ParticleSystem* system = nullptr;
    timeline.Load([&](SceneBuilder& b, GameObject&) {
      system = &b.Object("Sparks").AddComponent<engine::scene::ParticleSystem>();
    });
    if (bound) timeline.director->SetGenericBinding(track, system);
    timeline.bed.Log();
    timeline.director->Play();
    timeline.bed.Advance(0.5);
    // Without a binding the system in the scene must stay idle: the clip may not go looking for
    // one by itself.
    EXPECT_EQ(system->IsPlaying(), bound);
    EXPECT_EQ(timeline.bed.Log().Contains("Particle System Not Assigned !"), !bound);
    timeline.bed.Advance(0.7);
    // Tells most in the bound run, where the system was playing at 0.5 s.
    EXPECT_FALSE(system->IsEmitting()) << "the clip's pause past its end stops it";
  }
}

TEST(ElemTranslationAcrossScreen, TheElementEndsAtTheEndPointPlusItsOffset) {
  OneClip timeline;
  auto& track = timeline.AddTrack<ElemTransitionAcrossScreenTrack>();
  track.AddClip(0, 1, std::make_shared<ElemTranslationAcrossScreenAsset>());
  ElemTranslationAcrossScreenConfig* config = nullptr;
  timeline.Load([&](SceneBuilder& b, GameObject& canvas) {
    GameObject& eye = b.Object("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<engine::scene::Camera>();
    config = &b.Object("Config").AddComponent<ElemTranslationAcrossScreenConfig>();
    config->StartPoint = b.Ui("Start", canvas, UiRect::At({0, 0}, {10, 10})).GetRectTransform();
    config->EndPoint = b.Ui("End", canvas, UiRect::At({400, 0}, {10, 10})).GetRectTransform();
    config->Parent = canvas.GetRectTransform();
    GameObject& moved = b.Ui("Moved", canvas, UiRect::At({0, 0}, {10, 10}));
    config->Main = &moved.GetTransform();
    config->MainCanvas = &b.AddCanvasGroup(moved);
    // One camera fills all three roles, so start, end and element are seen through the same view.
    config->StartCamera = config->EndCamera = config->MainCamera = &camera;
    // The offset is vertical, so the halfway check on x can use the plain midpoint of the two
    // points.
    config->DecalEndPoint = {0, 100};
    config->AlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);
  });
  timeline.director->SetGenericBinding(track, config);
  const Vector3 start = config->StartPoint->WorldCenter();
  const Vector3 end = config->EndPoint->WorldCenter();
  timeline.director->Play();
  timeline.bed.Advance(0.5);
  EXPECT_NEAR(config->Main->Position().x, (start.x + end.x) / 2, 0.5f);
  EXPECT_NEAR(config->MainCanvas->Alpha(), 0.5f, 0.02f);
  timeline.bed.Advance(0.7);
  EXPECT_NEAR(config->Main->Position().x, end.x, 0.5f) << "left at its final place";
  // The offset is added to the end point's world position: 100 above it, at the same x.
  EXPECT_NEAR(config->Main->Position().y, end.y + 100, 0.5f);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Animations::Timeline
