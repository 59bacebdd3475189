#pragma once
/// The direction of the source tree: every quoted include must point to a
/// folder on a lower rank of the layer order, or stay in its own folder.
///
/// The order is the fenced block marked `layers` in docs/architecture.md, so
/// the map a reader sees and the rule the tests hold are one text: a line is
/// one rank, bottom first; the folders of one rank are siblings and may not
/// include each other. A file belongs to the deepest folder listed that holds
/// it; a source file in no listed folder is a fault, so a new folder is placed
/// in the order before it can build.
///
/// Test code (a `*_test.cpp`, a test kit, a `testing/` folder) may also
/// include the harness every test shares, `engine/testing`, and the engine
/// layers below it: the harness brings them into every test already.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tools::layer_check {

/// The layer order: each listed folder and its rank, 0 the bottom.
class LayerOrder {
 public:
  /// Reads the `layers` block of a Markdown text. Throws std::runtime_error
  /// naming the line when the block is missing, empty or names a folder twice.
  static LayerOrder FromMarkdown(std::string_view text);

  /// The deepest listed folder holding `path` (relative, '/'-separated), or "".
  std::string FolderOf(std::string_view path) const;
  int RankOf(const std::string& folder) const { return ranks_.at(folder); }
  const std::map<std::string, int, std::less<>>& Ranks() const { return ranks_; }

 private:
  std::map<std::string, int, std::less<>> ranks_;
};

/// One include that breaks the order, or a file outside it.
struct Fault {
  std::string file;  ///< relative to the root
  int line = 0;      ///< 0: the file itself
  std::string message;
  bool operator==(const Fault&) const = default;
};

/// "file:line: message", as compilers print it.
std::string Format(const Fault& fault);

/// Every fault of the `.h` and `.cpp` files below `root`, in path order.
/// Folders whose name starts with "build" or "." are skipped, and so are
/// includes that name no file of the tree (system and generated headers).
std::vector<Fault> Check(const std::filesystem::path& root, const LayerOrder& order);

/// The build's targets as the configure writes them (velmora_targets.txt):
/// "target NAME TYPE FOLDER", "source NAME PATH", "link NAME DEPENDENCY".
class Targets {
 public:
  /// Throws std::runtime_error naming the line of a malformed or unknown entry.
  static Targets Parse(std::string_view text);

  /// The targets that own `path`: those listing it among their sources; for a
  /// header no target lists, the libraries listing its `.cpp` (or the tests,
  /// when only tests do); else, for test code, its folder's `_testing`
  /// library, and for other headers its folder's other libraries. Empty when
  /// none can be told.
  std::vector<std::string> OwnersOf(const std::string& path) const;
  /// Whether `from` links `to`, directly or through what it links.
  bool Links(const std::string& from, const std::string& to) const;

 private:
  struct Target {
    std::string folder;
    bool library = false;
    std::vector<std::string> links;
  };
  std::map<std::string, Target, std::less<>> targets_;
  std::map<std::string, std::vector<std::string>, std::less<>> ownersBySource_;
};

/// Every include of a file owned by one target of a header owned by another
/// that the first does not link, in path order.
std::vector<Fault> CheckLinks(const std::filesystem::path& root, const Targets& targets);

}  // namespace tools::layer_check
