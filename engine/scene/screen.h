#pragma once
/// Screen: the size of the display in pixels and its safe area (the part not
/// covered by notches and rounded corners). The front end sets them from its
/// window; tests set them directly. Canvases and cameras read them each frame,
/// so a change shows from the next scene pass (or at once in conversions).

#include <cstdint>

#include "engine/core/math.h"

namespace engine::scene {

class Screen {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Pixels per inch; 0 when unknown.
  float Dpi() const { return dpi_; }
  /// In pixels from the bottom-left corner; the whole screen unless set.
  core::Rect SafeArea() const { return hasSafeArea_ ? safeArea_ : core::Rect{0, 0, float(width_), float(height_)}; }

  /// Sizes below 1 pixel are raised to 1.
  void SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
    ++version_;
  }
  void SetSafeArea(core::Rect area) {
    safeArea_ = area;
    hasSafeArea_ = true;
    ++version_;
  }
  void ResetSafeArea() {
    hasSafeArea_ = false;
    ++version_;
  }
  void SetDpi(float dpi) { dpi_ = dpi; }
  /// Grows on every change; lets canvases notice one cheaply.
  uint64_t Version() const { return version_; }

 private:
  int width_ = 1080;
  int height_ = 1920;
  float dpi_ = 0;
  core::Rect safeArea_{};
  bool hasSafeArea_ = false;
  uint64_t version_ = 1;
};

}  // namespace engine::scene
