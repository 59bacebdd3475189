#pragma once
/// Sprites by key: a sprite is an image the front end loads by its key, with
/// the size and border the layout needs. The catalog hands out one shared
/// sprite per key, so comparing two SpriteRefs compares the sprites.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine::scene {

struct Sprite {
  std::string key;
  core::Vector2 size{100, 100};  ///< pixels
  float pixelsPerUnit = 100;
  core::Vector2 pivot{0.5f, 0.5f};
  /// Nine-slice borders in pixels: left, bottom, right, top.
  float border[4] = {0, 0, 0, 0};
};

using SpriteRef = std::shared_ptr<const Sprite>;

class SpriteCatalog {
 public:
  /// Declares (or redeclares) a sprite's size and borders.
  SpriteRef Define(Sprite sprite);
  /// The sprite of the key; an unknown key gets a 100×100 sprite of that key,
  /// so a scene can name images the catalog has not described.
  SpriteRef Get(std::string_view key);
  /// Null when the key was never defined nor asked for.
  SpriteRef Find(std::string_view key) const;

 private:
  std::map<std::string, SpriteRef, std::less<>> sprites_;
};

}  // namespace engine::scene
