#pragma once
/// Plain value types shared by the tween and scene layers: 2D and 3D vectors,
/// RGBA colours (channels 0..1) and rectangles. Aggregates with ==, and only
/// the arithmetic that interpolation needs.

#include <cmath>

namespace engine::core {

struct Vector2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(const Vector3&, const Vector3&) = default;
};

/// Linear RGBA; alpha 0 is transparent and 1 opaque.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

/// An axis-aligned rectangle from its lower-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// --- Helpers the scene layer uses (lengths, interpolation, rectangle tests) ---

constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
/// Component-wise product (scales).
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float Length(Vector2 a) { return std::sqrt(Dot(a, a)); }
inline float Length(Vector3 a) { return std::sqrt(Dot(a, a)); }
constexpr Vector3 ToVector3(Vector2 a, float z = 0) { return {a.x, a.y, z}; }
constexpr Vector2 ToVector2(Vector3 a) { return {a.x, a.y}; }

constexpr float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
/// Interpolation with the factor clamped to 0..1.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr float XMax(const Rect& r) { return r.x + r.width; }
constexpr float YMax(const Rect& r) { return r.y + r.height; }
constexpr Vector2 Center(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
/// Edges included, as a tap on the border of a button still hits it.
constexpr bool Contains(const Rect& r, Vector2 p) { return p.x >= r.x && p.x <= XMax(r) && p.y >= r.y && p.y <= YMax(r); }

}  // namespace engine::core
