// velmora_content_check: checks the packaged configuration and localisation
// assets of every language; exits 1 when any is faulty.
//
//   velmora_content_check [--manifest <manifest.json>]... [--no-dictionaries]
//
// Without --manifest it reads this build's manifests (the source tree's
// assets/ and the build's generated assets/).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "tools/content_check/content_check.h"

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> manifests;
  Velmora::ContentCheck::ContentCheckOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--manifest" && i + 1 < argc) {
      manifests.emplace_back(argv[++i]);
    } else if (arg == "--no-dictionaries") {
      options.requireDictionaries = false;
    } else {
      std::fprintf(stderr, "usage: %s [--manifest <manifest.json>]... [--no-dictionaries]\n", argv[0]);
      return 2;
    }
  }
  if (manifests.empty()) manifests = engine::io::PackagedAssetManifests();

  engine::core::FrameLoop loop;
  auto loader = engine::io::AssetLoader::FromManifestFiles(manifests, loop);
  if (!loader.Ok()) {
    std::fprintf(stderr, "content check: the manifests cannot be read: %s\n", loader.Error().message.c_str());
    return 2;
  }
  const auto& manifest = loader.Value()->Manifest();
  for (const std::string& key : manifest.Keys()) {
    if (manifest.Find(key)->kind == engine::io::AssetKind::Json) options.jsonAssetKeys.push_back(key);
  }

  const auto report = Velmora::ContentCheck::CheckPackagedContent(loader.Value(), options);
  for (const std::string& line : report.checked) std::printf("checked %s\n", line.c_str());
  for (const auto& issue : report.issues) std::printf("ERROR %s\n", Velmora::ContentCheck::ToString(issue).c_str());
  std::printf("%zu error(s)\n", report.issues.size());
  return report.Ok() ? 0 : 1;
}
