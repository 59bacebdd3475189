/*
 * Samples a texture's alpha between texels as a value from 0 to 1, and supplies a reader that
 * holds no pixels and answers null with a reason.
 */
#include "engine/scene/texture_reader.h"

#include <algorithm>
#include <cmath>

namespace engine::scene {

float TextureAlpha::Bilinear(float u, float v) const {
  // A buffer shorter than width × height counts as empty, which keeps the indexing below in
  // bounds.
  if (width <= 0 || height <= 0 || alpha.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return 0;
  // Texel centres sit half a texel in; rows are stored from the top.
  const float fx = u * static_cast<float>(width) - 0.5f;
  const float fy = (1 - v) * static_cast<float>(height) - 0.5f;
  const float x0 = std::floor(fx), y0 = std::floor(fy);
  const float tx = fx - x0, ty = fy - y0;
  const auto at = [this](float x, float y) {
    // Clamping repeats the edge texels: at u = 0, fx is -0.5 and x0 is -1, so both columns read
    // column 0.
    const int cx = std::clamp(static_cast<int>(x), 0, width - 1);
    const int cy = std::clamp(static_cast<int>(y), 0, height - 1);
    return static_cast<float>(alpha[static_cast<size_t>(cy) * static_cast<size_t>(width) + static_cast<size_t>(cx)]);
  };
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return (top + (bottom - top) * ty) / 255.0f;
}

std::shared_ptr<const TextureAlpha> NoTextureReader::ReadAlpha(const std::string& texture, std::string& why) const {
  why = "The texture \"" + texture + "\" is not kept in memory.";
  return nullptr;
}

}  // namespace engine::scene
