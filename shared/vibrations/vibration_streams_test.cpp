// The haptic request streams in a scene container with the
// haptics library's players: each kind gated by the vibrations setting at the
// moment of the request, the warning stream by the latest setting heard.

#include "shared/vibrations/vibration_streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "shared/startup/startup_test_kit.h"
#include "engine/di/container.h"
#include "engine/rx/subject.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"
#include "engine/sdk/haptics.h"
#include "engine/testing/borrow.h"
#include "engine/testing/test_bed.h"

namespace Vibrations {
namespace {

using engine::sdk::HapticKind;

// Stands in for the account's stream of setting changes. Nothing comes out of it until a test
// pushes a value through the public subject, so a test decides when the warning stream first hears
// a setting.
class ToggledStream final : public Common::IObservable<User::VibrationsToggled> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::VibrationsToggled> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  engine::rx::Subject<User::VibrationsToggled> subject;
};

/// The streams and the library's players of the haptics on one scene.
struct HapticsBed {
  // Both callbacks default to doing nothing, so HapticsBed h; gives a scene with neither timeline
  // nor signal receiver. The body runs after all members are initialised, so user, toggled and
  // haptics exist here although they are declared below bed.
  explicit HapticsBed(std::function<void(engine::scene::SceneBuilder&)> scene = [](engine::scene::SceneBuilder&) {},
                      std::function<void(engine::di::Container&)> sceneBindings = [](engine::di::Container&) {}) {
    bed.Load(std::move(scene),
             [&](engine::di::Container& c) {
               // Runs before the installers, so a test's signal receiver and signal exposer are
               // already bound when VibrationInstaller runs.
               sceneBindings(c);
               c.Bind<User::IUserAccountAndPreferencesController>().FromInstance(user);
               c.Bind<Common::IObservable<User::VibrationsToggled>>().FromInstance(toggled);
               c.Bind<engine::sdk::IHaptics>().FromInstance(haptics);
               c.Install<VibrationInstaller>();
               // The library's installer has the same short name as the one under test and is told
               // apart by its namespace. It supplies the players that turn requests into calls on
               // the recording haptics.
               c.Install<Common::Vibrations::Runtime::VibrationInstaller>();
               container = &c;
             });
  }
  // Needs container, which stays null until Load has called the binding callback.
  template <class T>
  std::shared_ptr<T> Stream() const {
    return container->Resolve<T>();
  }
  // Sets both sources of the setting, since the warning stream listens to toggled while the other
  // six read the account. Changing one alone would leave the kinds disagreeing, which one test
  // below does on purpose.
  void SetVibrations(bool on) {
    user->vibrations.SetValue({on});
    toggled->subject.OnNext({on});
  }

