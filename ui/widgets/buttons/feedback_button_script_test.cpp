/*
 * Checks the feedback button frame by frame, from the simulated release through the animator to
 * the logical click. ButtonBed builds the scene and writes each event to a log with its frame
 * number, and the tests compare those entries with the frame that Tap returns. The parameterised
 * tests run against the packaged controller, which has a real press clip, and against an instant
 * one, which shows the shortest delay the animator allows. The remaining tests cover deactivation
 * in mid-press and the choice of vibration.
 */
#include "ui/widgets/buttons/feedback_button_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/scene/animator.h"
#include "engine/scene/test_kit.h"
#include "engine/testing/test_bed.h"
#include "engine/tasks/task.h"
#include "ui/widgets/animator/animator_asset.h"
#include "ui/widgets/buttons/button_test_kit.h"

namespace Common::Component {
namespace {

using engine::scene::Animator;
using engine::scene::AnimatorController;
using engine::scene::SceneBuilder;
using engine::scene::UiRect;
using engine::sdk::HapticKind;
using Common::Vibrations::Runtime::VibrationType;
namespace GPM = Kiv::GeneratedParameterManipulation;
namespace GED = Kiv::GeneratedEventDispatcher;

// Loads the shipped asset, so a change to its states or timing shows up in these tests. The unwrap
// assumes the load succeeded; there is no fallback controller.
std::shared_ptr<const AnimatorController> PackagedButtonFeedback(engine::core::FrameLoop& loop) {
  auto loader = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), loop);
  auto result = Kiv::AnimatorTools::LoadAnimatorControllerNow(*loader.Value(), Kiv::AnimatorTools::ButtonFeedbackAsset);
  return result.UnsafeUnwrap();
}

/// A stand-in for the feedback controller that answers as fast as an animator
/// can: every state lasts nothing and leaves at once.
std::shared_ptr<const AnimatorController> InstantButtonFeedback() {
  // With no durations and exit times of 0, only the limit of one transition per update holds the
  // states apart: a release in frame N enters Pressed in N, PressedOver in N+1 and Normal in N+2.
  auto c = std::make_shared<AnimatorController>("ButtonFeedback");
  c->AddTrigger("pressed");
  c->AddTrigger("normal");
  auto& layer = c->AddLayer("Base Layer");
  auto& normal = layer.AddState("DummyFeedbackNormal", 0);
  normal.AddBehaviour<GED::ButtonFeedbackAC::BaseLayer::BaseLayerDummyFeedbackNormalSB>();
  auto& pressed = layer.AddState("DummyFeedbackPressed", 0);
  pressed.AddTransition("DummyFeedbackPressedOver").ExitTime(0);
  pressed.AddBehaviour<GED::ButtonFeedbackAC::BaseLayer::BaseLayerDummyFeedbackPressedSB>();
  auto& over = layer.AddState("DummyFeedbackPressedOver", 0);
  over.AddTransition("DummyFeedbackNormal").ExitTime(0);
  over.AddBehaviour<GED::ButtonFeedbackAC::BaseLayer::BaseLayerDummyFeedbackPressedOverSB>();
  // Starts from any state, so a press needs no way out of the state the animator happens to be in.
  layer.AddAnyStateTransition("DummyFeedbackPressed").When("pressed");
  return c;
}

enum class Feedback { Packaged, Instant };

