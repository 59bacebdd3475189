// Sound through SDL_mixer on its dummy device: the group levels and the
// sources' events decide which channels play and how loud.

#include "engine/render/audio_output.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/audio_mixer.h"
#include "engine/testing/test_bed.h"

namespace engine::render {
namespace {

TEST(DecibelsToGain, Table) {
  const struct {
    float decibels;
    float gain;
  } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-80, 0}, {-200, 0}, {6, 1}, {NAN, 1}};
  for (const auto& c : cases) EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels << " dB";
}

/// A one-second silent WAV file of the given key under the folder.
void WriteSilence(const std::filesystem::path& folder, const std::string& key) {
  const std::filesystem::path file = folder / (key + ".wav");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t samples = 22050, bytes = samples * 2;
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < samples; ++i) u16(0);
}

class AudioOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bed_.Log();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WriteSilence(bed_.DataFolder(), "music/loop");
    WriteSilence(bed_.DataFolder(), "sfx/tap");
    bed_.Load([&](scene::SceneBuilder& b) {
      music_ = &b.Object("Music").AddComponent<scene::AudioSource>();
      effects_ = &b.Object("Effects").AddComponent<scene::AudioSource>();
    });
    output_ = std::make_unique<AudioOutput>(bed_.DataFolder(), &mixer_);
    ASSERT_TRUE(output_->Available());
  }
  void TearDown() override { output_.reset(); }

  /// Plays what the sources did since the last frame through the output,
  /// then runs a frame and plays its events, as the front end's draw phase does.
  void Frame() {
    output_->Apply(bed_.Scenes().AudioEvents());
    bed_.RunFrames(1);
    output_->Apply(bed_.Scenes().AudioEvents());
  }

  testing::TestBed bed_;
  sdk::AudioMixer mixer_{{{"MusicGroup_Volume", 0}, {"SoundEffectGroup_Volume", 0}}};
  scene::AudioSource* music_ = nullptr;
  scene::AudioSource* effects_ = nullptr;
  std::unique_ptr<AudioOutput> output_;
};

TEST_F(AudioOutputTest, GroupLevelsFollowTheMixer) {
  music_->SetClip(std::make_shared<scene::AudioClip>(scene::AudioClip{"music/loop", 1}));
  music_->SetLoop(true);
  music_->SetVolume(0.5f);
  effects_->SetClip(std::make_shared<scene::AudioClip>(scene::AudioClip{"sfx/tap", 1}));
  // Looping, so the device's real time (a loaded machine) cannot end it before the checks.
  effects_->SetLoop(true);
  mixer_.SetFloat("MusicGroup_Volume", -6.0206f);
  mixer_.SetFloat("SoundEffectGroup_Volume", -80);
  music_->Play();
  effects_->Play();
  Frame();
  const int musicChannel = output_->ChannelOf(music_);
  const int effectsChannel = output_->ChannelOf(effects_);
  ASSERT_GE(musicChannel, 0);
  ASSERT_GE(effectsChannel, 0);
  EXPECT_NE(musicChannel, effectsChannel);
  EXPECT_EQ(output_->ChannelVolume(musicChannel), 32) << "half the source's half of full";
  EXPECT_EQ(output_->ChannelVolume(effectsChannel), 0) << "-80 dB is silence";

  // A fade of the group is heard while it runs, without a new play.
  mixer_.SetFloat("SoundEffectGroup_Volume", 0);
  mixer_.SetFloat("MusicGroup_Volume", 0);
  Frame();
  EXPECT_EQ(output_->ChannelVolume(effectsChannel), MIX_MAX_VOLUME);
  EXPECT_EQ(output_->ChannelVolume(musicChannel), 64);
}

TEST_F(AudioOutputTest, StopPauseAndRestart) {
  music_->SetClip(std::make_shared<scene::AudioClip>(scene::AudioClip{"music/loop", 1}));
  music_->SetLoop(true);
  music_->Play();
  Frame();
  const int channel = output_->ChannelOf(music_);
  ASSERT_GE(channel, 0);

  music_->Pause();
  Frame();
  EXPECT_EQ(Mix_Paused(channel), 1);
  music_->UnPause();
  Frame();
  EXPECT_EQ(Mix_Paused(channel), 0);

  // Play again restarts on one channel, it does not stack a second loop.
  music_->Play();
  Frame();
  EXPECT_EQ(Mix_Playing(-1), 1);

  music_->Stop();
  Frame();
  EXPECT_EQ(output_->ChannelOf(music_), -1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioOutputTest, BadOrMissingClipsAreSkippedWithAWarning) {
  for (const char* key : {"sfx/none", "../secret", "/etc/passwd"}) {
    effects_->SetClip(std::make_shared<scene::AudioClip>(scene::AudioClip{key, 1}));
    effects_->Play();
    Frame();
    EXPECT_EQ(output_->ChannelOf(effects_), -1) << key;
  }
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(bed_.Log().Contains("not a sound file name: ../secret"));
  EXPECT_TRUE(bed_.Log().Contains("cannot read sound"));
}

// Without a device (ALSA asked for one that does not exist): nothing on the
// terminal from the sound libraries, one line in the log, every event ignored.
TEST(AudioOutputWithoutDevice, OpensQuietlyAndSaysOnceThatSoundIsOff) {
  testing::TestBed bed;
  bed.Log();
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "velmora_no_such_device", 1);
  ::testing::internal::CaptureStderr();
  {
    AudioOutput output(bed.DataFolder(), nullptr);
    EXPECT_FALSE(output.Available());
  }
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  unsetenv("AUDIODEV");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(terminal.find("ALSA lib"), std::string::npos) << terminal;
  std::vector<std::string> said;
  for (const std::string& line : bed.Log().Messages(core::LogLevel::Info))
    if (line.find("sound is off") != std::string::npos) said.push_back(line);
  EXPECT_EQ(said.size(), 1u) << terminal;
}

}  // namespace
}  // namespace engine::render
