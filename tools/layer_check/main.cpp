// velmora_layer_check: checks that every include of the source tree points
// down the layer order of docs/architecture.md and, given a build's
// velmora_targets.txt, that every library links what it includes; exits 1
// naming each fault.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/layer_check/layer_check.h"

namespace {

constexpr const char* kUsage =
    "usage: velmora_layer_check [--targets <velmora_targets.txt>] <source folder>\n"
    "  reads the layer order from <source folder>/docs/architecture.md;\n"
    "  --targets also checks that each library links the libraries it includes\n";

// Returns nothing only when the file cannot be opened. An empty file gives an empty string, so it
// goes on to the parser instead of being reported as unreadable.
std::optional<std::string> Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Exits 0 when no fault is found or help is asked for, 1 when there are faults, and 2 when the
// check could not be carried out, so a caller can tell a broken rule from a broken call.
int main(int argc, char** argv) {
  std::filesystem::path root;
  std::filesystem::path targetsFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // When --targets comes last it has no value and fails this test. The next branch refuses it
    // for its leading dash, so it ends in the usage text and exit code 2.
    if (arg == "--targets" && i + 1 < argc) {
      targetsFile = argv[++i];
    } else if (root.empty() && !arg.starts_with("-")) {
      root = arg;
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (root.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    namespace lc = tools::layer_check;
    const auto order = Read(root / "docs/architecture.md");
    if (!order) {
      std::fprintf(stderr, "velmora_layer_check: cannot read %s\n", (root / "docs/architecture.md").c_str());
      return 2;
    }
    std::vector<lc::Fault> faults = lc::Check(root, lc::LayerOrder::FromMarkdown(*order));
    if (!targetsFile.empty()) {
      const auto targets = Read(targetsFile);
      if (!targets) {
        std::fprintf(stderr, "velmora_layer_check: cannot read %s\n", targetsFile.c_str());
        return 2;
      }
      // Link faults follow the order faults and are not merged with them, so an include that
      // breaks both rules is printed twice.
      const auto linkFaults = lc::CheckLinks(root, lc::Targets::Parse(*targets));
      faults.insert(faults.end(), linkFaults.begin(), linkFaults.end());
    }
    for (const auto& fault : faults) std::printf("%s\n", lc::Format(fault).c_str());
    if (!faults.empty()) {
      std::printf("velmora_layer_check: %zu faults\n", faults.size());
      return 1;
    }
    std::printf("velmora_layer_check: every include points down the layer order%s\n",
                targetsFile.empty() ? "" : ", and every library links what it includes");
    return 0;
  } catch (const std::exception& e) {
    // Malformed layer blocks and target lists arrive here as exceptions. Faults go to stdout,
    // while this message goes to stderr.
    std::fprintf(stderr, "velmora_layer_check: %s\n", e.what());
    return 2;
  }
}
