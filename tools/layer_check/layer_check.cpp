/*
 * Holds two independent checks over the same source tree. Check compares the rank of a file's
 * folder with the rank of each folder it includes from; CheckLinks asks whether the targets that
 * compile a file link a target that provides the included one. Their inputs, LayerOrder and
 * Targets, are parsed from text beforehand and throw std::runtime_error when malformed, while
 * faults in the tree are collected and returned. Both checks get their includes from
 * ForEachInclude, so an include that names no file of the tree is passed over.
 */
#include "tools/layer_check/layer_check.h"

#include <algorithm>
#include <deque>
#include <set>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace tools::layer_check {
namespace {

namespace fs = std::filesystem;

// The rank of this folder is the highest that test code may include from.
constexpr std::string_view kHarness = "engine/testing";

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

// The file name decides first, then the folders. The slash put in front lets a top folder match as
// well: "testing/a.h" becomes "/testing/a.h", while "io/testing_a.h" does not match.
bool IsTestCode(std::string_view path) {
  const auto slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name.ends_with("_test.cpp") || name.find("test_kit") != std::string_view::npos ||
      name.find("test_support") != std::string_view::npos) {
    return true;
  }
  return ("/" + std::string(path)).find("/testing/") != std::string::npos;
}

// Tests the beginning of the name, so "build-debug" is skipped as well as "build", at any depth.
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
      // Paths are kept relative to the root with forward slashes, because the layer order and the
      // target list are matched against them as text.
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
  // Normalising matters for the same text comparisons: "../core/a.h" included from
  // "engine/io/b.cpp" becomes "engine/io/../core/a.h" and then "engine/core/a.h".
  if (fs::is_regular_file(root / beside)) return beside.lexically_normal().generic_string();
  return {};
}

/// Calls `visit(line number, include as written, included file)` for every
/// quoted include of `file` that names a file of the tree.
template <typename Visit>
void ForEachInclude(const fs::path& root, const std::string& file, Visit visit) {
  // Each line is matched by itself and preprocessor conditions are not evaluated, so an include
  // inside an #if counts whatever the condition.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::ifstream in(root / file);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::smatch match;
    if (!std::regex_search(line, match, kInclude)) continue;
    const std::string target = Resolve(root, file, match[1].str());
    if (!target.empty()) visit(lineNumber, match[1].str(), target);
  }
}

std::string FolderOfPath(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// Each line of the block that names a folder is one layer, lowest first, and folders on the same
// line share a rank. The lines "core", "io net" and "game" give core 0, io and net 1, game 2.
// Blank and comment lines use up no rank.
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
    // Without a "#", find gives npos and substr keeps the whole line.
    const std::string content = Trim(trimmed.substr(0, trimmed.find('#')));
    if (content.empty()) continue;
    std::istringstream words(content);
    std::string folder;
    while (words >> folder) {
      while (folder.ends_with("/")) folder.pop_back();
      // emplace does not replace an existing entry, so a folder listed again is an error and never
      // silently changes rank. Trailing slashes are gone by now, so "io/" and "io" collide.
      if (!order.ranks_.emplace(folder, rank).second) {
        throw std::runtime_error("layer order line " + std::to_string(lineNumber) + ": " + folder +
                                 " is listed twice");
      }
    }
    ++rank;
  }
  if (!seen) throw std::runtime_error("no ```layers block");
  // Still set only when the text ended before a closing fence, since that fence clears it.
  if (inBlock) throw std::runtime_error("the ```layers block is not closed");
  if (order.ranks_.empty()) throw std::runtime_error("the ```layers block lists no folder");
  return order;
}

// The longest listed folder wins: with "engine" and "engine/io" listed, "engine/io/a.h" belongs to
// "engine/io". The test for a slash keeps "engine/iox/a.h" out of "engine/io". A path in no listed
// folder gives an empty string.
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
  const auto harness = order.Ranks().find(kHarness);
  // A rank of -1 stands for an order without the harness folder and turns the allowance for test
  // code off.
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
    ForEachInclude(root, file, [&](int lineNumber, const std::string& written, const std::string& target) {
      const std::string targetFolder = order.FolderOf(target);
      if (targetFolder.empty() || targetFolder == folder) return;
      const int targetRank = order.RankOf(targetFolder);
      // Equal ranks go on to be refused too, so two folders on one line of the order may not
      // include each other. From rank 2 only ranks 0 and 1 pass here.
      if (targetRank < rank) return;
      // With the harness at rank 3, a test in a rank 1 folder may include from ranks 2 and 3, but
      // not from 4.
      if (testCode && harnessRank >= 0 && targetRank <= harnessRank) return;
      const char* where = targetRank == rank ? "beside it" : "above it";
      faults.push_back({file, lineNumber,
                        "includes \"" + written + "\": " + folder + " may include only lower layers, and " +
                            targetFolder + " is " + where});
    });
  }
  return faults;
}

