/*
 * Plays the coin-flight timeline tracks on a test bed and checks where the copies are, how they
 * look and how many arrivals are announced. Most tests share a fixture that builds the scene, lets
 * the test change the configuration, then hands back a director ready to play. A test then
 * advances the clock and compares live elements with positions worked out from the two anchors.
 * Arrivals are counted through a subscription that lasts as long as the fixture. The
 * across-screens test builds its own scene, because it needs two cameras and an overlay canvas.
 */
#include "ui/widgets/timeline/populate_and_translate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"

namespace Animation::Runtime::Scripts::Timeline {
namespace {

using Configs::PopulateAndTranslateConfig;
using engine::core::Vector3;
using engine::scene::AnimationCurve;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;

/// Coins flown on an overlay canvas from (-300, 0) to (300, 0) of its centre,
/// the end anchor scaled (2, 2, 1); a 2 s clip from 0 s on a director whose
/// timeline lasts 3 s. Progress shows as x, the uniform scale as 1 + 2 x
/// progress and the alpha as the progress itself.
struct Flight {
  // The bed is declared first and so destroyed last. The director and configuration pointers below
  // point into the scene loaded on it and own nothing.
  engine::testing::TestBed bed;
  std::shared_ptr<engine::scene::TimelineAsset> asset = std::make_shared<engine::scene::TimelineAsset>("Coins");
  engine::scene::PlayableDirector* director = nullptr;
  PopulateAndTranslateConfig* config = nullptr;
  int arrivals = 0;
  engine::rx::Disposable arrivalSubscription;

  // The setup callback runs after the defaults are written and before the director exists, so its
  // values win and are in place before Play. An empty callback keeps the defaults.
  explicit Flight(const std::function<void(PopulateAndTranslateConfig&)>& setup = {}) {
    auto& track = asset->AddTrack<Tracks::PopulateAndTranslateTrack>("Flight");
    auto clip = std::make_shared<Assets::PopulateAndTranslateAsset>();
    // This name is the key under which the director is given the configuration further down. The
    // two strings must match, or the clip has no configuration to resolve.
    clip->Config = {"CoinsConfig"};
    track.AddClip(0, 2, clip);
    // The timeline outlasts the clip by a second, which leaves a span after the clip's end where
    // the elements can be inspected before the graph stops.
    asset->SetFixedDuration(3);
    bed.Load([&](SceneBuilder& b) {
      auto& canvas = b.AddCanvas("Hud");
      auto& parent = b.Ui("Flying", canvas.GetGameObject(), UiRect::Stretch());
      auto& start = b.Ui("Start", canvas.GetGameObject(), UiRect::At({-300, 0}, {50, 50}));
      auto& end = b.Ui("End", canvas.GetGameObject(), UiRect::At({300, 0}, {50, 50}));
      end.GetTransform().SetLocalScale({2, 2, 1});
      auto& holder = b.Object("CoinsConfig");
      config = &holder.AddComponent<PopulateAndTranslateConfig>();
      config->NbElems = 3;
      config->SetDelta(0.5f);
      config->Parent = parent.GetRectTransform();
      config->StartPoint = start.GetRectTransform();
      config->EndPoint = end.GetRectTransform();
      // The template carries a group-alpha component because the checks on the elements read its
      // alpha without testing for null.
      config->Template = std::make_shared<engine::scene::Prefab>(
          "Coin", true, [](SceneBuilder& builder, engine::scene::GameObject& root) { builder.AddCanvasGroup(root); });
      config->ScaleCurve = AnimationCurve::Linear(0, 1, 1, 3);
      config->AlphaCurve = AnimationCurve::Linear(0, 0, 1, 1);
      if (setup) setup(*config);
      director = &b.Object("Director").AddComponent<engine::scene::PlayableDirector>();
      director->SetPlayableAsset(asset);
      director->SetReferenceValue("CoinsConfig", config);
    });
    // Subscribing has to follow the load, since the configuration pointer is set inside the load
    // callback.
    arrivalSubscription = config->OnSingleTranslateComplete().Subscribe([this](engine::rx::Unit) { ++arrivals; });
  }
  // The subscription's callback captures this object, so it is ended before the members go away.
  ~Flight() { arrivalSubscription.Dispose(); }

