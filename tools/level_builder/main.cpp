// velmora_level_builder: builds the level and daily-level configurations of
// every language from the authored themes in content/, and the category texts
// of the localisation table. See README.md.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/dictionary/words_dictionary_service.h"
#include "engine/core/frame_loop.h"
#include "engine/core/log.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "tools/level_builder/asset_writer.h"
#include "tools/level_builder/level_plan.h"
#include "tools/level_builder/theme_sources.h"

namespace fs = std::filesystem;
using namespace Velmora::Content;

namespace {

// The defaults are repeated here as plain text, so they have to change together with the initial
// values in main and with kDefaultSeed.
constexpr const char* kUsage =
    "usage: velmora_level_builder [options]\n"
    "\n"
    "Builds assets/config/gameConfiguration-<lang>.json and dailyGameConfiguration-<lang>.json\n"
    "from the themes in content/, and the Category_<id>_Name rows of the localisation table.\n"
    "Run it from the source folder (the defaults are relative to it).\n"
    "\n"
    "  --content <dir>        authored themes (default: content)\n"
    "  --config-out <dir>     where the configurations go (default: assets/config)\n"
    "  --localisation <file>  the localisation table (default: assets/localisation/Localization.csv)\n"
    "  --sample-config <dir>  the sample game's configurations, whose categories keep their\n"
    "                         hand-written rows in the table (default: assets/sample/config)\n"
    "  --manifest <file>      an asset manifest holding the dictionaries; may repeat\n"
    "                         (default: this build's manifests)\n"
    "  --no-dictionaries      do not look the words up in the dictionaries\n"
    "  --languages <a,b,...>  (default: en_US,fr_FR,de_DE,it_IT)\n"
    "  --seed <n>             the seed of every draw (default: 20270101)\n"
    "  --check                write nothing; exit 1 when a written file would change\n"
    "  --help                 this text\n"
    "\n"
    "A bad source line is reported as <file>:<line>: <reason>, and nothing is written.\n";

// An empty result means the file could not be opened; an empty file gives an empty string instead.
// Binary mode leaves line endings alone, which main needs to compare a file byte for byte with the
// text it built.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes a neighbouring file and renames it over the target, so a failed write leaves the old file
// whole. The temporary file sits in the same folder because a plain rename does not work across
// file systems.
bool WriteFile(const fs::path& path, const std::string& text) {
  const fs::path temporary = path.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, since Windows refuses to rename a file
    // that is still open this way.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered text may fail only when it reaches the disk, so the stream is tested after the
    // flush.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  return !ec;
}

// Empty items are dropped: "en_US,,fr_FR" gives two languages, and a lone comma gives none, which
// main refuses.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream stream(text);
  for (std::string item; std::getline(stream, item, ',');) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

/// The categories of every "gameConfiguration-<lang>.json" in `dir`, each once.
std::vector<std::string> SampleCategoryIds(const fs::path& dir) {
  // With an error code, a folder that cannot be opened gives an empty loop instead of a filesystem
  // exception, and the check after the loop reports it by name.
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("gameConfiguration-") && name.ends_with(".json")) files.push_back(entry.path());
  }
  if (ec) throw std::runtime_error(dir.string() + ": cannot be read");
  // Directory order is unspecified; sorting makes the order of the ids depend only on the files.
  std::sort(files.begin(), files.end());
  std::vector<std::string> ids;
  for (const fs::path& file : files) {
    const auto text = ReadFile(file);
    if (!text) throw std::runtime_error(file.string() + ": cannot be read");
    try {
      for (std::string& id : CategoryIdsOf(*text)) {
        // A linear search keeps the ids in the order they are first met, which a set would lose.
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
      }
    } catch (const std::exception& error) {
      // CategoryIdsOf gets only the text, so the file's name is added to its message here.
      throw std::runtime_error(file.string() + ": " + error.what());
    }
  }
  return ids;
}

}  // namespace

