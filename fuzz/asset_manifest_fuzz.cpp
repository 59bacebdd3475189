// The asset manifest: whatever a manifest says, every entry it accepts names
// a file inside the manifest's folder, and a manifest merged with itself is
// refused as naming its keys twice.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/io/asset_manifest.h"
#include "engine/io/files.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

bool Inside(const fs::path& file, const fs::path& folder) {
  auto part = file.begin();
  for (const fs::path& own : folder) {
    if (part == file.end() || *part != own) return false;
    ++part;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const fs::path folder = "/velmora-fuzz/assets";
  auto manifest = engine::io::AssetManifest::Parse(engine::io::WithoutUtf8Bom(text), folder);
  if (!manifest) return 0;
  for (const std::string& key : manifest.Value().Keys()) {
    const engine::io::AssetEntry* entry = manifest.Value().Find(key);
    if (entry == nullptr) velmora::fuzz::Broken("a listed key is not found");
    if (!Inside(entry->file, folder)) velmora::fuzz::Broken("an entry names a file outside the manifest's folder");
  }
  engine::io::AssetManifest twice = manifest.Value();
  if (const auto merged = twice.Merge(manifest.Value()); merged && manifest.Value().Size() > 0) {
    velmora::fuzz::Broken("a manifest merged with itself is accepted");
  }
  return 0;
}
