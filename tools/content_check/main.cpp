// velmora_content_check: checks the packaged configuration and localisation
// assets of every language, runs the grid generator on their levels and
// looks up the keys the code reads; exits 1 when anything is faulty.
//
// Without --manifest it reads this build's manifests (the source tree's
// assets/ and the build's generated assets/).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "tools/content_check/content_check.h"

namespace {

// Turns the command line into check options, loads the asset manifests and hands the loader to
// CheckPackagedContent, whose report it prints. The options are read to the end first, because the
// build's own manifests are used only when no --manifest was given. The asset folders and the JSON
// asset keys are then drawn from whichever manifests were chosen. Exit code 2 means that the
// arguments or the manifests could not be used, 1 that the report is not Ok.
constexpr const char* kUsage =
    "usage: velmora_content_check [options]\n"
    "  --manifest <file>          an asset manifest; may repeat (default: this build's manifests)\n"
    "  --no-dictionaries          skip the word lookup when a dictionary is not packaged\n"
    "  --source <dir>             scan this source folder for the keys the code reads\n"
    "  --generation-stride <n>    run the grid generator on every n-th level (1: all, 0: none; default 1)\n"
    "  --threads <n>              worker threads of the generation (default: all)\n"
    "  --daily-days <from>:<to>   days (yyyy-MM-dd) every daily calendar covers (default 2027-01-01:2027-12-31)\n"
    "  --help                     this text\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> manifests;
  Velmora::ContentCheck::ContentCheckOptions options;
  // Ten quizzes of four in each of the game's languages, enough for real play.
  options.quizzesRequired = 10;
  options.requiredDailyFrom = "2027-01-01";
  options.requiredDailyTo = "2027-12-31";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that takes a value matches only when another argument follows it. As the last
    // argument it falls through to the usage text and exit code 2.
    const bool hasValue = i + 1 < argc;
    if (arg == "--manifest" && hasValue) {
      manifests.emplace_back(argv[++i]);
    } else if (arg == "--no-dictionaries") {
      options.requireDictionaries = false;
    } else if (arg == "--source" && hasValue) {
      options.sourceRoot = argv[++i];
    } else if (arg == "--generation-stride" && hasValue) {
      options.generationStride = std::atoi(argv[++i]);
    } else if (arg == "--threads" && hasValue) {
      options.generationThreads = static_cast<size_t>(std::atoi(argv[++i]));
    } else if (arg == "--daily-days" && hasValue) {
      const std::string days = argv[++i];
      // With "2027-01-01:2027-12-31" the colon is at 10, so the parts are the 10 characters before
      // it and all after it. Without a colon the whole text becomes the first day and the last day
      // is empty.
      const size_t colon = days.find(':');
      options.requiredDailyFrom = days.substr(0, colon);
      options.requiredDailyTo = colon == std::string::npos ? "" : days.substr(colon + 1);
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
  }
  // One --manifest is enough to leave out the build's own list: the two are never merged.
  if (manifests.empty()) manifests = engine::io::PackagedAssetManifests();

  // Declared before the loader that receives it, so it is destroyed after the loader.
  engine::core::FrameLoop loop;
  auto loader = engine::io::AssetLoader::FromManifestFiles(manifests, loop);
  if (!loader.Ok()) {
    std::fprintf(stderr, "content check: the manifests cannot be read: %s\n", loader.Error().message.c_str());
    return 2;
  }
  for (const auto& file : manifests) options.assetFolders.push_back(file.parent_path());
  const auto& manifest = loader.Value()->Manifest();
  // Find is given only keys that this same manifest lists, which is why its result is used without
  // a test.
  for (const std::string& key : manifest.Keys()) {
    if (manifest.Find(key)->kind == engine::io::AssetKind::Json) options.jsonAssetKeys.push_back(key);
  }

  const auto report = Velmora::ContentCheck::CheckPackagedContent(loader.Value(), options);
  for (const std::string& line : report.checked) std::printf("checked %s\n", line.c_str());
  for (const std::string& line : report.notes) std::printf("%s\n", line.c_str());
  for (const auto& issue : report.issues) std::printf("ERROR %s\n", Velmora::ContentCheck::ToString(issue).c_str());
  for (const std::string& line : report.summary) std::printf("summary %s\n", line.c_str());
  std::printf("%zu error(s)\n", report.issues.size());
  return report.Ok() ? 0 : 1;
}