/// One feedback button on an overlay canvas, with its animator, a click sound
/// and the vibrations bound over recording haptics; every event is logged
/// with the frame it came in.
struct ButtonBed {
  // Call once, before anything else on the bed: the pointers below stay null until the scene is
  // loaded.
  void Build(Feedback feedback, VibrationType vibration = VibrationType::HapticSelectionVibration) {
    auto controller = feedback == Feedback::Packaged ? PackagedButtonFeedback(bed.Loop()) : InstantButtonFeedback();
    bed.Load(
        [&](SceneBuilder& b) {
          auto& canvas = b.AddCanvas("Menu");
          engineButton = &b.AddButton(canvas.GetGameObject(), "Play", UiRect::At({0, 0}, {400, 160}));
          auto& object = engineButton->GetGameObject();
          auto& animator = object.AddComponent<Animator>();
          animator.SetRuntimeAnimatorController(controller);
          sound = &object.AddComponent<engine::scene::AudioSource>();
          sound->SetClip(std::make_shared<engine::scene::AudioClip>(engine::scene::AudioClip{"sfx/click", 0.2f}));
          button = &object.AddComponent<FeedbackButtonScript>();
          button->Button = engineButton;
          // Receiver and button share this one animator, so the trigger set by a click moves the
          // states whose entries the dispatcher reports.
          button->Receiver = &object.AddComponent<GPM::ButtonFeedbackAC::ButtonFeedbackACReceiver>(animator);
          button->Dispatcher = &object.AddComponent<GED::ButtonFeedbackAC::ButtonFeedbackACDispatcher>();
          button->SoundToPlayWhenClick = sound;
          button->VibrationType = vibration;
        },
        [this](engine::di::Container& c) { testkit::BindVibrations(c, haptics); });
    // Subscribed before the first frame runs, so the log holds the button's events from the start,
    // as entries like "started@3".
    subscriptions.push_back(engineButton->OnClick().Subscribe([this](auto&) { Log("engine"); }));
    subscriptions.push_back(button->OnClickStartedAsObservable().Subscribe([this](auto&) { Log("started"); }));
    subscriptions.push_back(button->OnClickAsObservable().Subscribe([this](auto&) { Log("click"); }));
    bed.RunFrames(1);
  }
  int Frame() { return static_cast<int>(bed.Clocks().FrameCount()); }
  // The frame is read when the event arrives, which lets a test tell two events of one frame from
  // events a frame apart.
  void Log(const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); }
  /// Down, then up one frame later: the engine's click comes with the release.
  int Tap() {
    // No frame runs after the release, so on return the press has only just begun and the frame is
    // still that of the engine's click.
    input.TapOn(*engineButton);
    return Frame();
  }
  int ClickSounds() {
    int n = 0;
    for (const auto& e : bed.Scenes().AudioEvents()) n += e.clip == "sfx/click" ? 1 : 0;
    return n;
  }

  // Declared first because input is built from it; members die in reverse order, so the
  // subscriptions end before the scene they listen to.
  engine::testing::TestBed bed;
  engine::scene::testkit::InputSimulator input{bed};
  std::shared_ptr<engine::sdk::RecordingHaptics> haptics = std::make_shared<engine::sdk::RecordingHaptics>();
  engine::scene::Button* engineButton = nullptr;
  engine::scene::AudioSource* sound = nullptr;
  FeedbackButtonScript* button = nullptr;
  std::vector<std::string> log;
  std::vector<engine::rx::Disposable> subscriptions;
};

class FeedbackButtonTest : public ::testing::TestWithParam<Feedback>, public ButtonBed {
 protected:
  // The bed is built here and not in a constructor because each test chooses its controller by
  // parameter.
  void SetUp() override { Build(GetParam()); }
};

TEST_P(FeedbackButtonTest, TheClickComesOnPressedOverNeverInTheFrameOfThePress) {
  const int release = Tap();
  const std::string at = "@" + std::to_string(release);
  // Exactly two entries: a third would mean that the logical click came in the frame of the
  // release.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "engine" + at);
  EXPECT_EQ(log[1], "started" + at) << "the animator enters Pressed in the same frame's pass";
  EXPECT_EQ(ClickSounds(), 1) << "the sound plays with the engine's click";
  EXPECT_EQ(haptics->Calls().size(), 1u);
  EXPECT_EQ(haptics->Count(HapticKind::Selection), 1u);

  bed.Advance(0.5);
  ASSERT_EQ(log.size(), 3u);
  // Takes the number after the sign: "click@12" gives 12.
  const int clickFrame = std::stoi(log[2].substr(log[2].find('@') + 1));
  EXPECT_EQ(log[2].substr(0, 6), "click@");
  EXPECT_GT(clickFrame, release);
  if (GetParam() == Feedback::Instant) {
    EXPECT_EQ(clickFrame, release + 1);
  } else {
    // At 60 frames a second 0.15 s is 9 frames, so a release in frame 10 allows the click from
    // frame 19 on.
    EXPECT_GE(clickFrame, release + 9) << "after the 0.15 s press clip";
  }
}

