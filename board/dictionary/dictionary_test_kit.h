#pragma once
/// Test doubles for the dictionary: an asset loader that serves bytes from memory.
/// Header-only so tests and benchmarks use it without linking anything.

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/io/assets.h"

namespace Lettora::Scripts::Runtime::Board::Testing {

/// Serves the bytes put under each key; an unknown key fails its handle with
/// an error naming it. Handles complete on WaitForCompletion, which is all the
/// dictionary asks of them; loads are counted per key.
class MemoryAssetLoader final : public engine::io::IAssetLoader {
 public:
  void Put(std::string key, std::vector<uint8_t> bytes) { assets_[std::move(key)] = std::move(bytes); }
  void Remove(std::string_view key) { assets_.erase(std::string(key)); }

  std::shared_ptr<engine::io::AssetHandle> LoadAsync(std::string_view key) override {
    ++loads_[std::string(key)];
    auto handle = std::make_shared<Handle>(std::string(key));
    const auto asset = assets_.find(std::string(key));
    if (asset != assets_.end()) {
      handle->bytes_ = asset->second;
    } else {
      handle->error_ = "Unknown asset key " + std::string(key);
    }
    handles_.push_back(handle);
    return handle;
  }
  bool Has(std::string_view key) const override { return assets_.count(std::string(key)) != 0; }

  int Loads(std::string_view key) const {
    const auto it = loads_.find(std::string(key));
    return it == loads_.end() ? 0 : it->second;
  }
  /// Whether every handle given out was released (the loader's contract).
  bool AllReleased() const {
    for (const auto& handle : handles_) {
      if (!handle->Released()) return false;
    }
    return true;
  }

 private:
  class Handle final : public engine::io::AssetHandle {
   public:
    explicit Handle(std::string key) : key_(std::move(key)) {}
    const std::string& Key() const override { return key_; }
    engine::io::AssetKind Kind() const override { return engine::io::AssetKind::Binary; }
    bool IsDone() const override { return done_; }
    bool Succeeded() const override { return done_ && error_.empty(); }
    bool Failed() const override { return done_ && !error_.empty(); }
    const std::string& Error() const override { return done_ ? error_ : empty_; }
    const std::vector<uint8_t>& Bytes() const override { return Succeeded() && !released_ ? bytes_ : none_; }
    std::string_view Text() const override {
      const auto& bytes = Bytes();
      return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    const nlohmann::json& Json() const override { throw std::logic_error("not a Json asset: " + key_); }
    void OnCompleted(std::function<void(engine::io::AssetHandle&)> callback) override {
      if (done_) {
        callback(*this);
      } else {
        callbacks_.push_back(std::move(callback));
      }
    }
    void WaitForCompletion() override {
      if (done_) return;
      done_ = true;
      for (auto& callback : callbacks_) callback(*this);
      callbacks_.clear();
    }
    void Release() override {
      released_ = true;
      std::vector<uint8_t>().swap(bytes_);  // a cleared vector would keep its buffer
    }
    bool Released() const override { return released_; }

   private:
    friend class MemoryAssetLoader;
    std::string key_;
    std::vector<uint8_t> bytes_;
    std::string error_;
    const std::string empty_;
    const std::vector<uint8_t> none_;
    bool done_ = false;
    bool released_ = false;
    std::vector<std::function<void(engine::io::AssetHandle&)>> callbacks_;
  };

  std::map<std::string, std::vector<uint8_t>> assets_;
  std::map<std::string, int> loads_;
  std::vector<std::shared_ptr<Handle>> handles_;
};

}  // namespace Lettora::Scripts::Runtime::Board::Testing
