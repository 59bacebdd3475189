/*
 * Checks the music and effects switch in a small loaded scene, and the frame rate component in a
 * scene of its own. The fixture builds the source, the exposer and a mixer; tests call the
 * exposer, advance the bed's time, and read the level back from the mixer and the playing state
 * from the source. Times are chosen on either side of the two-second fade.
 */
#include "platform/device_services/audio_exposer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/di/container.h"
#include "engine/scene/audio.h"
#include "engine/scene/test_kit.h"
#include "engine/sdk/audio_mixer.h"
#include "engine/sdk/frame_rate.h"
#include "engine/testing/borrow.h"
#include "platform/device_services/frame_rate_controller.h"

namespace Common::Audio {
namespace {

using engine::scene::AudioSource;
using engine::scene::SceneBuilder;

using engine::testing::Borrow;

/// A scene with the music source bound by its id, the exposer, and a mixer
/// whose groups start at their authored full level.
class AudioExposerTest : public ::testing::Test {
 protected:
  // The scene step stores plain pointers to the components it adds, and the second step lends the
  // container the bed's own tweens, so that advancing the bed moves the fades.
  AudioExposerTest() {
    bed.Load(
        [this](SceneBuilder& b) {
          auto& game = b.Object("Game");
          source = &game.AddComponent<AudioSource>();
          source->SetClip(std::make_shared<engine::scene::AudioClip>(engine::scene::AudioClip{"music/theme", 600}));
          source->SetLoop(true);
          b.Bind("Game/MainMusicAudioSource", *source);
          exposer = &b.Object("Audio").AddComponent<AudioExposer>();
          exposer->SetAudioMixer(mixer);
        },
        [this](engine::di::Container& c) { c.Bind<engine::tween::TweenManager>().FromInstance(Borrow(bed.Tweens())); });
  }
  // Dereferences without a check, which holds because the fixture's mixer is created with this
  // parameter.
  float Music() const { return *mixer->GetFloat(AudioExposer::MusicVolume); }

  // Declared first and so destroyed last, after the pointers into its scene.
  engine::testing::TestBed bed;
  std::shared_ptr<engine::sdk::AudioMixer> mixer = std::make_shared<engine::sdk::AudioMixer>(
      std::vector<std::pair<std::string, float>>{{"MusicGroup_Volume", 0.0f}, {"SoundEffectGroup_Volume", 0.0f}});
  AudioSource* source = nullptr;
  AudioExposer* exposer = nullptr;
};

// Halfway through a fall, music is switched on again. The rise must start from the level reached,
// and the old fall must not stop the source later.
TEST_F(AudioExposerTest, AFadeOutKilledByMusicOnRisesFromWhereItWas) {
  exposer->SetMusic(true, true);
  exposer->SetMusic(false, false);
  bed.Advance(1.0);
  const float reached = Music();
  // Loose bounds on both sides, so the test does not depend on the exact shape of the ease.
  EXPECT_LT(reached, -1.0f);
  EXPECT_GT(reached, -80.0f);

  exposer->SetMusic(true, false);
  EXPECT_TRUE(source->IsPlaying());
  bed.RunFrames(1);
  EXPECT_GT(Music(), reached);  // rising from the level reached, not from -80
  bed.Advance(0.5);
  EXPECT_LT(Music(), 0.0f);  // still on the way after half a second...
  // Together with the frame and the half second above, this passes 2.1 seconds, just beyond the
  // end of the rise.
  bed.Advance(1.6);
  EXPECT_EQ(Music(), 0.0f);  // ...at full level once the two seconds have passed
  // Carries on well past the moment when the killed fall would have completed.
  bed.Advance(3.0);
  EXPECT_TRUE(source->IsPlaying());  // the killed fade-out never stopped the source
  EXPECT_TRUE(exposer->MusicEnabled());
}

TEST_F(AudioExposerTest, AFadeOutThatEndsStopsTheSource) {
  exposer->SetMusic(true, true);
  exposer->SetMusic(false, false);
  EXPECT_FALSE(exposer->MusicEnabled());
  // 1.9 seconds is just short of the fade's end, so the source must still play; the 0.2 seconds
  // below take it past.
  bed.Advance(1.9);
  EXPECT_TRUE(source->IsPlaying());
  bed.Advance(0.2);
  EXPECT_EQ(Music(), -80.0f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioExposerTest, InstantChangesActAtOnce) {
  exposer->SetMusic(true, true);
  ASSERT_TRUE(source->IsPlaying());
  exposer->SetMusic(false, true);
  EXPECT_EQ(Music(), -80.0f);
  EXPECT_FALSE(source->IsPlaying());
  exposer->SetMusic(true, true);
  EXPECT_EQ(Music(), 0.0f);
  EXPECT_TRUE(source->IsPlaying());
  // One start for each switch-on: the instant switch-off stopped the source, so the second one had
  // to play it again.
  EXPECT_EQ(source->PlayCount(), 2);
}

// No time passes between the two readings, so an equal position and a single start show that
// neither call restarted the track.
TEST_F(AudioExposerTest, MusicOnWhilePlayingDoesNotRestartIt) {
  exposer->SetMusic(true, true);
  bed.Advance(1.0);
  const float playedFor = source->Time();
  exposer->SetMusic(true, false);
  exposer->SetMusic(true, true);
  EXPECT_EQ(source->PlayCount(), 1);
  EXPECT_EQ(source->Time(), playedFor);
}

TEST_F(AudioExposerTest, MusicOnEnablesADisabledSource) {
  source->SetEnabled(false);
  exposer->SetMusic(true, true);
  EXPECT_TRUE(source->Enabled());
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioExposerTest, SoundEffectsSwitchAtOnceAndLeaveTheMusicAlone) {
  exposer->SetMusic(true, true);
  // Counts writes instead of comparing levels, because writing the same 0 dB again would leave the
  // level unchanged.
  const size_t musicWrites = mixer->WriteCount("MusicGroup_Volume");
  exposer->SoundEffectEnabled(false);
  EXPECT_EQ(*mixer->GetFloat("SoundEffectGroup_Volume"), -80.0f);
  EXPECT_FALSE(exposer->SoundEffectEnabled());
  exposer->SoundEffectEnabled(true);
  EXPECT_EQ(*mixer->GetFloat("SoundEffectGroup_Volume"), 0.0f);
  EXPECT_EQ(mixer->WriteCount("MusicGroup_Volume"), musicWrites);
  EXPECT_EQ(Music(), 0.0f);
}

// Loading the bed is enough for the rate to be set; no frame has to run first.
TEST(FrameRateController, SetsThirtyFramesWhenTheContainerStarts) {
  engine::testing::TestBed bed;
  auto frameRate = std::make_shared<engine::sdk::FrameRateSetting>();
  // Filled by the scene step and used by the binding step, so the scene step has to run first.
  Common::Device::FrameRateController* controller = nullptr;
  bed.Load(
      [&](SceneBuilder& b) { controller = &b.Object("FrameRate").AddComponent<Common::Device::FrameRateController>(); },
      [&](engine::di::Container& c) {
        c.Bind<engine::sdk::FrameRateSetting>().FromInstance(frameRate);
        // Bound without an id, as the composition root binds it, so the container initialises it.
        c.BindInterfacesTo<Common::Device::FrameRateController>().FromInstance(
            controller->Shared<Common::Device::FrameRateController>());
      });
  EXPECT_EQ(frameRate->TargetFrameRate(), 30);
}

}  // namespace
}  // namespace Common::Audio
