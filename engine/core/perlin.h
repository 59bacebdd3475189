#pragma once
/// Two-dimensional gradient (Perlin) noise: a smooth, repeatable function of
/// the plane, the same on every run and every machine (a fixed permutation,
/// single-precision arithmetic in a fixed order). Values lie in [0, 1] and
/// are 0.5 on every whole-number point; the pattern repeats every 256 units.

namespace engine::core {

float PerlinNoise(float x, float y);

}  // namespace engine::core
