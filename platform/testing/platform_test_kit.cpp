// The packaged asset loader of the tests, compiled once in the test-support
// library instead of in every test file that includes the kit.
#include "platform/testing/platform_test_kit.h"

#include <nlohmann/json.hpp>

#include "engine/io/json_parse.h"

namespace PlatformTestKit {

class FrameAssetLoader::Handle final : public engine::io::AssetHandle {
 public:
  explicit Handle(std::string key) : key_(std::move(key)) {}
  const std::string& Key() const override { return key_; }
  engine::io::AssetKind Kind() const override { return kind_; }
  bool IsDone() const override { return done_; }
  bool Succeeded() const override { return done_ && error_.empty(); }
  bool Failed() const override { return done_ && !error_.empty(); }
  const std::string& Error() const override { return done_ ? error_ : none_; }
  const std::vector<uint8_t>& Bytes() const override {
    bytes_.assign(text_.begin(), text_.end());
    return bytes_;
  }
  std::string_view Text() const override { return Succeeded() && !released_ ? std::string_view(text_) : ""; }
  const nlohmann::json& Json() const override {
    if (kind_ != engine::io::AssetKind::Json) throw std::logic_error("not a Json asset: " + key_);
    if (!parsed_) parsed_ = engine::io::ParseJson(text_);
    return *parsed_;
  }
  void OnCompleted(std::function<void(engine::io::AssetHandle&)> callback) override {
    if (done_) {
      callback(*this);
    } else {
      callbacks_.push_back(std::move(callback));
    }
  }
  void WaitForCompletion() override { Finish(); }
  void Release() override {
    released_ = true;
    text_.clear();
  }
  bool Released() const override { return released_; }

  void Finish() {
    if (done_) return;
    done_ = true;
    auto callbacks = std::move(callbacks_);
    for (auto& callback : callbacks) callback(*this);
  }

 private:
  friend class FrameAssetLoader;
  std::string key_;
  std::string text_;
  std::string error_;
  const std::string none_;
  engine::io::AssetKind kind_ = engine::io::AssetKind::Text;
  bool done_ = false;
  bool released_ = false;
  mutable std::vector<uint8_t> bytes_;
  mutable std::optional<nlohmann::json> parsed_;
  std::vector<std::function<void(engine::io::AssetHandle&)>> callbacks_;
};

FrameAssetLoader::FrameAssetLoader(engine::core::FrameLoop& loop) : loop_(&loop) {}
FrameAssetLoader::~FrameAssetLoader() = default;

void FrameAssetLoader::Put(std::string key, std::string text, engine::io::AssetKind kind) {
  assets_[std::move(key)] = {std::move(text), kind, ""};
}

void FrameAssetLoader::PutJson(std::string key, const nlohmann::json& document) {
  Put(std::move(key), document.dump(), engine::io::AssetKind::Json);
}

void FrameAssetLoader::FailWith(std::string key, std::string error) {
  assets_[std::move(key)] = {"", engine::io::AssetKind::Text, std::move(error)};
}

void FrameAssetLoader::Hold(std::string key) { held_[std::move(key)]; }

void FrameAssetLoader::Complete(const std::string& key) {
  auto handles = std::move(held_[key]);
  held_.erase(key);
  for (auto& handle : handles) handle->Finish();
}

std::shared_ptr<engine::io::AssetHandle> FrameAssetLoader::LoadAsync(std::string_view key) {
  auto handle = std::make_shared<Handle>(std::string(key));
  const auto asset = assets_.find(std::string(key));
  if (asset == assets_.end()) {
    handle->error_ = "Unknown asset key " + std::string(key);
  } else {
    handle->text_ = asset->second.text;
    handle->kind_ = asset->second.kind;
    handle->error_ = asset->second.error;
  }
  handles_.push_back(handle);
  loads_.emplace_back(key);
  if (const auto held = held_.find(std::string(key)); held != held_.end()) {
    held->second.push_back(handle);
  } else {
    loop_->Post([handle] { handle->Finish(); });
  }
  return handle;
}

bool FrameAssetLoader::Has(std::string_view key) const { return assets_.count(std::string(key)) != 0; }

bool FrameAssetLoader::AllReleased() const {
  for (const auto& handle : handles_) {
    if (handle->IsDone() && !handle->Released()) return false;
  }
  return true;
}

}  // namespace PlatformTestKit