TEST_P(FeedbackButtonTest, OnClickAsyncCompletesAtTheClickAndEndsCancelledOnItsToken) {
  engine::tasks::Task<> waiting = button->OnClickAsync({});
  Tap();
  EXPECT_FALSE(waiting.IsCompleted());
  bed.Advance(0.5);
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());

  // Called while a press is still playing: that press's end completes it.
  Tap();
  // Still in time even with the instant controller, whose PressedOver comes one frame after the
  // release.
  engine::tasks::Task<> late = button->OnClickAsync({});
  EXPECT_FALSE(late.IsCompleted());
  bed.Advance(0.5);
  EXPECT_TRUE(late.IsCompletedSuccessfully());

  engine::tasks::CancellationTokenSource source;
  engine::tasks::Task<> cancelled = button->OnClickAsync(source.Token());
  source.Cancel();
  EXPECT_TRUE(cancelled.IsCanceled());
  // A real click after the cancellation must not turn the cancelled task into a completed one.
  Tap();
  bed.Advance(0.5);
  EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_P(FeedbackButtonTest, NotInteractableGivesNothingButAPressPlayingStillClicks) {
  button->SetInteractable(false);
  EXPECT_FALSE(engineButton->Interactable());
  Tap();
  bed.Advance(0.5);
  // Not even "engine" is logged: the disabled button gives no click, so the trigger, sound and
  // vibration behind it never start.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(ClickSounds(), 0);
  EXPECT_TRUE(haptics->Calls().empty());

  button->SetInteractable(true);
  Tap();
  // Switched off after the release, when the trigger is already set; the click now depends on the
  // animator alone and still arrives.
  button->SetInteractable(false);
  bed.Advance(0.5);
  EXPECT_EQ(log.back().substr(0, 6), "click@");
}

INSTANTIATE_TEST_SUITE_P(Feedbacks, FeedbackButtonTest, ::testing::Values(Feedback::Packaged, Feedback::Instant),
                         [](const auto& info) { return info.param == Feedback::Packaged ? "Packaged" : "Instant"; });

TEST(FeedbackButton, ADeactivatedButtonReportsNoClickForItsPress) {
  ButtonBed t;
  t.Build(Feedback::Packaged);
  t.Tap();
  // Comes before any further frame, so PressedOver has not been entered yet.
  t.engineButton->GetGameObject().SetActive(false);
  t.bed.Advance(0.5);
  t.engineButton->GetGameObject().SetActive(true);
  // Time runs on after the button is active again, to show that the interrupted press is not
  // reported late.
  t.bed.Advance(0.5);
  EXPECT_EQ(t.log.size(), 2u) << "engine and started only";
}

/// Each vibration kind of the button reaches the haptics package as its haptic.
TEST(FeedbackButtonVibration, EachKindAsksForItsHaptic) {
  // An empty haptic means that no call at all may reach the package.
  const struct {
    VibrationType type;
    std::optional<HapticKind> haptic;
  } cases[] = {
      {VibrationType::Unknown, std::nullopt},
      {VibrationType::HapticFailureVibration, HapticKind::Failure},
      {VibrationType::HapticSelectionVibration, HapticKind::Selection},
      {VibrationType::HapticSuccessVibration, HapticKind::Success},
      {VibrationType::HapticWarningVibration, HapticKind::Warning},
      {VibrationType::SimpleLightVibration, HapticKind::LightImpact},
      {VibrationType::SimpleMediumVibration, HapticKind::MediumImpact},
      {VibrationType::SimpleHeavyVibration, HapticKind::HeavyImpact},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // A fresh bed for each kind, so the call count starts from zero.
    ButtonBed t;
    t.Build(Feedback::Instant, c.type);
    t.Tap();
    // The instant controller enters PressedOver in the first of these frames, which is enough for
    // the click.
    t.bed.RunFrames(2);
    if (c.haptic) {
      ASSERT_EQ(t.haptics->Calls().size(), 1u);
      EXPECT_EQ(t.haptics->Calls()[0].kind, *c.haptic);
    } else {
      EXPECT_TRUE(t.haptics->Calls().empty());
    }
    EXPECT_EQ(t.log.back().substr(0, 6), "click@") << "the click follows whatever the vibration";
  }
}

TEST(FeedbackButtonVibration, AKindOutsideTheListRaisesAfterTheTriggerAndTheSound) {
  ButtonBed t;
  // The cast makes a value that no case of the button's switch handles.
  t.Build(Feedback::Instant, static_cast<VibrationType>(42));
  // Opened after Build, so only what the tap logs is counted.
  engine::core::ScopedLogCapture capture;
  t.Tap();
  EXPECT_EQ(t.ClickSounds(), 1);
  // The error ends up as one log entry and does not come out of Tap, so the checks after it still
  // run.
  ASSERT_EQ(capture->Count(engine::core::LogLevel::Exception), 1u);
  EXPECT_NE(capture->Entries()[0].message.find("VibrationType"), std::string::npos);
  t.bed.RunFrames(2);
  EXPECT_EQ(t.log.back().substr(0, 6), "click@") << "the trigger was set before the error";
}

}  // namespace
}  // namespace Common::Component
