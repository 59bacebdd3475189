// Audio sources and particle systems: what they report to the front end and
// how long they play.

#include "engine/scene/audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/particles.h"
#include "engine/scene/test_kit.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

// Clip keys of the current frame's audio events, in the order they were raised.
std::vector<std::string> Clips(const SceneManager& scenes) {
  std::vector<std::string> out;
  for (const AudioEvent& e : scenes.AudioEvents()) out.push_back(e.clip);
  return out;
}

TEST(AudioSource, PlaysOnceAndTakesSeveralClipsInTurn) {
  TestBed bed;
  AudioSource* source = nullptr;
  bed.Load([&](SceneBuilder& b) { source = &b.Object("Sounds").AddComponent<AudioSource>(); });
  auto make = [](const char* key) { return std::make_shared<const AudioClip>(AudioClip{key, 0.5f}); };
  source->SetClips({make("avatar_1"), make("avatar_2")});
  // Three plays over two clips, so the third wraps round to the first. No frame passes between
  // them, which is why all three events can be read together.
  source->PlayNext();
  source->PlayNext();
  source->PlayNext();
  EXPECT_EQ(Clips(bed.Scenes()), (std::vector<std::string>{"avatar_1", "avatar_2", "avatar_1"}));
  EXPECT_TRUE(source->IsPlaying());
  // 0.6 s is longer than the 0.5 s clip, and it also moves past the frame that held the events.
  bed.Advance(0.6);
  EXPECT_FALSE(source->IsPlaying()) << "a clip stops when its length has passed";
  EXPECT_TRUE(bed.Scenes().AudioEvents().empty()) << "events last one frame";
  source->PlayOneShot(make("click"));
  EXPECT_FALSE(source->IsPlaying()) << "a one-shot plays over, without changing the source";
  // Three PlayNext calls and the one-shot: a one-shot counts as a play although IsPlaying stays
  // false.
  EXPECT_EQ(source->PlayCount(), 4);
}

TEST(AudioSource, ADisabledSourceDoesNotPlay) {
  TestBed bed;
  core::ScopedLogCapture capture;
  AudioSource* source = nullptr;
  bed.Load([&](SceneBuilder& b) { source = &b.Object("Sounds").AddComponent<AudioSource>(); });
  source->SetClip(std::make_shared<const AudioClip>(AudioClip{"click", 0.1f}));
  // The clip is already set, so the disabled state is the only thing that can hold Play back.
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(bed.Scenes().AudioEvents().empty());
}

TEST(ParticleSystem, EmitsWhilePlayingAndEndsWhenTheLastParticleDies) {
  TestBed bed;
  ParticleSystem* system = nullptr;
  ParticleSystem* child = nullptr;
  bed.Load([&](SceneBuilder& b) {
    GameObject& root = b.Object("Dust");
    system = &root.AddComponent<ParticleSystem>();
    child = &b.Object("Sparks", &root).AddComponent<ParticleSystem>();
  });
  system->SetLooping(false);
  system->SetDuration(1);
  system->SetRateOverTime(30);
  system->SetStartLifetime(0.5f);
  system->Play();
  EXPECT_TRUE(child->IsPlaying()) << "children follow";
  bed.Advance(0.5);
  // 30 per second for 0.5 s gives 15. The tolerance of 1 allows for emission and death falling on
  // frame steps, as the first particles reach their 0.5 s lifetime just now.
  EXPECT_NEAR(system->ParticleCount(), 15, 1);
  system->Stop(true);
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying()) << "living particles finish";
  // Longer than the 0.5 s lifetime, so even a particle born right before Stop has died.
  bed.Advance(0.6);
  EXPECT_FALSE(system->IsPlaying());
  system->SetMaxParticles(10);
  // Emit works on a stopped system, but the cap holds: of 30 asked for, 10 live.
  system->Emit(30);
  EXPECT_EQ(system->ParticleCount(), 10);
}

}  // namespace
}  // namespace engine::scene
