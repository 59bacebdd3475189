/*
 * Adapts the engine's asset and sprite loads to the handle interface the loader waits on, and
 * makes and splits the keys of collection pictures. LoadAssetAsync starts a load and wraps the
 * engine handle; the wrapper passes on its state, so IsDone() comes before Asset() or the
 * exception. Picture objects sit on top of a sprite load and add only the object made from the
 * sprite.
 */
#include "shared/addressables/addressable_loader.h"

#include <charconv>
#include <cstdio>

#include "engine/core/format_exception.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"

namespace Brovik::Common::Addressables {
namespace {

class AssetLoad final : public IAddressableHandle<std::shared_ptr<engine::io::AssetHandle>> {
 public:
  explicit AssetLoad(std::shared_ptr<engine::io::AssetHandle> handle) : handle_(std::move(handle)) {}
  bool IsDone() const override { return handle_->IsDone(); }
  bool Succeeded() const override { return handle_->Succeeded(); }
  std::shared_ptr<engine::io::AssetHandle> Asset() const override { return handle_; }
  std::exception_ptr OperationException() const override {
    // Null while the load is still pending as well as after success. The exception is built but
    // not thrown, so the loader can return it inside a Result.
    if (!handle_->Failed()) return nullptr;
    return std::make_exception_ptr(AddressableLoadException(handle_->Key(), handle_->Error()));
  }
  void Release() override { handle_->Release(); }

 private:
  std::shared_ptr<engine::io::AssetHandle> handle_;
};

class SpriteLoad final : public IAddressableHandle<engine::scene::SpriteRef> {
 public:
  explicit SpriteLoad(std::shared_ptr<engine::scene::SpriteHandle> handle) : handle_(std::move(handle)) {}
  bool IsDone() const override { return handle_->IsDone(); }
  bool Succeeded() const override { return handle_->Succeeded(); }
  engine::scene::SpriteRef Asset() const override { return handle_->GetSprite(); }
  std::exception_ptr OperationException() const override {
    if (!handle_->Failed()) return nullptr;
    return std::make_exception_ptr(AddressableLoadException(handle_->Key(), handle_->Error()));
  }
  // Nothing to undo: the catalog keeps the sprite, and the shared handle goes with this object.
  void Release() override {}

 private:
  std::shared_ptr<engine::scene::SpriteHandle> handle_;
};

/// The picture's load; its object is made once, when first asked for after the load.
class PictureObjectLoad final : public IAddressableHandle<std::shared_ptr<const engine::scene::Prefab>> {
 public:
  PictureObjectLoad(std::string key, std::shared_ptr<IAddressableHandle<engine::scene::SpriteRef>> sprite)
      : key_(std::move(key)), sprite_(std::move(sprite)) {}
  bool IsDone() const override { return sprite_->IsDone(); }
  bool Succeeded() const override { return sprite_->Succeeded(); }
  // Null until the load succeeds, and for good if it fails.
  std::shared_ptr<const engine::scene::Prefab> Asset() const override {
    if (!object_ && Succeeded()) {
      engine::scene::SpriteRef picture = sprite_->Asset();
      // The sprite is captured by value, so the object holds no reference back to this load.
      object_ = std::make_shared<const engine::scene::Prefab>(
          key_, true, [picture](engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
            b.AddImage(root, "Picture", engine::scene::UiRect::At({}, picture->size)).SetSprite(picture);
            // The root takes the picture's size too, so its own rectangle matches the image.
            root.GetRectTransform()->SetSizeDelta(picture->size);
          });
    }
    return object_;
  }
  std::exception_ptr OperationException() const override { return sprite_->OperationException(); }
  void Release() override { sprite_->Release(); }

 private:
  std::string key_;
  std::shared_ptr<IAddressableHandle<engine::scene::SpriteRef>> sprite_;
  mutable std::shared_ptr<const engine::scene::Prefab> object_;
};

}  // namespace

std::shared_ptr<IAddressableHandle<std::shared_ptr<const engine::scene::Prefab>>> PackagedPictureObjects::LoadAssetAsync(
    const std::string& key) {
  return std::make_shared<PictureObjectLoad>(key, sprites_.LoadAssetAsync(key));
}

std::shared_ptr<IAddressableHandle<std::shared_ptr<engine::io::AssetHandle>>> PackagedAssets::LoadAssetAsync(
    const std::string& key) {
  return std::make_shared<AssetLoad>(loader_->LoadAsync(key));
}

std::shared_ptr<IAddressableHandle<engine::scene::SpriteRef>> PackagedSprites::LoadAssetAsync(const std::string& key) {
  return std::make_shared<SpriteLoad>(catalog_->LoadAsync(*loader_, key));
}

std::string CollectionAddressableHelper::GetAddressableKey(const std::string& categoryIdentifier, int itemIndex) {
  char number[16];
  // The number is the index plus 1, padded to two digits and not cut: 0 gives "_01", 9 gives "_10"
  // and 99 gives "_100".
  std::snprintf(number, sizeof number, "%02d", itemIndex + 1);
  return categoryIdentifier + "_" + number;
}

std::pair<std::string, int> CollectionAddressableHelper::GetCollectionItem(const std::string& addressableKey) {
  // Cutting at the last underscore lets a category contain some: "sea_animals_07" gives
  // "sea_animals" and 6.
  const size_t cut = addressableKey.rfind('_');
  if (cut == std::string::npos) return {std::string(), 0};
  const std::string_view digits = std::string_view(addressableKey).substr(cut + 1);
  int number = 0;
  const char* first = digits.data();
  const char* last = first + digits.size();
  // std::from_chars takes a minus but no plus, so one plus is stepped over here.
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, number);
  // Refuses an empty part ("cat_"), a number too large for int and anything left over ("cat_7x").
  if (first == last || error != std::errc() || end != last)
    throw engine::core::FormatException("Input string was not in a correct format: '" + std::string(digits) + "'");
  return {addressableKey.substr(0, cut), number - 1};
}

}  // namespace Brovik::Common::Addressables
