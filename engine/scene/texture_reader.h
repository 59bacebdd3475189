#pragma once
/// Reading a texture's pixels back. The front end that decodes the textures
/// keeps each one's alpha where it decodes it, so that a hit test can read
/// the texel under a point; without a front end nothing can be read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::scene {

/// One texture's alpha, row by row from the top, as decoded.
struct TextureAlpha {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;
  /// The alpha in 0..1 between the four texels around (u, v): (0, 0) is the
  /// bottom-left corner and (1, 1) the top-right one; outside, the edge's.
  float Bilinear(float u, float v) const;
};

class ITextureReader {
 public:
  virtual ~ITextureReader() = default;
  /// The texture's alpha; null, with the reason in `why`, when it cannot be read.
  virtual std::shared_ptr<const TextureAlpha> ReadAlpha(const std::string& texture, std::string& why) const = 0;
};

/// Reads nothing: no texture is kept in memory.
class NoTextureReader final : public ITextureReader {
 public:
  std::shared_ptr<const TextureAlpha> ReadAlpha(const std::string& texture, std::string& why) const override;
};

}  // namespace engine::scene
