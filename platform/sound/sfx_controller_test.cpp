// The sound table and the controller of the timelines' sounds on a small
// scene: groups taken in turn, the selected-letter clamp, each signal's sound,
// and the single bonus sound silenced while the multiple bonus sound plays.
#include "platform/sound/sfx_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/timeline.h"
#include "engine/testing/borrow.h"
#include "engine/testing/test_bed.h"

namespace Lettora::Scripts::Runtime::Audio {
namespace {

using engine::scene::AudioSource;

AudioSource& SfxSource(engine::scene::SceneBuilder& b, const std::string& key, float seconds) {
  auto& source = b.Object("Sfx/" + key).AddComponent<AudioSource>();
  source.SetClip(std::make_shared<engine::scene::AudioClip>(engine::scene::AudioClip{key, seconds}));
  return source;
}

MultipleAudioSourcesExposer& SfxGroup(engine::scene::SceneBuilder& b, const std::string& key, int count) {
  auto& group = b.Object("Sfx/" + key).AddComponent<MultipleAudioSourcesExposer>();
  for (int i = 0; i < count; ++i) group.AudioSources.push_back(&SfxSource(b, key + std::to_string(i), 0.2f));
  return group;
}

/// The table, a receiver and one director per signal, with the controller running.
struct SfxBed {
  SfxBed() {
    bed.Load(
        [&](engine::scene::SceneBuilder& b) {
          auto& object = b.Object("Audio/Signals");
          sounds = &object.AddComponent<AudioSignalsExposer>();
          receiver = &object.AddComponent<engine::scene::SignalReceiver>();
          sounds->SingleBonusAudioSource = &SfxSource(b, "single", 0.2f);
          sounds->SingleBonusAudioSource->SetVolume(0.7f);
          sounds->MultipleBonusAudioSource = &SfxSource(b, "multiple", 1.0f);
          sounds->EndGridAudioSource = &SfxSource(b, "end", 0.5f);
          sounds->OpenGiftBoxAudioSource = &SfxSource(b, "gift", 0.5f);
          sounds->AddStarAudioSource = &SfxGroup(b, "star", 2);
          sounds->AddStar2AudioSource = &SfxGroup(b, "star2", 2);
          for (int i = 0; i < 3; ++i) sounds->SelectedLetters.push_back(&SfxGroup(b, "letter" + std::to_string(i), 1));
          auto signal = [&](AudioSignalsExposer::Signal& field, const std::string& name) {
            auto asset = std::make_shared<engine::scene::SignalAsset>(name);
            field = asset;
            auto timeline = std::make_shared<engine::scene::TimelineAsset>(name);
            timeline->MarkerTrack().AddSignal(0, asset);
            auto& director = object.AddComponent<engine::scene::PlayableDirector>();
            director.SetPlayableAsset(timeline);
            directors[name] = &director;
          };
          signal(sounds->SingleBonusReceivedSignal, "single");
          signal(sounds->MultipleBonusReceivedSignal, "multiple");
          signal(sounds->AddStarSignal, "star");
          signal(sounds->AddStar2Signal, "star2");
          signal(sounds->EndGridSignal, "end");
          signal(sounds->OpenGiftBoxSignal, "gift");
        },
        [&](engine::di::Container& c) {
          c.Bind<engine::scene::SignalReceiver>().WithId("AudioSignalReceiver").FromInstance(engine::testing::Borrow(*receiver));
          c.Bind<AudioSignalsExposer>().WithId("Game/AudioSignals").FromInstance(engine::testing::Borrow(*sounds));
          c.Bind<engine::rx::MainThreadScheduler>().FromInstance(bed.SharedRx());
          c.Install<VelmoraAudioInstaller>();
        });
    bed.RunFrames(1);
  }
  /// Sends the signal and returns the sounds it played with their volumes.
  std::multimap<std::string, float> Raise(const std::string& name) {
    directors.at(name)->Stop();
    directors.at(name)->Play();
    bed.RunFrames(1);
    std::multimap<std::string, float> heard;
    for (const auto& e : bed.Scenes().AudioEvents()) heard.emplace(e.clip, e.volume);
    return heard;
  }

  engine::testing::TestBed bed;
  AudioSignalsExposer* sounds = nullptr;
  engine::scene::SignalReceiver* receiver = nullptr;
  std::map<std::string, engine::scene::PlayableDirector*> directors;
};

using Heard = std::multimap<std::string, float>;

TEST(SFXController, EachSignalPlaysItsSoundAndTheStarGroupsTakeTheirSourcesInTurn) {
  SfxBed s;
  EXPECT_EQ(s.Raise("single"), (Heard{{"single", 0.7f}}));
  EXPECT_EQ(s.Raise("end"), (Heard{{"end", 1.0f}}));
  EXPECT_EQ(s.Raise("gift"), (Heard{{"gift", 1.0f}}));
  EXPECT_EQ(s.Raise("star"), (Heard{{"star0", 1.0f}}));
  EXPECT_EQ(s.Raise("star"), (Heard{{"star1", 1.0f}}));
  EXPECT_EQ(s.Raise("star"), (Heard{{"star0", 1.0f}})) << "round again";
  EXPECT_EQ(s.Raise("star2"), (Heard{{"star20", 1.0f}}));

  s.sounds->EndGridAudioSource->SetEnabled(false);
  EXPECT_EQ(s.Raise("end"), Heard{}) << "a disabled source stays silent";
}

TEST(SFXController, TheSingleBonusIsSilentWhileTheMultipleBonusPlaysThenComesBackAtItsOwnVolume) {
  SfxBed s;
  EXPECT_EQ(s.Raise("multiple"), (Heard{{"multiple", 1.0f}}));
  EXPECT_EQ(s.Raise("single"), (Heard{{"single", 0.0f}}));
  s.bed.Advance(0.5);
  EXPECT_EQ(s.Raise("multiple"), (Heard{{"multiple", 1.0f}})) << "a second one restarts the watch";
  s.bed.Advance(0.7);
  EXPECT_EQ(s.Raise("single"), (Heard{{"single", 0.0f}})) << "the restarted sound still plays";
  s.bed.Advance(0.5);
  EXPECT_EQ(s.Raise("single"), (Heard{{"single", 0.7f}})) << "the saved volume, not the silenced one";
}

TEST(AudioSignalsExposer, TheSelectedLetterSoundIsClampedToTheGroupsThereAre) {
  SfxBed s;
  const struct {
    int count;
    const char* played;
  } cases[] = {{0, "letter00"}, {1, "letter00"}, {2, "letter10"}, {3, "letter20"}, {9, "letter20"}, {-4, "letter00"}};
  for (const auto& c : cases) {
    s.sounds->PlaySelectedLetter(c.count);
    ASSERT_FALSE(s.bed.Scenes().AudioEvents().empty()) << c.count;
    EXPECT_EQ(s.bed.Scenes().AudioEvents().back().clip, c.played) << c.count;
  }
  s.sounds->SelectedLetters.clear();
  s.sounds->PlaySelectedLetter(1);  // nothing to play, and no fault
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Audio
