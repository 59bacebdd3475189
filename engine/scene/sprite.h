#pragma once
/// Sprites by key: a sprite is a rectangle of a texture the front end loads
/// by its key, with the size, pivot and border the layout needs. The catalog
/// hands out one shared sprite per key, so comparing two SpriteRefs compares
/// the sprites. A key the catalog does not know gives no sprite (null): an
/// image without a sprite draws as a plain rectangle of its colour.
///
/// Sprite assets are JSON documents in the asset manifest (kind "json"), one
/// sprite or one atlas of named sprites:
///
///   {"sprite": {"texture": "textures/bg.png", "size": [1080, 1920],
///               "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]}}
///   {"atlas": "Levels", "texture": "textures/levels.png",
///    "sprites": {"1": {"rect": [0, 0, 128, 128]}, "2": {"rect": [128, 0, 128, 128], "border": [8, 8, 8, 8]}}}
///
/// size defaults to the rect's size, pixelsPerUnit to 100, pivot to the
/// middle, border to none. LoadAsync reads one by key; a key the manifest
/// lacks, an unreadable file or a malformed document fails the handle with
/// the reason, and the catalog is left as it was.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | LoadAsync(loader, key) returns a handle that is not done          |
/// | N+k   | the asset's load completes: the document is read, the sprite (or  |
/// |       | atlas) enters the catalog, the handle is done, its callbacks run  |

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/io/io_result.h"

namespace engine::io {
class IAssetLoader;
class AssetHandle;
}  // namespace engine::io

namespace engine::scene {

struct Sprite {
  std::string key;
  core::Vector2 size{};  ///< pixels
  float pixelsPerUnit = 100;
  core::Vector2 pivot{0.5f, 0.5f};
  /// Nine-slice borders in pixels: left, bottom, right, top.
  float border[4] = {0, 0, 0, 0};
  /// The texture the front end draws from, and the sprite's pixels in it
  /// (empty: the whole texture).
  std::string texture;
  core::Rect textureRect{};
  /// The atlas it belongs to ("" for a sprite of its own).
  std::string atlas;
};

using SpriteRef = std::shared_ptr<const Sprite>;

/// Named sprites that share one texture (level pictures by number).
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  /// The sprite of that name; null when the atlas has none.
  SpriteRef GetSprite(std::string_view name) const;
  size_t SpriteCount() const { return sprites_.size(); }
  /// Every sprite, by name.
  const std::map<std::string, SpriteRef, std::less<>>& Sprites() const { return sprites_; }
  void Add(std::string name, SpriteRef sprite) { sprites_[std::move(name)] = std::move(sprite); }

 private:
  std::string name_;
  std::map<std::string, SpriteRef, std::less<>> sprites_;
};

using SpriteAtlasRef = std::shared_ptr<const SpriteAtlas>;

/// One sprite asset's load.
class SpriteHandle {
 public:
  const std::string& Key() const { return key_; }
  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  bool Failed() const { return done_ && !error_.empty(); }
  const std::string& Error() const { return error_; }
  /// The loaded sprite (a single-sprite asset); null otherwise.
  const SpriteRef& GetSprite() const { return sprite_; }
  /// The loaded atlas; null otherwise.
  const SpriteAtlasRef& GetAtlas() const { return atlas_; }
  /// Runs `callback` once the handle is done; at once when it already is.
  void OnCompleted(std::function<void(SpriteHandle&)> callback);

 private:
  friend class SpriteCatalog;
  void Finish(std::string error);

  std::string key_;
  bool done_ = false;
  std::string error_;
  SpriteRef sprite_;
  SpriteAtlasRef atlas_;
  std::shared_ptr<io::AssetHandle> asset_;
  std::vector<std::function<void(SpriteHandle&)>> callbacks_;
};

class SpriteCatalog {
 public:
  /// Declares (or redeclares) a sprite's size and borders.
  SpriteRef Define(Sprite sprite);
  /// The sprite of the key; null (and one warning in the log per key) when unknown.
  SpriteRef Get(std::string_view key);
  /// Null when the key was never defined; silent.
  SpriteRef Find(std::string_view key) const;

  /// Declares (or replaces) an atlas by its name.
  SpriteAtlasRef DefineAtlas(SpriteAtlas atlas);
  /// Null when no atlas has that name.
  SpriteAtlasRef FindAtlas(std::string_view name) const;

  /// Reads a sprite asset document (see above) into the catalog; the key names
  /// a single sprite. A malformed document is InvalidData and changes nothing.
  io::IoStatus AddFromDocument(std::string_view key, const nlohmann::json& document,
                               SpriteRef* sprite = nullptr, SpriteAtlasRef* atlas = nullptr);
  /// Loads a sprite asset by key through the loader (see the table above).
  std::shared_ptr<SpriteHandle> LoadAsync(io::IAssetLoader& loader, std::string_view key);

 private:
  std::map<std::string, SpriteRef, std::less<>> sprites_;
  std::map<std::string, SpriteAtlasRef, std::less<>> atlases_;
  std::vector<std::string> warned_;
  /// Lets a load that ends after the catalog find it gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::scene