// Reads lines of the form "target name type folder", "source name path" and "link name
// dependency". Sources and links are set aside until every line is read, so they may come before
// the target they name. Blank lines are skipped.
Targets Targets::Parse(std::string_view text) {
  Targets result;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNumber = 0;
  std::vector<std::pair<std::string, std::string>> sources;
  std::vector<std::pair<std::string, std::string>> links;
  while (std::getline(in, line)) {
    ++lineNumber;
    std::istringstream words(line);
    std::string kind, name, a, b;
    if (!(words >> kind)) continue;
    words >> name >> a >> b;
    const auto fail = [&] {
      throw std::runtime_error("targets line " + std::to_string(lineNumber) + ": cannot read \"" + line + "\"");
    };
    if (name.empty() || a.empty()) fail();
    if (kind == "target") {
      // The folder may be missing and is then empty, which matches headers directly in the root.
      // The type decides what is a library: "STATIC_LIBRARY" is one, "EXECUTABLE" is not. A later
      // line for the same name replaces the earlier one.
      result.targets_[name] = Target{b, a.ends_with("_LIBRARY"), {}};
    } else if (kind == "source") {
      sources.emplace_back(name, a);
    } else if (kind == "link") {
      links.emplace_back(name, a);
    } else {
      fail();
    }
  }
  for (const auto& [name, path] : sources) {
    if (!result.targets_.count(name)) throw std::runtime_error("targets: a source of unknown target " + name);
    // Sources the build generates lie outside the tree.
    if (!path.starts_with("..")) result.ownersBySource_[path].push_back(name);
  }
  for (const auto& [name, dep] : links) {
    auto it = result.targets_.find(name);
    if (it == result.targets_.end()) throw std::runtime_error("targets: a link of unknown target " + name);
    // The dependency need not be a known target; Links treats an unknown one as having no links of
    // its own.
    it->second.links.push_back(dep);
  }
  return result;
}

// Tries three answers in turn: the targets that compile the path itself, for a header those that
// compile the .cpp of the same name beside it, and for a header without one the libraries of its
// folder. An empty result means no owner is known, and CheckLinks then leaves the file or include
// alone.
std::vector<std::string> Targets::OwnersOf(const std::string& path) const {
  if (auto it = ownersBySource_.find(path); it != ownersBySource_.end()) return it->second;
  if (!path.ends_with(".h")) return {};
  const std::string source = path.substr(0, path.size() - 2) + ".cpp";
  std::vector<std::string> owners;
  if (auto it = ownersBySource_.find(source); it != ownersBySource_.end()) {
    for (const auto& name : it->second) {
      // at() finds every name here, because Parse throws on a source whose target is unknown.
      if (targets_.at(name).library) owners.push_back(name);
    }
    // A test's own helper pair belongs to the tests that compile its source.
    return owners.empty() ? it->second : owners;
  }
  const std::string folder = FolderOfPath(path);
  const bool testCode = IsTestCode(path);
  for (const auto& [name, target] : targets_) {
    // The name ending must agree with the kind of header. In a folder with libraries "io" and
    // "io_testing", "types.h" belongs to "io" and "test_kit.h" to "io_testing".
    if (target.library && target.folder == folder && name.ends_with("_testing") == testCode) owners.push_back(name);
  }
  return owners;
}

// Searches breadth-first through the links, so an indirect link counts: if a links b and b links
// c, a links c. The set of seen names makes the search end even when targets link in a circle.
bool Targets::Links(const std::string& from, const std::string& to) const {
  std::set<std::string, std::less<>> seen{from};
  std::deque<std::string> todo{from};
  while (!todo.empty()) {
    const auto it = targets_.find(todo.front());
    todo.pop_front();
    if (it == targets_.end()) continue;
    for (const auto& dep : it->second.links) {
      if (dep == to) return true;
      if (seen.insert(dep).second) todo.push_back(dep);
    }
  }
  return false;
}

// Each owner is judged separately, so one include can give several faults, one for each target
// that compiles the file without the link.
std::vector<Fault> CheckLinks(const fs::path& root, const Targets& targets) {
  std::vector<Fault> faults;
  for (const std::string& file : SourceFiles(root)) {
    const auto owners = targets.OwnersOf(file);
    if (owners.empty()) continue;
    ForEachInclude(root, file, [&](int lineNumber, const std::string& written, const std::string& target) {
      const auto providers = targets.OwnersOf(target);
      if (providers.empty()) return;
      for (const auto& owner : owners) {
        // One linked provider is enough. The equality test is needed because Links does not count
        // a target as linking itself unless a circle of links leads back to it.
        const bool linked = std::any_of(providers.begin(), providers.end(), [&](const std::string& provider) {
          return provider == owner || targets.Links(owner, provider);
        });
        if (!linked) {
          faults.push_back({file, lineNumber,
                            "includes \"" + written + "\" of " + providers.front() + ", which " + owner +
                                " does not link"});
        }
      }
    });
  }
  return faults;
}

}  // namespace tools::layer_check
