// The values of tweens: start values, eased interpolation, angles the short
// way, punch and shake paths, and writing through the setters.

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/core/log.h"
#include "engine/tween/tween_internal.h"

namespace engine::tween {

using detail::Components;
using detail::kEpsilon;
using detail::Motion;
using detail::Node;

namespace {

Components Read(const Node& n) {
  const auto& read = n.cold->channel.read;
  return read ? read() : Components{};
}

void Write(const Node& n, const Components& value) {
  if (!n.write) return;
  const int c = n.component;
  if (c < 0) {
    // The wrapper's own call sits in the node's hot lines; std::function's
    // dispatch does not.
    if (n.writeCall != nullptr) {
      n.writeCall(n.writeContext, value[0], value[1], value[2], value[3]);
    } else {
      n.write(value);
    }
    return;
  }
  // One channel: the others as the getter has them now.
  const auto& read = n.cold->channel.read;
  Components current = read ? read() : n.start;
  current[static_cast<size_t>(c)] = value[static_cast<size_t>(c)];
  n.write(current);
}

double WrapDegrees(double d) {
  d = std::fmod(d, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

uint64_t Hash(uint64_t seed, uint64_t k) {
  uint64_t z = seed + (k + 1) * 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

/// Uniform in [0, 1).
double Unit(uint64_t seed, uint64_t k) { return static_cast<double>(Hash(seed, k) >> 11) * 0x1.0p-53; }

/// Punch: waypoint k of `segments` as a multiple of the punch vector. Odd
/// legs swing out along the punch, even ones back past the start by the
/// elasticity, each smaller than the one before; the last waypoint is 0.
double PunchWaypoint(int k, int segments, double elasticity) {
  if (k <= 0 || k >= segments) return 0;
  const double size = static_cast<double>(segments - k) / (segments - 1);
  return (k % 2 == 1 ? 1.0 : -elasticity) * size;
}

/// Shake: waypoint k as an offset in units of the strength.
Components ShakeWaypoint(const Node& n, int k) {
  const detail::NodeCold& cold = *n.cold;
  if (k <= 0 || k >= cold.segments) return {};
  const auto& motionSpec = cold.channel;
  const double size = motionSpec.fadeOut ? static_cast<double>(cold.segments - k) / cold.segments : 1.0;
  // Each leg turns about half a circle from the last, so the shake crosses the
  // start rather than drifting; randomness spreads the turn.
  const double degrees =
      Unit(cold.seed, 0) * 360 + k * 180.0 + (Unit(cold.seed, 2 * k) * 2 - 1) * motionSpec.randomness;
  const double radians = degrees * std::numbers::pi / 180;
  return {std::cos(radians) * size, std::sin(radians) * size, (Unit(cold.seed, 2 * k + 1) * 2 - 1) * size, 0};
}

}  // namespace

void TweenManager::Impl::Startup(Node& n) {
  const Components s = n.hasFrom ? n.cold->from : Read(n);
  n.start = s;
  auto& motionSpec = n.cold->channel;
  if (motionSpec.motion == Motion::Punch || motionSpec.motion == Motion::Shake) {
    const long legs = std::lround(std::max(0, motionSpec.vibrato) * n.duration);
    n.cold->segments = static_cast<int>(std::clamp<long>(legs, 2, 10000));
    return;
  }
  for (size_t c = 0; c < 4; ++c) {
    const double end = n.relative ? s[c] + motionSpec.end[c] : motionSpec.end[c];
    n.change[c] = end - s[c];
    if (motionSpec.motion == Motion::Angles) n.change[c] = WrapDegrees(n.change[c]);
  }
}

void TweenManager::Impl::Render(Node& n, double position) {
  double t = n.duration > kEpsilon ? std::clamp(position / n.duration, 0.0, 1.0) : 1.0;
  if (n.loopType == LoopType::Yoyo && n.completedLoops % 2 == 1) t = 1 - t;
  Components value = n.start;
  try {
    // Exactly the start and the end at the ends, whatever a curve returns there.
    double eased = t;
    if (t >= 1) {
      eased = 1;
    } else if (t > 0) {
      eased = n.hasCurve ? n.cold->curve(static_cast<float>(t)) : Evaluate(n.ease, static_cast<float>(t));
    }
    switch (n.motion) {
      case Motion::Lerp:
      case Motion::Angles:
        for (size_t c = 0; c < 4; ++c) value[c] = n.start[c] + n.change[c] * eased;
        // start + (end - start) can miss end by a rounding; land on it exactly.
        if (t >= 1 && n.motion == Motion::Lerp && !n.relative) value = n.cold->channel.end;
        break;
      case Motion::Punch: {
        const auto& motionSpec = n.cold->channel;
        const int segments = n.cold->segments;
        const double s = std::clamp(eased, 0.0, 1.0) * segments;
        const int k = std::min(static_cast<int>(s), segments - 1);
        const double f = s - k;
        const double a = PunchWaypoint(k, segments, std::clamp(motionSpec.elasticity, 0.0f, 1.0f));
        const double b = PunchWaypoint(k + 1, segments, std::clamp(motionSpec.elasticity, 0.0f, 1.0f));
        for (size_t c = 0; c < 3; ++c) value[c] += motionSpec.end[c] * (a + (b - a) * f);
        break;
      }
      case Motion::Shake: {
        const auto& motionSpec = n.cold->channel;
        const double s = std::clamp(eased, 0.0, 1.0) * n.cold->segments;
        const int k = std::min(static_cast<int>(s), n.cold->segments - 1);
        const double f = s - k;
        const Components a = ShakeWaypoint(n, k);
        const Components b = ShakeWaypoint(n, k + 1);
        for (size_t c = 0; c < 3; ++c) value[c] += motionSpec.end[c] * (a[c] + (b[c] - a[c]) * f);
        break;
      }
    }
    Write(n, value);
  } catch (...) {
    core::Log::Exception(std::current_exception());
  }
}

void TweenManager::Impl::RenderStart(Node& n) {
  try {
    Write(n, n.start);
  } catch (...) {
    core::Log::Exception(std::current_exception());
  }
}

}  // namespace engine::tween
