#include "shared/addressables/addressable_loader.h"

#include <charconv>
#include <cstdio>

#include "engine/core/format_exception.h"

namespace Brovik::Common::Addressables {
namespace {

class AssetLoad final : public IAddressableHandle<std::shared_ptr<engine::io::AssetHandle>> {
 public:
  explicit AssetLoad(std::shared_ptr<engine::io::AssetHandle> handle) : handle_(std::move(handle)) {}
  bool IsDone() const override { return handle_->IsDone(); }
  bool Succeeded() const override { return handle_->Succeeded(); }
  std::shared_ptr<engine::io::AssetHandle> Asset() const override { return handle_; }
  std::exception_ptr OperationException() const override {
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
  void Release() override {}

 private:
  std::shared_ptr<engine::scene::SpriteHandle> handle_;
};

}  // namespace

std::shared_ptr<IAddressableHandle<std::shared_ptr<engine::io::AssetHandle>>> PackagedAssets::LoadAssetAsync(
    const std::string& key) {
  return std::make_shared<AssetLoad>(loader_->LoadAsync(key));
}

std::shared_ptr<IAddressableHandle<engine::scene::SpriteRef>> PackagedSprites::LoadAssetAsync(const std::string& key) {
  return std::make_shared<SpriteLoad>(catalog_->LoadAsync(*loader_, key));
}

std::string CollectionAddressableHelper::GetAddressableKey(const std::string& categoryIdentifier, int itemIndex) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", itemIndex + 1);
  return categoryIdentifier + "_" + number;
}

std::pair<std::string, int> CollectionAddressableHelper::GetCollectionItem(const std::string& addressableKey) {
  const size_t cut = addressableKey.rfind('_');
  if (cut == std::string::npos) return {std::string(), 0};
  const std::string_view digits = std::string_view(addressableKey).substr(cut + 1);
  int number = 0;
  const char* first = digits.data();
  const char* last = first + digits.size();
  if (first != last && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, number);
  if (first == last || error != std::errc() || end != last)
    throw engine::core::FormatException("Input string was not in a correct format: '" + std::string(digits) + "'");
  return {addressableKey.substr(0, cut), number - 1};
}

}  // namespace Brovik::Common::Addressables
