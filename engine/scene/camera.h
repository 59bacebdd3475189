#pragma once
/// Camera: an orthographic view of the world, looking along +Z from its
/// transform's position (its Z rotation turns the view; its scale is
/// ignored). Its viewport is a part of the Screen in normalised coordinates;
/// screen points are pixels from the bottom-left corner, with z the distance
/// in front of the camera. Conversions read the screen and the transform at
/// the moment of the call.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::scene {

using core::Vector2;
using core::Vector3;

struct Ray {
  Vector3 origin{};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
 public:
  Camera() = default;

  /// Half the height of the view in world units.
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  /// Cameras draw in increasing depth; the deeper one draws on top.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  core::Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(core::Color color) { background_ = color; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  float NearClipPlane() const { return near_; }
  float FarClipPlane() const { return far_; }
  void SetClipPlanes(float nearPlane, float farPlane) {
    near_ = nearPlane;
    far_ = farPlane;
  }
  /// Bit n set: the camera draws world objects of layer n (all by default).
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  /// The part of the screen drawn into, normalised (0, 0, 1, 1 by default).
  core::Rect ViewportRect() const { return viewport_; }
  void SetViewportRect(core::Rect rect) { viewport_ = rect; }

  /// The viewport in pixels.
  core::Rect PixelRect() const;
  float Aspect() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  /// From the near plane, along the view direction.
  Ray ScreenPointToRay(Vector2 screen) const;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  float orthographicSize_ = 5;
  float depth_ = 0;
  core::Color background_{0.19f, 0.3f, 0.47f, 1};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  float near_ = 0.3f;
  float far_ = 1000;
  core::Rect viewport_{0, 0, 1, 1};
  uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine::scene
