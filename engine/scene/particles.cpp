/*
 * Spawns particles at a steady rate, ages them and drops them at the end of their lifetime.
 * Play(), Stop() and Pause() set flags that Simulate() acts on. Emitting and playing are separate:
 * after emission ends, the system counts as playing until its last particle is gone.
 */
#include "engine/scene/particles.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine::scene {

// The search covers the whole subtree, so the actions pass false on to avoid visiting deeper
// systems repeatedly.
template <class F>
void ParticleSystem::ForChildren(bool withChildren, F&& action) {
  if (!withChildren) return;
  std::vector<ParticleSystem*> systems;
  GetGameObject().GetComponentsInChildren(systems, true);
  for (ParticleSystem* system : systems) {
    if (system != this) action(*system);
  }
}

void ParticleSystem::Play(bool withChildren) {
  // Resuming a paused system that still emits keeps its place in the cycle; otherwise the cycle
  // restarts.
  if (!playing_ || !emitting_) time_ = 0;
  playing_ = emitting_ = true;
  paused_ = false;
  pendingEmission_ = 0;
  ForChildren(withChildren, [](ParticleSystem& child) { child.Play(false); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  emitting_ = false;
  paused_ = false;
  if (clear) particles_.clear();
  if (particles_.empty()) playing_ = false;
  ForChildren(withChildren, [clear](ParticleSystem& child) { child.Stop(false, clear); });
}

void ParticleSystem::Pause(bool withChildren) {
  if (playing_) paused_ = true;
  ForChildren(withChildren, [](ParticleSystem& child) { child.Pause(false); });
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  ForChildren(withChildren, [](ParticleSystem& child) { child.Clear(false); });
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
  const Vector3 origin = GetTransform().Position();
  // Particles over the limit are dropped, not saved for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) {
    // A cheap deterministic spread from the seed, so draws repeat run to run.
    seed_ = seed_ * 1664525u + 1013904223u;
    const float dx = static_cast<float>((seed_ >> 8) & 0xFFFF) / 65535.0f - 0.5f;
    seed_ = seed_ * 1664525u + 1013904223u;
    const float dy = static_cast<float>((seed_ >> 8) & 0xFFFF) / 65535.0f - 0.5f;
    particles_.push_back({origin + Vector3{dx, dy, 0}, 0, lifetime_});
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (paused_ || seconds <= 0) return;
  // Ageing comes before spawning, so new particles start at age 0.
  for (Particle& p : particles_) p.age += seconds;
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (emitting_) {
    float span = seconds;
    time_ += seconds;
    if (time_ >= duration_) {
      if (looping_ && duration_ > 0) {
        while (time_ >= duration_) time_ -= duration_;
      } else {
        // Only the time before the end emits: with duration 1, a step of 0.25 from 0.9 counts as
        // 0.1.
        span -= time_ - duration_;
        time_ = duration_;
        emitting_ = false;
      }
    }
    // Fractions carry over: rate 10 over 0.25 s gives 2.5, so two spawn and 0.5 waits.
    pendingEmission_ += rate_ * std::max(span, 0.0f);
    const int whole = static_cast<int>(pendingEmission_);
    pendingEmission_ -= static_cast<float>(whole);
    Spawn(whole);
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EngineEnable() {
  TickedBehaviour::EngineEnable();
  if (playOnAwake_) Play(false);
}

}  // namespace engine::scene
