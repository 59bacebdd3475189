/*
 * Runs the animation wrappers in a small test scene whose time moves only when a test advances it,
 * so clip times, stops and timer delays can be compared with exact moments. One fixture supplies
 * legacy clips and the other a director with two timelines. Tests that need a scene build a fresh
 * fixture, so no play state carries over. Most of them act, advance the bed and then read the
 * state or count emissions.
 */
#include "ui/widgets/timeline/animation_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/scene/animation_clip.h"
#include "engine/scene/scene_builder.h"
#include "engine/testing/test_bed.h"
#include "foundations/result/argument_errors.h"
#include "platform/net/http_exceptions.h"

namespace Brovik::Animations {
namespace {

using engine::scene::AnimationCurve;
using engine::scene::ClipProperty;
using engine::scene::DirectorWrapMode;
using engine::scene::SceneBuilder;

/// A legacy animation with "Slide" (x from 0 to 100 over 1 s, the default
/// clip) and "Grow" (scale x from 1 to 3 over 1 s).
struct ClipBed {
  engine::testing::TestBed bed;
  // The scene owns both objects; these pointers are filled in while it loads and are good only as
  // long as it keeps them.
  engine::scene::Animation* animation = nullptr;
  engine::scene::Transform* root = nullptr;
  ClipBed() {
    auto slide = std::make_shared<engine::scene::AnimationClip>("Slide", 1.f);
    // x is 100 times the clip's time, so a sample at 0.2 s must read 20.
    slide->AddCurve("", ClipProperty::LocalPositionX, AnimationCurve::Linear(0, 0, 1, 100));
    auto grow = std::make_shared<engine::scene::AnimationClip>("Grow", 1.f);
    // The scale is 1 + 2t, so halfway through it is 2.
    grow->AddCurve("", ClipProperty::LocalScaleX, AnimationCurve::Linear(0, 1, 1, 3));
    bed.Load([&](SceneBuilder& b) {
      auto& object = b.Object("Animated");
      root = &object.GetTransform();
      animation = &object.AddComponent<engine::scene::Animation>();
      animation->AddClip(slide);
      animation->AddClip(grow);
    });
  }
};

TEST(LegacyAnimationExtension, SamplesAPoseWithoutDisturbingThePlayingClip) {
  ClipBed s;
  AnimationData data{s.animation, ""};
  data.Play();
  s.bed.Advance(0.7);
  auto& state = *s.animation->State("Slide");
  // Neither the 1 that sampling sets nor a default weight, so a missing restore would show. The
  // 0.7 s already played differs from the sampled 0.2 s for the same reason.
  state.SetWeight(0.5f);
  data.Sample(0.2f);
  EXPECT_NEAR(s.root->LocalPosition().x, 20, 1e-3f) << "the pose at 0.2 s";
  EXPECT_NEAR(state.Time(), 0.7f, 1e-4f);
  EXPECT_FLOAT_EQ(state.Weight(), 0.5f);
  EXPECT_TRUE(state.Enabled());
  EXPECT_TRUE(s.animation->IsPlaying("Slide"));

  // "Grow" has never played, so the state to return to is disabled at time 0, the opposite case to
  // the running "Slide".
  auto& grow = *s.animation->State("Grow");
  LegacyAnimationExtension::SampleNormalized(*s.animation, "Grow", 0.5f);
  EXPECT_NEAR(s.root->LocalScale().x, 2, 1e-3f);
  EXPECT_FALSE(grow.Enabled()) << "a stopped clip stays stopped";
  EXPECT_FLOAT_EQ(grow.Time(), 0.f);
  // The name lookup fails before any state is touched.
  EXPECT_THROW(LegacyAnimationExtension::Sample(*s.animation, "Missing", 0), std::out_of_range);
}

TEST(AnimationData, WithoutAComponentPlaysNothingAndSamplingIsAnError) {
  AnimationData empty;
  empty.Play();
  empty.Stop();
  empty.Rewind();
  EXPECT_FALSE(empty.WhilePlaying().has_value());
  // The missing component is reported before the clip name is looked at.
  EXPECT_THROW(empty.Sample(0), Brovik::Common::NullReferenceException);
}

TEST(AnimationDataComponent, PlaysTheNamedClipFromTheStartWhenAskedToRewind) {
  ClipBed s;
  // Added to the object that already carries the animation, though the component reaches it only
  // through its data.
  auto& component = s.animation->GetGameObject().AddComponent<AnimationDataComponent>();
  component.data = {s.animation, "Grow"};
  component.Play(false);
  s.bed.Advance(0.5);
  // A second Play without rewinding must not restart the clip, so its time stays at the 0.5 s
  // already advanced.
  component.Play(false);
  EXPECT_NEAR(s.animation->State("Grow")->Time(), 0.5f, 1e-3f) << "a clip already playing goes on";
  // No frame runs between this call and the checks, so the time can be compared with exactly 0.
  component.Play(true);
  EXPECT_EQ(s.animation->State("Grow")->Time(), 0.f);
  EXPECT_TRUE(s.animation->IsPlaying("Grow"));
  EXPECT_FALSE(s.animation->IsPlaying("Slide"));
}

TEST(LegacyAnimationExtension, WhilePlayingWaitsOneFrameEvenForAStoppedAnimation) {
  ClipBed s;
  auto stopped = LegacyAnimationExtension::WhilePlaying(*s.animation);
  // Nothing plays, yet the task is still pending, because its first wait comes before it looks at
  // the animation.
  EXPECT_FALSE(stopped.IsCompleted());
  s.bed.RunFrames(1);
  EXPECT_TRUE(stopped.IsCompleted());

  s.animation->Play("Slide");
  auto playing = LegacyAnimationExtension::WhilePlaying(*s.animation);
  // 0.9 s is inside the 1 s clip; the next 0.2 s passes its end at 1.1 s. The extra frame gives
  // the task a chance to wake and see that the clip has stopped.
  s.bed.Advance(0.9);
  EXPECT_FALSE(playing.IsCompleted());
  s.bed.Advance(0.2);
  s.bed.RunFrames(1);
  EXPECT_TRUE(playing.IsCompleted());
}

/// A director with two 1 s timelines, each with one track bound to an object.
struct DirectorBed {
  engine::testing::TestBed bed;
  std::shared_ptr<engine::scene::TimelineAsset> intro = std::make_shared<engine::scene::TimelineAsset>("Intro");
  std::shared_ptr<engine::scene::TimelineAsset> outro = std::make_shared<engine::scene::TimelineAsset>("Outro");
  engine::scene::PlayableDirector* director = nullptr;
  engine::scene::GameObject* target = nullptr;
  DirectorBed() {
    for (auto* asset : {intro.get(), outro.get()}) {
      // One clip from 0 to 1 gives each timeline its 1 s duration, which the expected times below
      // depend on. Its behaviour does nothing, since only timing and events are tested.
      asset->AddTrack("Track").AddClip(0, 1, std::make_shared<engine::scene::LambdaPlayableAsset>([](engine::scene::Playable&) {
        return std::make_unique<engine::scene::PlayableBehaviour>();
      }));
    }
    bed.Load([&](SceneBuilder& b) {
      // The director gets no asset here; it holds one only after a test evaluates, plays or sets
      // it.
      director = &b.Object("Director").AddComponent<engine::scene::PlayableDirector>();
      target = &b.Object("Target");
    });
  }
  // One binding matches the single track of either timeline, so SetBindings() accepts it. Each
  // call returns a separate value that shares the asset and the director.
  PlayableAssetData Data(std::shared_ptr<engine::scene::TimelineAsset> asset) const {
    return PlayableAssetData{director, std::move(asset), {engine::scene::Ref<engine::scene::Object>(target)}};
  }
};

TEST(PlayableAssetData, PlaysWithItsBindingsAndShowsSingleFrames) {
  DirectorBed s;
  PlayableAssetData data = s.Data(s.intro);
  // The duration is 1 s, so the last frame is at time 1.0, and evaluating it also sets the asset
  // and the binding.
  data.EvaluateLastFrame();
  EXPECT_EQ(s.director->GetPlayableAsset(), s.intro);
  EXPECT_DOUBLE_EQ(s.director->Time(), 1.0);
  EXPECT_EQ(s.director->State(), engine::scene::PlayState::Paused) << "nothing plays";
  EXPECT_EQ(s.director->GetGenericBinding(*s.intro->RootTracks()[0]), s.target);
  // The director still stands at 1.0 from the evaluation, so a time of 0 proves that Play() resets
  // it.
  data.Play(DirectorWrapMode::Loop);
  EXPECT_DOUBLE_EQ(s.director->Time(), 0.0);
  EXPECT_EQ(s.director->ExtrapolationMode(), DirectorWrapMode::Loop);
  EXPECT_EQ(s.director->State(), engine::scene::PlayState::Playing);

  // No bindings for one track: the smallest list that falls short.
  PlayableAssetData unbound{s.director, s.intro, {}};
  EXPECT_THROW(unbound.SetBindings(), Brovik::Common::ArgumentOutOfRangeException);
}

TEST(PlayableAssetData, EmitsAtTheFirstStopOrAtAProgressOfTheDuration) {
  struct Case {
    float progress;
    double emitsAfter;
  };
  // On a 1 s timeline the clamped progress equals the delay: 0.5 stays 0.5 s, 1.5 is cut to 1 s
  // and -1 is raised to 0.
  for (const Case& row : {Case{0.5f, 0.5}, Case{1.5f, 1.0}, Case{-1.f, 0.0}}) {
    SCOPED_TRACE(row.progress);
    DirectorBed s;
    bool emitted = false, completed = false;
    auto subscription = s.Data(s.intro)
                            .PlayThenAtProgressAsObservable(row.progress, DirectorWrapMode::Hold, s.bed.Rx().Scaled())
                            .Subscribe([&](engine::rx::Unit) { emitted = true; }, [](std::exception_ptr) {},
                                       [&] { completed = true; });
    // A zero delay has no earlier moment at which to check for silence. For 0.5 the check falls at
    // 0.45 s, and the next advance reaches 0.55 s.
    if (row.emitsAfter > 0) {
      s.bed.Advance(row.emitsAfter - 0.05);
      EXPECT_FALSE(emitted);
    }
    s.bed.Advance(0.1);
    EXPECT_TRUE(emitted);
    EXPECT_TRUE(completed);
  }
  DirectorBed s;
  int stops = 0;
  auto subscription = s.Data(s.intro).PlayThenWhilePlayingAsObservable().Subscribe([&](engine::rx::Unit) { ++stops; });
  EXPECT_EQ(s.director->ExtrapolationMode(), DirectorWrapMode::None);
  // 1.2 s passes the end of the 1 s timeline, where the None mode stops the director.
  s.bed.Advance(1.2);
  EXPECT_EQ(stops, 1);
  // The director plays and stops again, but the stream has completed, so the count must stay at 1
  // even though the subscription is still held.
  s.Data(s.intro).Play(DirectorWrapMode::None);
  s.bed.Advance(1.2);
  EXPECT_EQ(stops, 1) << "completed at the first stop";
}

TEST(PlayableAssetData, ProgressNeedsADirectorOnGameTime) {
  DirectorBed s;
  // Set before the call, because the mode is checked once, when the stream is requested.
  s.director->SetTimeUpdateMode(engine::scene::DirectorUpdateMode::Manual);
  try {
    (void)s.Data(s.intro).PlayThenAtProgressAsObservable(0.5f, DirectorWrapMode::Hold, s.bed.Rx().Scaled());
    FAIL() << "no error";
  } catch (const Brovik::Common::Net::Http::Exceptions::NotSupportedException& e) {
    EXPECT_STREQ(e.what(), "Unsupported director update mode Manual");
  }
  // A director that has never played reports Paused, so this state shows that Play() was not
  // reached.
  EXPECT_EQ(s.director->State(), engine::scene::PlayState::Paused) << "refused before playing";
}

TEST(PlayableAssetData, DirectorEventsOfThisAssetOrOfAny) {
  DirectorBed s;
  const PlayableAssetData intro = s.Data(s.intro);
  int started = 0, stoppedIntro = 0, stoppedAny = 0, paused = 0;
  engine::rx::CompositeDisposable subscriptions;
  subscriptions.Add(intro.DirectorStartedAsObservable().Subscribe([&](engine::rx::Unit) { ++started; }));
  subscriptions.Add(intro.DirectorStoppedAsObservable(false).Subscribe([&](engine::rx::Unit) { ++stoppedIntro; }));
  subscriptions.Add(intro.DirectorStoppedAsObservable(true).Subscribe([&](engine::rx::Unit) { ++stoppedAny; }));
  subscriptions.Add(intro.DirectorPausedAsObservable(false).Subscribe([&](engine::rx::Unit) { ++paused; }));
  // The same director plays the other timeline, so its signals do arrive; the streams for `intro`
  // filter them out, and only the one for any asset counts the stop.
  s.Data(s.outro).Play(DirectorWrapMode::None);
  s.director->Pause();
  s.director->Stop();
  EXPECT_EQ(started, 0) << "another asset";
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(stoppedIntro, 0);
  EXPECT_EQ(stoppedAny, 1);
  // Now the director's asset matches, so each filtered stream counts one event and the unfiltered
  // one goes from 1 to 2.
  intro.Play(DirectorWrapMode::None);
  s.director->Pause();
  s.bed.Advance(0.1);
  s.director->Stop();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(paused, 1);
  EXPECT_EQ(stoppedIntro, 1);
  EXPECT_EQ(stoppedAny, 2);
}

TEST(PlayableAssetData, DeactivationOfADestroyedDirectorPassesOnlyWhenAsked) {
  for (bool raiseOnDestroyed : {true, false}) {
    SCOPED_TRACE(raiseOnDestroyed);
    DirectorBed s;
    int deactivated = 0;
    const PlayableAssetData data = s.Data(s.intro);
    auto subscription =
        data.DirectorDeactivatedAsObservable(false, raiseOnDestroyed).Subscribe([&](engine::rx::Unit) { ++deactivated; });
    // Building the data does not give the director its asset; without this line the filter would
    // reject the first deactivation.
    s.director->SetPlayableAsset(s.intro);
    s.director->GetGameObject().SetActive(false);
    EXPECT_EQ(deactivated, 1) << "disabled while its asset is this one";
    // Active again, so that destroying the object disables the director a second time.
    s.director->GetGameObject().SetActive(true);
    s.director->GetGameObject().GetScene().Destroy(s.director->GetGameObject());
    // The destruction takes effect by the end of this frame. The director is then gone, so the
    // second signal counts only with the flag: 1 + 1 = 2, otherwise still 1.
    s.bed.RunFrames(1);
    EXPECT_EQ(deactivated, raiseOnDestroyed ? 2 : 1);
  }
}

TEST(PlayableAssetDataComponent, PlaysAListedAnimationByIndex) {
  DirectorBed s;
  PlayableAssetDataComponent* component = nullptr;
  // Loads a scene that also holds the component and points the fixture at its new director and
  // target. This has to precede the Data() calls, which copy those pointers.
  s.bed.Load([&](SceneBuilder& b) {
    s.director = &b.Object("Director").AddComponent<engine::scene::PlayableDirector>();
    s.target = &b.Object("Target");
    component = &b.Object("Datas").AddComponent<PlayableAssetDataComponent>();
  });
  component->_datas = {s.Data(s.intro), s.Data(s.outro)};
  component->PlayLoop(1);
  EXPECT_EQ(s.director->GetPlayableAsset(), s.outro);
  EXPECT_EQ(s.director->ExtrapolationMode(), DirectorWrapMode::Loop);
  component->PlayHold(0);
  EXPECT_EQ(s.director->GetPlayableAsset(), s.intro);
  EXPECT_EQ(s.director->ExtrapolationMode(), DirectorWrapMode::Hold);
  // Two entries make 0 and 1 the valid indices, so 2 is the first one past the end and -1 the
  // first one below.
  EXPECT_THROW(component->PlayNone(2), Brovik::Common::ArgumentOutOfRangeException);
  EXPECT_THROW(component->PlayNone(-1), Brovik::Common::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Brovik::Animations
