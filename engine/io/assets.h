#pragma once
/// Packaged assets loaded by key through the manifest (assets/manifest.json:
/// key → file and kind). A key is never turned into a path by hand.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | LoadAsync(key) returns a handle that is not done                  |
/// | N+1.. | the file is read off the main thread; at a later dispatch the     |
/// |       | handle becomes done (succeeded or failed) and its callbacks run   |
///
/// An unknown key fails the handle with an error naming the key.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/io/aligned_bytes.h"

namespace engine::io {

enum class AssetKind { Text, Json, Binary };

/// One load of one asset. Owned by whoever loaded it; Release() frees the data.
class AssetHandle {
 public:
  virtual ~AssetHandle() = default;
  virtual const std::string& Key() const = 0;
  virtual AssetKind Kind() const = 0;
  virtual bool IsDone() const = 0;
  virtual bool Succeeded() const = 0;
  virtual bool Failed() const = 0;
  /// The failure's text ("" while loading or on success).
  virtual const std::string& Error() const = 0;
  /// The asset's raw bytes (every kind); empty unless succeeded.
  virtual const std::vector<uint8_t>& Bytes() const = 0;
  /// The bytes as UTF-8 text (a leading BOM removed).
  virtual std::string_view Text() const = 0;
  /// The parsed document of a Json asset (throws std::logic_error for other kinds).
  virtual const nlohmann::json& Json() const = 0;
  /// Runs `callback` on the main thread once the handle is done; at once (still
  /// on the caller's stack) when it already is.
  virtual void OnCompleted(std::function<void(AssetHandle&)> callback) = 0;
  /// Finishes the load on the calling thread (the main thread blocks until the
  /// data is read) and runs the completion callbacks before returning.
  virtual void WaitForCompletion() = 0;
  /// Frees the loaded data; the handle stays done but holds nothing.
  virtual void Release() = 0;
  virtual bool Released() const = 0;
  /// Hands the bytes over to the caller and releases the handle. A handle of
  /// IAssetLoader::LoadToTakeAsync may give the very buffer it read into;
  /// any other gives a copy of Bytes().
  virtual AlignedBytes TakeBytes() {
    AlignedBytes bytes = AlignedBytes::CopyOf(Bytes());
    Release();
    return bytes;
  }
};

class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;
  virtual std::shared_ptr<AssetHandle> LoadAsync(std::string_view key) = 0;
  /// LoadAsync for a caller that takes the bytes over (TakeBytes) and works on
  /// them in place: a loader may read the file straight into the buffer it
  /// hands out, saving a copy of the whole asset.
  virtual std::shared_ptr<AssetHandle> LoadToTakeAsync(std::string_view key) { return LoadAsync(key); }
  /// Whether the manifest knows the key.
  virtual bool Has(std::string_view key) const = 0;
};

}  // namespace engine::io
