#include "engine/scene/sprite.h"

namespace engine::scene {

SpriteRef SpriteCatalog::Define(Sprite sprite) {
  auto it = sprites_.find(sprite.key);
  if (it != sprites_.end()) {
    // Keep the shared object: references handed out earlier see the new size.
    *std::const_pointer_cast<Sprite>(it->second) = std::move(sprite);
    return it->second;
  }
  std::string key = sprite.key;
  auto ref = std::make_shared<const Sprite>(std::move(sprite));
  sprites_.emplace(std::move(key), ref);
  return ref;
}

SpriteRef SpriteCatalog::Get(std::string_view key) {
  if (SpriteRef found = Find(key)) return found;
  Sprite sprite;
  sprite.key = std::string(key);
  return Define(std::move(sprite));
}

SpriteRef SpriteCatalog::Find(std::string_view key) const {
  auto it = sprites_.find(key);
  return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace engine::scene
