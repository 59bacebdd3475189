/*
 * Turns JSON documents into sprites and atlases and keeps them in a catalog by key or name. A load
 * parses the asset's text, AddFromDocument checks every field through the Read helpers, and Define
 * or DefineAtlas stores the result only after the whole document has been read, so a bad document
 * leaves the catalog as it was. Problems travel up as a false return with a text, to which the
 * callers add the sprite and asset names. Finish then closes the handle with its result or error
 * and runs the waiting callbacks.
 */
#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/io/json_parse.h"
#include "engine/scene/detail/guarded.h"

namespace engine::scene {

namespace {

using nlohmann::json;

/// A float from a JSON number: finite and within float range, else an error naming the field.
bool ReadFloat(const json& value, std::string_view field, float& out, std::string& error) {
  if (!value.is_number()) {
    error = std::string(field) + " is not a number";
    return false;
  }
  const double d = value.get<double>();
  // Checked before the cast, because converting a double beyond float range is undefined: 1e39 is
  // an error here, not an infinity.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    error = std::string(field) + " is out of range";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

bool ReadFloats(const json& object, const char* name, float* out, size_t count, bool nonNegative, std::string& error) {
  auto it = object.find(name);
  // A missing field is no error and leaves `out` untouched, so callers fill in defaults first.
  // After a failure `out` may be partly written and must be dropped.
  if (it == object.end()) return true;  // keeps the default
  if (!it->is_array() || it->size() != count) {
    error = std::string(name) + " must be an array of " + std::to_string(count) + " numbers";
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    if (!ReadFloat((*it)[i], name, out[i], error)) return false;
    if (nonNegative && out[i] < 0) {
      error = std::string(name) + " must not be negative";
      return false;
    }
  }
  return true;
}

/// One sprite's fields; `texture` is inherited from an atlas.
bool ReadSprite(const json& object, Sprite& sprite, std::string& error) {
  if (!object.is_object()) {
    error = "a sprite must be an object";
    return false;
  }
  // An entry's own texture replaces the one its atlas put in beforehand.
  if (auto it = object.find("texture"); it != object.end()) {
    if (!it->is_string()) {
      error = "texture is not a text";
      return false;
    }
    sprite.texture = it->get<std::string>();
  }
  float rect[4] = {0, 0, 0, 0};
  // Negative marks a size that was not given, since 0 is a valid size.
  float size[2] = {-1, -1};
  float pivot[2] = {0.5f, 0.5f};
  if (!ReadFloats(object, "rect", rect, 4, true, error) || !ReadFloats(object, "size", size, 2, false, error) ||
      !ReadFloats(object, "pivot", pivot, 2, false, error) || !ReadFloats(object, "border", sprite.border, 4, true, error)) {
    return false;
  }
  sprite.textureRect = {rect[0], rect[1], rect[2], rect[3]};
  // Without a size the sprite takes that of its texture rectangle: a rect of [0, 0, 64, 32] gives
  // 64 × 32. If just one of the two is negative, the check below rejects it.
  if (size[0] < 0 && size[1] < 0) {
    size[0] = rect[2];
    size[1] = rect[3];
  }
  if (size[0] < 0 || size[1] < 0) {
    error = "size must not be negative";
    return false;
  }
  sprite.size = {size[0], size[1]};
  sprite.pivot = {pivot[0], pivot[1]};
  if (auto it = object.find("pixelsPerUnit"); it != object.end()) {
    if (!ReadFloat(*it, "pixelsPerUnit", sprite.pixelsPerUnit, error)) return false;
    if (!(sprite.pixelsPerUnit > 0)) {
      error = "pixelsPerUnit must be above 0";
      return false;
    }
  }
  return true;
}

io::IoError Invalid(std::string_view key, const std::string& reason) {
  return io::IoError{io::IoErrorKind::InvalidData, "sprite asset '" + std::string(key) + "': " + reason};
}

}  // namespace

SpriteRef SpriteAtlas::GetSprite(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second;
}

void SpriteHandle::OnCompleted(std::function<void(SpriteHandle&)> callback) {
  // Once the load has ended the callback runs inside this call, so callers must be ready for it
  // before they register.
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void SpriteHandle::Finish(std::string error) {
  error_ = std::move(error);
  done_ = true;
  if (asset_) asset_->Release();  // the document is read; its bytes are not needed any more
  // The state is set and the list moved out before any callback runs, so a callback that registers
  // another one gets it called at once and does not change the list being walked.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) detail::Guarded("SpriteHandle", [&] { callback(*this); });
}

SpriteRef SpriteCatalog::Define(Sprite sprite) {
  auto it = sprites_.find(sprite.key);
  if (it != sprites_.end()) {
    // Keep the shared object: references handed out earlier see the new size.
    *std::const_pointer_cast<Sprite>(it->second) = std::move(sprite);
    return it->second;
  }
  // Copied first, because the sprite is moved from on the next line.
  std::string key = sprite.key;
  auto ref = std::make_shared<const Sprite>(std::move(sprite));
  sprites_.emplace(std::move(key), ref);
  return ref;
}

SpriteRef SpriteCatalog::Get(std::string_view key) {
  if (SpriteRef found = Find(key)) return found;
  // Warns once per unknown key, so asking every frame does not flood the log. Find() is the silent
  // lookup.
  if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
    warned_.emplace_back(key);
    core::Log::Warning("Sprite '" + std::string(key) + "' is not known: nothing is shown for it", "SpriteCatalog");
  }
  return nullptr;
}

SpriteRef SpriteCatalog::Find(std::string_view key) const {
  auto it = sprites_.find(key);
  return it == sprites_.end() ? nullptr : it->second;
}

SpriteAtlasRef SpriteCatalog::DefineAtlas(SpriteAtlas atlas) {
  std::string name = atlas.Name();
  auto ref = std::make_shared<const SpriteAtlas>(std::move(atlas));
  // Replaces an atlas of the same name; references handed out earlier keep the old one alive and
  // unchanged.
  atlases_[std::move(name)] = ref;
  return ref;
}

SpriteAtlasRef SpriteCatalog::FindAtlas(std::string_view name) const {
  auto it = atlases_.find(name);
  return it == atlases_.end() ? nullptr : it->second;
}

io::IoStatus SpriteCatalog::AddFromDocument(std::string_view key, const nlohmann::json& document, SpriteRef* sprite,
                                            SpriteAtlasRef* atlas) {
  std::string error;
  if (!document.is_object()) return Invalid(key, "the document is not an object");
  // A document with a "sprite" member is read as a single sprite, even if it names an atlas too.
  if (auto it = document.find("sprite"); it != document.end()) {
    Sprite read;
    read.key = std::string(key);
    if (!ReadSprite(*it, read, error)) return Invalid(key, error);
    SpriteRef ref = Define(std::move(read));
    if (sprite) *sprite = ref;
    return {};
  }
  auto name = document.find("atlas");
  auto sprites = document.find("sprites");
  if (name == document.end() || !name->is_string() || name->get<std::string>().empty()) {
    return Invalid(key, "neither a sprite nor an atlas with a name");
  }
  if (sprites == document.end() || !sprites->is_object()) return Invalid(key, "the atlas has no sprites object");
  std::string texture;
  if (auto it = document.find("texture"); it != document.end()) {
    if (!it->is_string()) return Invalid(key, "texture is not a text");
    texture = it->get<std::string>();
  }
  SpriteAtlas read(name->get<std::string>());
  for (auto it = sprites->begin(); it != sprites->end(); ++it) {
    Sprite entry;
    // Sprite "ok" of atlas "ui" gets the key "ui/ok". It is stored in the atlas alone, so it is
    // reached through FindAtlas() and GetSprite(), not through Find().
    entry.key = read.Name() + "/" + it.key();
    entry.atlas = read.Name();
    entry.texture = texture;
    if (!ReadSprite(it.value(), entry, error)) return Invalid(key, "sprite '" + it.key() + "': " + error);
    read.Add(it.key(), std::make_shared<const Sprite>(std::move(entry)));
  }
  SpriteAtlasRef ref = DefineAtlas(std::move(read));
  if (atlas) *atlas = ref;
  return {};
}

std::shared_ptr<SpriteHandle> SpriteCatalog::LoadAsync(io::IAssetLoader& loader, std::string_view key) {
  auto handle = std::make_shared<SpriteHandle>();
  handle->key_ = std::string(key);
  handle->asset_ = loader.LoadAsync(key);
  // The handle is held weakly because it owns the asset that keeps this callback; a strong
  // reference would tie them in a cycle. If the caller drops the handle before the load ends,
  // nothing is added to the catalog. `alive` tells whether the catalog still exists and must be
  // checked before `this` is used.
  handle->asset_->OnCompleted([this, alive = std::weak_ptr<bool>(alive_),
                               weak = std::weak_ptr<SpriteHandle>(handle)](io::AssetHandle& asset) {
    auto self = weak.lock();
    if (!self || self->done_) return;
    if (alive.expired()) {
      self->Finish("sprite asset '" + self->key_ + "': its catalog is gone");
      return;
    }
    if (asset.Failed()) {
      self->Finish(asset.Error().empty() ? "sprite asset '" + self->key_ + "' failed to load" : asset.Error());
      return;
    }
    nlohmann::json document = io::ParseJsonOrDiscarded(asset.Text());
    if (document.is_discarded()) {
      self->Finish("sprite asset '" + self->key_ + "': not JSON");
      return;
    }
    io::IoStatus status = AddFromDocument(self->key_, document, &self->sprite_, &self->atlas_);
    // An empty error text stands for success.
    self->Finish(status ? std::string() : status.Error().message);
  });
  return handle;
}

}  // namespace engine::scene