// Runs in stages: options, dictionary, planning per language, localisation table, then writing.
// Results stay in memory until every language and the table have been built, so an error in any
// source leaves the files untouched. Returns 0 on success, 2 for bad options or unreadable
// manifests, and 1 for source errors, failed reads or writes, and stale files under --check.
int main(int argc, char** argv) {
  fs::path contentDir = "content";
  fs::path configDir = "assets/config";
  fs::path localisation = "assets/localisation/Localization.csv";
  fs::path sampleConfigDir = "assets/sample/config";
  std::vector<fs::path> manifests;
  bool useDictionaries = true;
  bool check = false;
  std::vector<std::string> languages{"en_US", "fr_FR", "de_DE", "it_IT"};
  PlanOptions planOptions;

  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that comes last without its value matches no branch that needs one and ends up as
    // an unknown option.
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--content" && hasValue) {
      contentDir = argv[++i];
    } else if (arg == "--config-out" && hasValue) {
      configDir = argv[++i];
    } else if (arg == "--localisation" && hasValue) {
      localisation = argv[++i];
    } else if (arg == "--sample-config" && hasValue) {
      sampleConfigDir = argv[++i];
    } else if (arg == "--manifest" && hasValue) {
      manifests.emplace_back(argv[++i]);
    } else if (arg == "--no-dictionaries") {
      useDictionaries = false;
    } else if (arg == "--languages" && hasValue) {
      languages = SplitList(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      try {
        // stoull throws both for text that does not start with a number and for a number too large
        // for its type; either ends with exit code 2.
        planOptions.seed = std::stoull(argv[++i]);
      } catch (const std::exception&) {
        std::fprintf(stderr, "velmora_level_builder: --seed needs a number\n");
        return 2;
      }
    } else if (arg == "--check") {
      check = true;
    } else {
      std::fprintf(stderr, "velmora_level_builder: unknown option %s\n\n%s", arg.c_str(), kUsage);
      return 2;
    }
  }
  if (languages.empty()) {
    std::fprintf(stderr, "velmora_level_builder: no language\n");
    return 2;
  }

  // Declared before the dictionary, so it is destroyed after the dictionary that is built on its
  // loader.
  engine::core::FrameLoop loop;
  std::shared_ptr<Lettora::Scripts::Runtime::Board::ManualWordsDictionaryService> dictionary;
  if (useDictionaries) {
    // The build's own manifests are used only when no --manifest was given; they are not added to
    // the given ones.
    if (manifests.empty()) manifests = engine::io::PackagedAssetManifests();
    auto loader = engine::io::AssetLoader::FromManifestFiles(manifests, loop);
    if (!loader.Ok()) {
      std::fprintf(stderr, "velmora_level_builder: the manifests cannot be read: %s\n", loader.Error().message.c_str());
      return 2;
    }
    dictionary = std::make_shared<Lettora::Scripts::Runtime::Board::ManualWordsDictionaryService>(loader.Value());
  }

  // Shared by the index and all languages, so one run reports as many mistakes as it can find
  // instead of stopping at the first.
  std::vector<SourceError> errors;
  const fs::path indexPath = contentDir / "themes.txt";
  const auto indexText = ReadFile(indexPath);
  if (!indexText) {
    std::fprintf(stderr, "%s: cannot be read\n", indexPath.string().c_str());
    return 1;
  }
  const std::vector<std::string> ids = ParseThemeIndex(*indexText, indexPath.string(), errors);

  struct Output {
    fs::path path;
    std::string text;
  };
  std::vector<Output> outputs;
  ThemeNames names;
  for (const std::string& lang : languages) {
    // Stays empty under --no-dictionaries, and ParseThemeFile then skips the dictionary check.
    WordLookup lookup;
    if (dictionary) {
      engine::core::ScopedLogCapture quiet;
      if (!dictionary->TrySetCurrentLocale(lang)) {
        errors.push_back({"Bitwise_Dictionary_" + lang, 0, "cannot be loaded (build velmora_dictionary_assets first, "
                                                          "or pass --no-dictionaries)"});
        continue;
      }
      // Asks in whichever locale is current, so it is valid only until the next language is set;
      // it lives for one turn of the loop.
      lookup = [&dictionary](std::string_view word) { return dictionary->HasWordWithCurrentLocale(word, 1, INT32_MAX); };
    }
    // Only this language's own errors keep it from being planned. A mistake in the French themes
    // does not stop the German ones, so their planning errors show up in the same run.
    const size_t errorsBefore = errors.size();
    const LanguageContent content = ReadLanguageContent(contentDir, ids, lang, lookup, errors);
    if (errors.size() != errorsBefore) continue;
    for (const Theme& theme : content.themes) names[theme.id][lang] = theme.name;
    try {
      const LevelPlan plan = PlanLevels(content, planOptions);
      outputs.push_back({configDir / ("gameConfiguration-" + lang + ".json"), WriteGameConfiguration(content, plan.classic)});
      outputs.push_back({configDir / ("dailyGameConfiguration-" + lang + ".json"), WriteDailyConfiguration(plan.daily)});
      std::printf("%s: %zu themes, %zu levels, %zu daily levels (%s to %s)\n", lang.c_str(), content.themes.size(),
                  plan.classic.size(), plan.daily.size(), plan.daily.front().date.c_str(),
                  plan.daily.back().date.c_str());
    } catch (const std::exception& error) {
      errors.push_back({(contentDir / lang).string(), 0, error.what()});
    }
  }
  for (const SourceError& error : errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
  if (!errors.empty()) {
    std::fprintf(stderr, "%zu error(s); nothing written\n", errors.size());
    return 1;
  }

  const auto table = ReadFile(localisation);
  if (!table) {
    std::fprintf(stderr, "%s: cannot be read\n", localisation.string().c_str());
    return 1;
  }
  std::vector<std::string> sampleIds;
  try {
    sampleIds = SampleCategoryIds(sampleConfigDir);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  try {
    // The table joins the outputs like any configuration, so the comparison, --check and the
    // writing below cover it too.
    outputs.push_back({localisation, UpdateCategoryTexts(*table, ids, names, sampleIds)});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", localisation.string().c_str(), error.what());
    return 1;
  }

  int stale = 0;
  for (const Output& output : outputs) {
    const auto current = ReadFile(output.path);
    // A file that already holds the built text is not rewritten, so its modification time stays. A
    // file that cannot be read counts as different.
    if (current && *current == output.text) continue;
    if (check) {
      std::printf("out of date: %s\n", output.path.string().c_str());
      ++stale;
    } else if (!WriteFile(output.path, output.text)) {
      std::fprintf(stderr, "%s: cannot be written\n", output.path.string().c_str());
      return 1;
    } else {
      std::printf("wrote %s\n", output.path.string().c_str());
    }
  }
  if (check && stale > 0) {
    std::printf("%d file(s) differ from what content/ builds: run velmora_level_builder from the source folder\n",
                stale);
    return 1;
  }
  if (check) std::printf("the built assets match content/\n");
  return 0;
}