  engine::scene::Transform& Parent() const { return *config->Parent.Get(); }
  // Lists the live children of the flight parent in child order, leaving out those already marked
  // destroyed. Tests use the position in this list as the element index, so nothing else may be
  // parented there. It dereferences the configured parent and cannot be called when that is null.
  std::vector<engine::scene::GameObject*> Elements() const {
    std::vector<engine::scene::GameObject*> out;
    for (const auto& child : Parent().GetGameObject().Children()) {
      if (!child->IsDestroyed()) out.push_back(child.get());
    }
    return out;
  }
  /// The world position at a progress along the straight path.
  Vector3 On(float progress) const {
    // Neither the move curve nor the offset curves enter here. With the default anchors, progress
    // 0.25 gives x = -300 + 600 * 0.25 = -150 from the canvas centre. A test that changes those
    // curves passes the moved progress and adds the offset itself.
    const Vector3 a = config->StartPoint.Get()->WorldCenter(), b = config->EndPoint.Get()->WorldCenter();
    return {a.x + (b.x - a.x) * progress, a.y + (b.y - a.y) * progress, 0};
  }
  void ExpectElement(int index, float progress) const {
    SCOPED_TRACE(testing::Message() << "element " << index << " at " << progress);
    auto elements = Elements();
    // A fatal assertion leaves only this helper, so the test that called it carries on with its
    // next line.
    ASSERT_LT(size_t(index), elements.size());
    auto& element = *elements[size_t(index)];
    EXPECT_NEAR(element.GetTransform().Position().x, On(progress).x, 0.5f);
    EXPECT_NEAR(element.GetTransform().Position().y, On(progress).y, 0.5f);
    // In flight the scale is the curve's own value on all axes, and the anchors' scales play no
    // part: at progress 0.5 the curve from 1 to 3 gives 2.
    EXPECT_NEAR(element.GetTransform().LocalScale().x, 1 + 2 * progress, 1e-3f);
    EXPECT_NEAR(element.GetTransform().LocalScale().z, 1 + 2 * progress, 1e-3f) << "the same on all three axes";
    EXPECT_NEAR(element.GetComponent<engine::scene::CanvasGroup>()->Alpha(), progress, 1e-3f);
  }
};

TEST(PopulateAndTranslate, StaggersTheElementsAndAnnouncesEachArrivalOnce) {
  Flight s;
  s.director->Play();
  ASSERT_EQ(s.Elements().size(), 3u) << "spawned when the graph starts";
  for (auto* element : s.Elements()) {
    EXPECT_NEAR(element->GetTransform().Position().x, s.On(0).x, 0.5f);
    // The scale curve is 1 at progress 0, so the blend from start to end scale already yields the
    // end anchor's (2, 2, 1). A z of 1 beside an x of 2 tells this state from the uniform scale
    // set in flight.
    EXPECT_EQ(element->GetTransform().LocalScale(), (Vector3{2, 2, 1})) << "the anchors' scales at clamp01(scale(0))";
    EXPECT_EQ(element->GetComponent<engine::scene::CanvasGroup>()->Alpha(), 0.f);
  }
  // Flight time 1 s each: element i from 0.5 i to 0.5 i + 1.
  s.bed.Advance(0.5);
  // With three elements and a stagger of 0.5 the factor is 0.5 * 2 + 1 = 2, so over the 2 s clip
  // progress is t - 0.5 i. At 0.5 s that gives 0.5, 0 and -0.5, the last clamped to 0.
  s.ExpectElement(0, 0.5f);
  s.ExpectElement(1, 0);
  s.ExpectElement(2, 0);
  struct Step {
    double until;
    int arrivals;
  };
  // Each enters the last tenth at 0.9, 1.4 and 1.9 s.
  for (const Step& step : {Step{0.88, 0}, Step{0.92, 1}, Step{1.38, 1}, Step{1.42, 2}, Step{1.88, 2}, Step{1.92, 3},
                           Step{2.5, 3}}) {
    // Advancing by the difference from the director's own time keeps the steps absolute, so an
    // overshoot in one step is not carried into the next. The checks sit 0.02 s either side of an
    // arrival, and the last one, at 2.5 s, shows that the clip's end adds none.
    s.bed.Advance(step.until - s.director->Time());
    EXPECT_EQ(s.arrivals, step.arrivals) << "at " << step.until;
  }
  // Past the clip's end the elements keep their end state until the graph ends.
  ASSERT_EQ(s.Elements().size(), 3u);
  auto& last = *s.Elements()[2];
  EXPECT_NEAR(last.GetTransform().Position().x, s.On(1).x, 0.5f);
  // The curve reaches 3 here but is clamped to 1 before blending, so the element ends at the end
  // anchor's scale and not at three times the size.
  EXPECT_EQ(last.GetTransform().LocalScale(), (Vector3{2, 2, 1})) << "the anchors' scales at clamp01(scale(1))";
  s.director->Stop();
  s.bed.RunFrames(1);
  EXPECT_TRUE(s.Elements().empty()) << "destroyed with the graph";
}

TEST(PopulateAndTranslate, AtTimeScaleOneHundredEveryElementStillArrivesAndEndsInPlace) {
  Flight s;
  s.bed.Clocks().SetTimeScale(100);
  s.director->Play();
  // Progress is t - 0.5 i, so at 1.67 s the three stand at 1.67, 1.17 and 0.67 before clamping.
  // The first two skip the whole last tenth in one frame and must still be counted.
  s.bed.RunFrames(1);  // 1.67 s: elements 0 and 1 jump to the end, element 2 to 2/3
  EXPECT_EQ(s.arrivals, 2);
  s.bed.RunFrames(1);  // past the clip's end: element 2 reached it in this frame
  EXPECT_EQ(s.arrivals, 3);
  ASSERT_EQ(s.Elements().size(), 3u);
  for (auto* element : s.Elements()) {
    EXPECT_NEAR(element->GetTransform().Position().x, s.On(1).x, 0.5f);
    EXPECT_EQ(element->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
    EXPECT_FLOAT_EQ(element->GetComponent<engine::scene::CanvasGroup>()->Alpha(), 1.f);
  }
}

TEST(PopulateAndTranslate, ASingleElementFliesTheWholeClipWhateverTheStagger) {
  Flight s([](PopulateAndTranslateConfig& c) {
    c.NbElems = 1;
    c.SetDelta(0.8f);
  });
  s.director->Play();
  s.bed.Advance(0.5);
  // With one element the factor is 0.8 * 0 + 1 = 1, so the stagger drops out and progress is 0.5 /
  // 2 = 0.25.
  s.ExpectElement(0, 0.25f);
}

TEST(PopulateAndTranslate, OffsetCurvesFollowTheMovedProgress) {
  // The path is eased (moved = progress squared) and lifted by 100 x moved.
  Flight s([](PopulateAndTranslateConfig& c) {
    c.NbElems = 1;
    // End slopes of 0 and 2 make the cubic between these keys exactly the square of progress, so
    // halfway through the clip moved is 0.25.
    c.MoveCurve = AnimationCurve(std::vector<engine::scene::Keyframe>{{0, 0, 0, 0}, {1, 1, 2, 2}});
    c.YCurve = AnimationCurve::Linear(0, 0, 1, 100);
  });
  s.director->Play();
  s.bed.Advance(1);
  const float moved = s.config->MoveCurve.Evaluate(0.5f);
  ASSERT_NEAR(moved, 0.25f, 0.02f);
  auto& element = *s.Elements()[0];
  EXPECT_NEAR(element.GetTransform().Position().x, s.On(moved).x, 0.5f);
  // The lift is read at the moved progress, about 100 * 0.25 = 25. Reading it at the raw progress
  // of 0.5 would give 50 and fail.
  EXPECT_NEAR(element.GetTransform().Position().y, s.On(moved).y + 100 * moved, 0.5f);
}

TEST(PopulateAndTranslate, ALazyClipSpawnsABatchEachTimeItPlays) {
  Flight s([](PopulateAndTranslateConfig& c) { c.LazyInstantiate = true; });
  s.director->Play();
  EXPECT_TRUE(s.Elements().empty()) << "not at graph start";
  s.bed.Advance(0.5);
  ASSERT_EQ(s.Elements().size(), 3u);
  s.director->Pause();
  s.ExpectElement(0, 0.5f);  // a pause before the end leaves them where they are
  s.director->Play();
  s.bed.RunFrames(1);
  ASSERT_EQ(s.Elements().size(), 6u) << "a second batch beside the first";
  // The new elements take indices 3 to 5 and start at 1.5, 2 and 2.5 s: at the
  // clip's end element 3 is halfway and the others have not left.
  s.bed.Advance(1.46);
  EXPECT_EQ(s.arrivals, 3) << "the first batch only";
  const auto elements = s.Elements();
  EXPECT_GT(elements[3]->GetTransform().Position().x, s.On(0.4f).x);
  EXPECT_LT(elements[3]->GetTransform().Position().x, s.On(0.5f).x);
  EXPECT_NEAR(elements[4]->GetTransform().Position().x, s.On(0).x, 0.5f);
  // This crosses the clip's end at 2 s. Element 3 had reached only 0.5 by then, so moving it to
  // the end is a placement and not an arrival.
  s.bed.Advance(0.1);
  EXPECT_EQ(s.arrivals, 3) << "no arrival is announced for them";
  for (auto* element : s.Elements()) {
    EXPECT_NEAR(element->GetTransform().Position().x, s.On(1).x, 0.5f) << "placed at the end when the clip ends";
  }
}

TEST(PopulateAndTranslate, ImmediateDestroyClearsTheElementsWhenTheClipEnds) {
  Flight s([](PopulateAndTranslateConfig& c) { c.ImmediateDestroy = true; });
  s.director->Play();
  s.bed.Advance(2.2);
  s.bed.RunFrames(1);
  // The arrivals fall at 0.9, 1.4 and 1.9 s, before the clip ends, so destroying the elements at
  // its end loses none of them.
  EXPECT_EQ(s.arrivals, 3);
  EXPECT_TRUE(s.Elements().empty());
}

TEST(PopulateAndTranslate, AnIncompleteConfigurationIsReportedAndSpawnsNothing) {
  // With the parent and start anchor null, the fixture's element and position helpers must not be
  // called here, which is why only the log and the arrival count are checked.
  Flight s([](PopulateAndTranslateConfig& c) {
    c.StartPoint = nullptr;
    c.Parent = nullptr;
  });
  auto& log = s.bed.Log();
  s.director->Play();
  s.bed.Advance(2.5);
  // Comparing the whole list demands exactly one message, so a report repeated on every frame
  // would fail. Both missing parts are named in that one message.
  EXPECT_EQ(log.Messages(engine::core::LogLevel::Exception),
            (std::vector<std::string>{
                "Impossible to initialize Populate and translate behaviour ! \"Config CoinsConfig - Start Point is null - "
                "Parent is null\""}));
  EXPECT_EQ(s.arrivals, 0);
}

TEST(PopulateAndTranslateConfig, StoresTheStaggerClamped) {
  engine::testing::TestBed bed;
  PopulateAndTranslateConfig* config = nullptr;
  bed.Load([&](SceneBuilder& b) { config = &b.Object("Config").AddComponent<PopulateAndTranslateConfig>(); });
  for (auto [set, stored] : {std::pair{1.7f, 1.f}, {-0.2f, 0.f}, {0.35f, 0.35f}}) {
    config->SetDelta(set);
    EXPECT_FLOAT_EQ(config->Delta(), stored) << set;
  }
}

/// The anchors drawn by two cameras far apart; the elements fly on an overlay
/// canvas, where a world point is its screen point.
TEST(PopulateAndTranslateAcrossScreens, LeavesAndArrivesWhereTheAnchorsAreSeen) {
  engine::testing::TestBed bed;
  auto asset = std::make_shared<engine::scene::TimelineAsset>("Across");
  auto& track = asset->AddTrack<Tracks::PopulateAndTranslateAcrossScreensTrack>("Flight");
  auto clip = std::make_shared<Assets::PopulateAndTranslateAcrossScreensAsset>();
  clip->Config = {"Config"};
  track.AddClip(0, 1, clip);
  engine::scene::PlayableDirector* director = nullptr;
  engine::scene::RectTransform* parent = nullptr;
  bed.Load([&](SceneBuilder& b) {
    // The cameras stand at unrelated world positions, so a flight that used the anchors' world
    // positions directly would miss the expected points.
    auto& cameraA = b.AddCamera("CameraA", {.position = {100, 0, -10}});
    auto& cameraB = b.AddCamera("CameraB", {.position = {-500, 40, -10}});
    auto& canvasA = b.AddCanvas("Shop", {.camera = &cameraA});
    auto& canvasB = b.AddCanvas("Hud", {.camera = &cameraB});
    auto& overlay = b.AddCanvas("Flying", {.sortingOrder = 5});
    parent = b.Ui("Parent", overlay.GetGameObject(), UiRect::Stretch()).GetRectTransform();
    auto& config = b.Object("Config").AddComponent<Configs::PopulateAndTranslateAcrossScreensConfig>();
    config.NbElems = 1;
    config.Parent = parent;
    config.StartPoint = b.Ui("Start", canvasA.GetGameObject(), UiRect::At({200, 300}, {10, 10})).GetRectTransform();
    config.EndPoint = b.Ui("End", canvasB.GetGameObject(), UiRect::At({-100, -400}, {10, 10})).GetRectTransform();
    // The animation camera stays unset, which matches the overlay canvas the parent is on. The
    // start and end cameras have to be the ones that draw the canvases of their anchors.
    config.StartCamera = &cameraA;
    config.EndCamera = &cameraB;
    // This template has no group-alpha component, so the flight also has to work without one.
    config.Template = std::make_shared<engine::scene::Prefab>("Coin", true, [](SceneBuilder&, engine::scene::GameObject&) {});
    director = &b.Object("Director").AddComponent<engine::scene::PlayableDirector>();
    director->SetPlayableAsset(asset);
    director->SetReferenceValue("Config", &config);
  });
  bed.RunFrames(1);
  director->Play();
  // The clip is not lazy, so the copy exists as soon as Play returns and can be checked at its
  // start before any time passes.
  auto& element = *parent->GetGameObject().Children().front();
  // The screen centre is (540, 960), so the anchor offset of (200, 300) is seen at (740, 1260)
  // wherever its camera stands. The end anchor is likewise seen at (440, 560).
  EXPECT_NEAR(element.GetTransform().Position().x, 540 + 200, 0.5f);
  EXPECT_NEAR(element.GetTransform().Position().y, 960 + 300, 0.5f);
  bed.Advance(1.1);
  EXPECT_NEAR(element.GetTransform().Position().x, 540 - 100, 0.5f);
  EXPECT_NEAR(element.GetTransform().Position().y, 960 - 400, 0.5f);
}

}  // namespace
}  // namespace Animation::Runtime::Scripts::Timeline