  engine::testing::TestBed bed;
  engine::di::Container* container = nullptr;
  std::shared_ptr<::Startup::testkit::FakeUser> user = std::make_shared<::Startup::testkit::FakeUser>();
  std::shared_ptr<ToggledStream> toggled = std::make_shared<ToggledStream>();
  std::shared_ptr<engine::sdk::RecordingHaptics> haptics = std::make_shared<engine::sdk::RecordingHaptics>();
};

namespace lib = Common::Vibrations::Runtime;

// One row per haptic kind. The stream interfaces differ in type, so vibrate hides the type behind
// a function that takes the bed.
struct Kind {
  const char* name;
  std::function<void(HapticsBed&)> vibrate;
  HapticKind played;
};

// The stream is resolved when the returned function is called, not when it is made, because the
// parameter table is built before any bed exists.
template <class T>
std::function<void(HapticsBed&)> Vibrate() {
  return [](HapticsBed& h) { h.Stream<T>()->Vibrate(); };
}

class HapticKindTest : public ::testing::TestWithParam<Kind> {};

// Requests go off, on, on, off, and the recorded calls go 0, 2, 2: the first and last requests
// leave no trace.
TEST_P(HapticKindTest, PlaysEachRequestWhileVibrationsAreOnAndDropsTheOthers) {
  const auto& row = GetParam();
  HapticsBed h;
  h.SetVibrations(false);
  row.vibrate(h);
  EXPECT_TRUE(h.haptics->Calls().empty()) << "off: dropped";
  h.SetVibrations(true);
  EXPECT_TRUE(h.haptics->Calls().empty()) << "switching on replays nothing";

  row.vibrate(h);
  row.vibrate(h);  // two in one frame, two haptics
  // The count-and-value constructor: two equal entries for the row's kind, so neither merging the
  // pair nor adding another haptic would pass.
  EXPECT_EQ(h.haptics->Calls(), (std::vector<engine::sdk::HapticRequest>(2, {row.played, false, false})));

  h.SetVibrations(false);
  row.vibrate(h);
  EXPECT_EQ(h.haptics->Calls().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HapticKindTest,
    ::testing::Values(Kind{"Light", Vibrate<lib::ISimpleLightVibrationStream>(), HapticKind::LightImpact},
                      Kind{"Medium", Vibrate<lib::ISimpleMediumVibrationStream>(), HapticKind::MediumImpact},
                      Kind{"Heavy", Vibrate<lib::ISimpleHeavyVibrationStream>(), HapticKind::HeavyImpact},
                      Kind{"Selection", Vibrate<lib::IHapticSelectionVibrationStream>(), HapticKind::Selection},
                      Kind{"Success", Vibrate<lib::IHapticSuccessVibrationStream>(), HapticKind::Success},
                      Kind{"Failure", Vibrate<lib::IHapticFailureVibrationStream>(), HapticKind::Failure},
                      Kind{"Warning", Vibrate<lib::IHapticWarningVibrationStream>(), HapticKind::Warning}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HapticWarningVibrationStream, ReadsTheLatestSettingHeardAndDropsRequestsBeforeAny) {
  HapticsBed h;
  h.user->vibrations.SetValue({true});
  h.Stream<lib::IHapticWarningVibrationStream>()->Vibrate();
  EXPECT_TRUE(h.haptics->Calls().empty()) << "no setting heard yet, whatever the account holds";

  h.toggled->subject.OnNext({true});
  EXPECT_TRUE(h.haptics->Calls().empty()) << "a change of the setting alone emits nothing";
  // Account and stream now disagree: the account says off, the last value heard says on. The
  // warning plays, which shows which one it follows.
  h.user->vibrations.SetValue({false});  // the current value is not what the warning reads
  h.Stream<lib::IHapticWarningVibrationStream>()->Vibrate();
  EXPECT_EQ(h.haptics->Count(HapticKind::Warning), 1u);

  // The others read the account's current value, not the stream.
  h.Stream<lib::ISimpleLightVibrationStream>()->Vibrate();
  // Still the one warning call: the light request was dropped because the account says off.
  EXPECT_EQ(h.haptics->Calls().size(), 1u);
}

TEST(SimpleLightVibrationStream, ATimelineCrossingTheLightSignalAsksForALightImpactWhileVibrationsAreOn) {
  auto signals = std::make_shared<VibrationSignalsExposer>();
  signals->SimpleLightVibrationSignal = std::make_shared<engine::scene::SignalAsset>("SimpleLightVibration");
  auto timeline = std::make_shared<engine::scene::TimelineAsset>("Tap");
  timeline->MarkerTrack().AddSignal(0, signals->SimpleLightVibrationSignal);
  // Filled in by the scene callback and used by the binding callback, so the scene has to be built
  // before the bindings run.
  engine::scene::PlayableDirector* director = nullptr;
  engine::scene::SignalReceiver* receiver = nullptr;
  HapticsBed h(
      [&](engine::scene::SceneBuilder& b) {
        auto& object = b.Object("Vibrations");
        director = &object.AddComponent<engine::scene::PlayableDirector>();
        receiver = &object.AddComponent<engine::scene::SignalReceiver>();
        director->SetPlayableAsset(timeline);
      },
      [&](engine::di::Container& c) {
        // The id must match the one in the light stream's Inject list. The dependency is optional,
        // so a mismatch would leave the stream without a receiver and raise no error.
        c.Bind<engine::scene::SignalReceiver>().WithId("VibrationsSignalReceiver").FromInstance(engine::testing::Borrow(*receiver));
        c.Bind<VibrationSignalsExposer>().FromInstance(signals);
      });
  // Stops first so that the second call starts from a stopped director, then runs frames to let
  // the timeline reach its marker at time 0.
  auto play = [&] {
    director->Stop();
    director->Play();
    h.bed.RunFrames(2);
  };
  h.SetVibrations(false);
  play();
  EXPECT_TRUE(h.haptics->Calls().empty());
  h.SetVibrations(true);
  play();
  // The run with vibrations off left nothing behind, so the count is one and not two.
  EXPECT_EQ(h.haptics->Count(HapticKind::LightImpact), 1u);
}

}  // namespace
}  // namespace Vibrations
