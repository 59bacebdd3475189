#include "tools/layer_check/layer_check.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace tools::layer_check {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHarness = "engine/testing";

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

bool IsTestCode(std::string_view path) {
  const auto slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.ends_with("_test.cpp") || name.find("test_kit") != std::string_view::npos ||
      name.find("test_support") != std::string_view::npos) {
    return true;
  }
  return ("/" + std::string(path)).find("/testing/") != std::string::npos;
}

bool Skipped(const fs::path& dir) {
  const std::string name = dir.filename().string();
  return name.starts_with("build") || name.starts_with(".");
}

std::vector<std::string> SourceFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && Skipped(it->path())) {
      it.disable_recursion_pending();
      continue;
    }
    const auto ext = it->path().extension();
    if (it->is_regular_file() && (ext == ".h" || ext == ".cpp")) {
      files.push_back(fs::relative(it->path(), root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

/// The included file as a path from the root, or "" when it is none of the tree's.
std::string Resolve(const fs::path& root, const std::string& from, const std::string& include) {
  if (fs::is_regular_file(root / include)) return fs::path(include).lexically_normal().generic_string();
  const fs::path beside = fs::path(from).parent_path() / include;
  if (fs::is_regular_file(root / beside)) return beside.lexically_normal().generic_string();
  return {};
}

}  // namespace

LayerOrder LayerOrder::FromMarkdown(std::string_view text) {
  LayerOrder order;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNumber = 0;
  bool inBlock = false;
  bool seen = false;
  int rank = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const std::string trimmed = Trim(line);
    if (!inBlock) {
      if (trimmed == "```layers") inBlock = seen = true;
      continue;
    }
    if (trimmed.starts_with("```")) {
      inBlock = false;
      break;
    }
    const std::string content = Trim(trimmed.substr(0, trimmed.find('#')));
    if (content.empty()) continue;
    std::istringstream words(content);
    std::string folder;
    while (words >> folder) {
      while (folder.ends_with("/")) folder.pop_back();
      if (!order.ranks_.emplace(folder, rank).second) {
        throw std::runtime_error("layer order line " + std::to_string(lineNumber) + ": " + folder +
                                 " is listed twice");
      }
    }
    ++rank;
  }
  if (!seen) throw std::runtime_error("no ```layers block");
  if (inBlock) throw std::runtime_error("the ```layers block is not closed");
  if (order.ranks_.empty()) throw std::runtime_error("the ```layers block lists no folder");
  return order;
}

std::string LayerOrder::FolderOf(std::string_view path) const {
  std::string best;
  for (const auto& [folder, rank] : ranks_) {
    const bool holds = path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
    if (holds && folder.size() > best.size()) best = folder;
  }
  return best;
}

std::string Format(const Fault& fault) {
  return fault.file + ":" + std::to_string(fault.line) + ": " + fault.message;
}

std::vector<Fault> Check(const fs::path& root, const LayerOrder& order) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const auto harness = order.Ranks().find(kHarness);
  const int harnessRank = harness == order.Ranks().end() ? -1 : harness->second;
  std::vector<Fault> faults;
  for (const std::string& file : SourceFiles(root)) {
    const std::string folder = order.FolderOf(file);
    if (folder.empty()) {
      faults.push_back({file, 0, "is in no folder of the layer order (docs/architecture.md)"});
      continue;
    }
    const int rank = order.RankOf(folder);
    const bool testCode = IsTestCode(file);
    std::ifstream in(root / file);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
      ++lineNumber;
      std::smatch match;
      if (!std::regex_search(line, match, kInclude)) continue;
      const std::string target = Resolve(root, file, match[1].str());
      if (target.empty()) continue;
      const std::string targetFolder = order.FolderOf(target);
      if (targetFolder.empty() || targetFolder == folder) continue;
      const int targetRank = order.RankOf(targetFolder);
      if (targetRank < rank) continue;
      if (testCode && harnessRank >= 0 && targetRank <= harnessRank) continue;
      const char* where = targetRank == rank ? "beside it" : "above it";
      faults.push_back({file, lineNumber,
                        "includes \"" + match[1].str() + "\": " + folder + " may include only lower layers, and " +
                            targetFolder + " is " + where});
    }
  }
  return faults;
}

}  // namespace tools::layer_check
