#pragma once
/// RectMask2D: clips every graphic below it to its rectangle (the visible
/// window of a scrolling list). Masks inside masks clip to the overlap. The
/// draw list carries the clip as a screen rectangle on each item and leaves
/// out what lies wholly outside; a touch outside the clip reaches nothing
/// below the mask. A disabled mask clips nothing.

#include "engine/scene/component.h"

namespace engine::scene {

class RectMask2D : public Behaviour {
 public:
  /// Insets of the clip inside the rectangle, in its own units: left, bottom, right, top.
  const float* Padding() const { return padding_; }
  void SetPadding(float left, float bottom, float right, float top) {
    padding_[0] = left;
    padding_[1] = bottom;
    padding_[2] = right;
    padding_[3] = top;
  }

 private:
  float padding_[4] = {0, 0, 0, 0};
};

}  // namespace engine::scene
