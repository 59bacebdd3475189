// velmora_layer_check: checks that every include of the source tree points
// down the layer order of docs/architecture.md; exits 1 naming each fault.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/layer_check/layer_check.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fputs("usage: velmora_layer_check <source folder>\n"
               "  reads the layer order from <source folder>/docs/architecture.md\n",
               argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 2;
  }
  const std::filesystem::path root = argv[1];
  try {
    std::ifstream in(root / "docs/architecture.md");
    if (!in) {
      std::fprintf(stderr, "velmora_layer_check: cannot read %s\n", (root / "docs/architecture.md").c_str());
      return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto order = tools::layer_check::LayerOrder::FromMarkdown(text.str());
    const auto faults = tools::layer_check::Check(root, order);
    for (const auto& fault : faults) std::printf("%s\n", tools::layer_check::Format(fault).c_str());
    if (!faults.empty()) {
      std::printf("velmora_layer_check: %zu includes or files break the layer order\n", faults.size());
      return 1;
    }
    std::printf("velmora_layer_check: every include points down the layer order\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora_layer_check: %s\n", e.what());
    return 2;
  }
}
