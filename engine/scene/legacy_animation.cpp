/*
 * Keeps one state per clip name and writes the enabled ones onto the object's subtree. Play() and
 * Stop() only change state; poses are written by Sample(), which Advance() calls once it has moved
 * the times on. The enabled flag is the sole record of what is playing, so a state enabled from
 * outside is advanced and reported like one started by Play().
 */
#include "engine/scene/legacy_animation.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine::scene {

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->Name();
  if (AnimationState* existing = State(name)) {
    // Replacing a clip keeps the state's time, speed, weight and enabled flag, and pointers to the
    // state stay valid; only the clip and its wrap mode change.
    existing->clip_ = std::move(clip);
    existing->wrapMode_ = existing->clip_->GetWrapMode();
    return;
  }
  auto state = std::make_unique<AnimationState>();
  state->name_ = name;
  state->wrapMode_ = clip->GetWrapMode();
  state->clip_ = std::move(clip);
  states_.push_back(std::move(state));
  if (defaultClip_.empty()) defaultClip_ = std::move(name);
}

AnimationState* Animation::State(std::string_view name) {
  for (auto& state : states_) {
    if (state->name_ == name) return state.get();
  }
  return nullptr;
}

void Animation::EngineEnable() {
  TickedBehaviour::EngineEnable();
  if (playAutomatically_ && !defaultClip_.empty()) Play();
}

bool Animation::Play(std::string_view name) {
  const std::string_view wanted = name.empty() ? std::string_view(defaultClip_) : name;
  AnimationState* target = State(wanted);
  if (!target) {
    core::Log::Warning("Animation on '" + GetGameObject().Name() + "': no clip named '" + std::string(wanted) + "'",
                       "Scene");
    return false;
  }
  for (auto& state : states_) {
    if (state.get() == target) continue;
    state->enabled_ = false;
    state->time_ = 0;
  }
  // The target's time is left alone, so a clip already playing does not jump back. The weight must
  // be raised because it starts at 0, and Sample() skips such states.
  target->enabled_ = true;
  target->weight_ = 1;
  return true;
}

void Animation::Stop() {
  for (auto& state : states_) {
    state->enabled_ = false;
    state->time_ = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* state = State(name)) {
    state->enabled_ = false;
    state->time_ = 0;
  }
}

void Animation::Rewind() {
  for (auto& state : states_) state->time_ = 0;
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* state = State(name)) state->time_ = 0;
}

void Animation::Sample() {
  GameObject& root = GetGameObject();
  // States are written in the order they were added, so a later one blends over what earlier ones
  // wrote.
  for (auto& state : states_) {
    if (!state->enabled_ || state->weight_ <= 0) continue;
    float t = state->time_;
    const float length = state->Length();
    // A zero length would make fmod return NaN, so such clips skip the wrapping.
    if (length > 0 && (state->wrapMode_ == WrapMode::Loop || state->wrapMode_ == WrapMode::PingPong)) {
      float cycle = std::fmod(t, state->wrapMode_ == WrapMode::Loop ? length : 2 * length);
      if (cycle < 0) cycle += state->wrapMode_ == WrapMode::Loop ? length : 2 * length;
      // PingPong with length 1 at time 1.25 runs backwards and samples 0.75; Loop samples 0.25.
      t = state->wrapMode_ == WrapMode::PingPong && cycle > length ? 2 * length - cycle : cycle;
    } else if (t > length) {
      t = length;
    }
    state->clip_->SampleAnimation(root, t, state->weight_);
  }
}

bool Animation::IsPlaying() const {
  for (const auto& state : states_) {
    if (state->enabled_) return true;
  }
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (const auto& state : states_) {
    if (state->name_ == name) return state->enabled_;
  }
  return false;
}

void Animation::Advance(float seconds) {
  bool any = false;
  for (auto& state : states_) {
    if (!state->enabled_) continue;
    any = true;
    state->time_ += seconds * state->speed_;
  }
  if (!any) return;
  Sample();
  // Once: a clip that reached its end stops and rewinds after its last pose was written.
  for (auto& state : states_) {
    if (state->enabled_ && state->wrapMode_ == WrapMode::Once && state->time_ >= state->Length()) {
      state->enabled_ = false;
      state->time_ = 0;
    }
  }
}

}  // namespace engine::scene
