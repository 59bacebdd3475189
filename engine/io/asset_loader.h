#pragma once
/// The loader of packaged assets by key (the contract of assets.h): looks the
/// key up in the manifest, reads the file on the thread pool, parses JSON
/// there too, and completes the handle on the main thread at a later dispatch
/// of the frame loop.
///
/// | frame | what happens                                                    |
/// |-------|-----------------------------------------------------------------|
/// | N     | LoadAsync(key) returns a handle that is not done; a job reads    |
/// | N+k   | dispatch (k >= 1): the handle is done, OnCompleted callbacks run |
///
/// An unknown key, an unreadable file or JSON that does not parse fails the
/// handle (on the same later dispatch) with an error naming the key.
/// Warning: the frame loop and the thread pool must outlive the loader; a
/// handle may outlive the loader, but one still loading then never completes
/// unless WaitForCompletion is called on it.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/thread_pool.h"
#include "engine/io/asset_manifest.h"
#include "engine/io/assets.h"

namespace engine::io {

class LoopLink;

class AssetLoader final : public IAssetLoader {
 public:
  AssetLoader(AssetManifest manifest, core::FrameLoop& loop, core::ThreadPool& pool = core::ThreadPool::Shared());
  /// A loader over the given manifest files (see AssetManifest::LoadAll).
  static IoResult<std::shared_ptr<AssetLoader>> FromManifestFiles(const std::vector<std::filesystem::path>& files,
                                                                   core::FrameLoop& loop,
                                                                   core::ThreadPool& pool = core::ThreadPool::Shared());
  ~AssetLoader() override;
  AssetLoader(const AssetLoader&) = delete;
  AssetLoader& operator=(const AssetLoader&) = delete;

  std::shared_ptr<AssetHandle> LoadAsync(std::string_view key) override;
  /// Reads a binary or text asset straight into the buffer TakeBytes hands out.
  std::shared_ptr<AssetHandle> LoadToTakeAsync(std::string_view key) override;
  bool Has(std::string_view key) const override;
  const AssetManifest& Manifest() const { return manifest_; }

  /// Test hook: later loads of `key` fail with `error`, whether or not the key is known.
  void ForceFailure(std::string key, std::string error = "forced failure");
  void ClearForcedFailures();

 private:
  std::shared_ptr<AssetHandle> Load(std::string_view key, bool toTake);

  AssetManifest manifest_;
  core::ThreadPool& pool_;
  std::shared_ptr<LoopLink> link_;
  std::map<std::string, std::string, std::less<>> forcedFailures_;
};

}  // namespace engine::io
