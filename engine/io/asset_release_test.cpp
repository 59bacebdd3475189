// Release() gives an asset's memory back: live bytes from the allocation
// counter of the benchmarks, which this test program links in place of the
// global operator new/delete.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/alloc_counter.h"
#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/files.h"

namespace engine::io {
namespace {

namespace fs = std::filesystem;

TEST(AssetLoader, ReleaseGivesTheAssetsMemoryBack) {
  std::string folder = (fs::temp_directory_path() / "velmora-release-XXXXXX").string();
  ASSERT_NE(::mkdtemp(folder.data()), nullptr);
  const fs::path root(folder);
  constexpr size_t kSize = 1 << 20;
  ASSERT_TRUE(WriteFileAtomically(root / "dict.bin", std::vector<uint8_t>(kSize, 7)));
  ASSERT_TRUE(WriteTextFileAtomically(root / "manifest.json", R"({"Dictionary": {"file": "dict.bin", "kind": "binary"}})"));
  core::FrameLoop loop(std::make_shared<core::FakeSystemClock>());
  {
    auto loader = AssetLoader::FromManifestFiles({root / "manifest.json"}, loop);
    ASSERT_TRUE(loader) << loader.Error().message;
    auto handle = loader.Value()->LoadAsync("Dictionary");
    handle->WaitForCompletion();
    ASSERT_TRUE(handle->Succeeded()) << handle->Error();
    ASSERT_EQ(handle->Bytes().size(), kSize);
    const int64_t loaded = bench_support::LiveBytes();
    handle->Release();
    EXPECT_GE(loaded - bench_support::LiveBytes(), static_cast<int64_t>(kSize));
    EXPECT_TRUE(handle->Bytes().empty());
  }
  fs::remove_all(root);
}

}  // namespace
}  // namespace engine::io
