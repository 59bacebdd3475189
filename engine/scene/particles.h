#pragma once
/// ParticleSystem: emission and lifetimes of particles, without drawing them
/// (the front end draws Particles()). Play starts emitting at RateOverTime
/// for Duration() (again and again when looping); Emit adds particles at
/// once; Stop ends the emission and, unless asked to clear, lets the living
/// particles finish. IsPlaying() is true from Play until the emission ended
/// and the last particle died. Advanced in the scene's Effects pass by the
/// scaled delta; children with particle systems follow Play and Stop.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene.h"

namespace engine::scene {

struct Particle {
  Vector3 position{};
  float age = 0;
  float lifetime = 1;
};

class ParticleSystem : public TickedBehaviour {
 public:
  ParticleSystem() : TickedBehaviour(TickGroup::Effects) {}

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);
  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsEmitting() const { return emitting_; }
  /// Seconds since the last Play (within the current loop).
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool Looping() const { return looping_; }
  void SetLooping(bool value) { looping_ = value; }
  float StartLifetime() const { return lifetime_; }
  void SetStartLifetime(float seconds) { lifetime_ = seconds; }
  float RateOverTime() const { return rate_; }
  void SetRateOverTime(float perSecond) { rate_ = perSecond; }
  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count < 0 ? 0 : count; }
  uint32_t RandomSeed() const { return seed_; }
  void SetRandomSeed(uint32_t seed) { seed_ = seed; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

  /// Advances by `seconds` (what the scene's pass does each frame).
  void Simulate(float seconds);

 protected:
  void Tick(const FrameTime& time) override { Simulate(static_cast<float>(time.deltaTime)); }
  void EngineEnable() override;

 private:
  template <class F>
  void ForChildren(bool withChildren, F&& action);
  void Spawn(int count);

  std::vector<Particle> particles_;
  float duration_ = 5;
  bool looping_ = true;
  float lifetime_ = 1;
  float rate_ = 10;
  int maxParticles_ = 1000;
  uint32_t seed_ = 1;
  bool playOnAwake_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float pendingEmission_ = 0;
};

}  // namespace engine::scene
