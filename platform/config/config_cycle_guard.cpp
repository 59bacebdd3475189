/*
 * Keeps a per-thread stack of the (asset, key) reads in progress, so that a nested read, even in
 * another asset, is compared with those still open and a repeat is reported as a chain.
 */
#include "platform/config/config_cycle_guard.h"

#include <vector>

namespace Brovik::Config::detail {

namespace {

struct Frame {
  const AssetObject* asset;
  std::string key;
};

// Reads run on the main thread; one stack per thread keeps worker tools safe too.
thread_local std::vector<Frame> openFrames;

std::string Describe(const Frame& frame) {
  return "'" + (frame.asset->Name().empty() ? std::string("<unnamed>") : frame.asset->Name()) + "' key '" + frame.key +
         "'";
}

}  // namespace

CycleGuard::CycleGuard(const AssetObject& asset, std::string_view key) {
  for (size_t i = 0; i < openFrames.size(); ++i) {
    if (openFrames[i].asset == &asset && openFrames[i].key == key) {
      std::string chain;
      for (size_t j = i; j < openFrames.size(); ++j) chain += Describe(openFrames[j]) + " -> ";
      chain += Describe(openFrames[i]);
      throw ConfigCycleException("Configuration cycle: " + chain);
    }
  }
  // Pushed only after the check: a constructor that throws runs no destructor, so pushes and pops
  // stay paired.
  openFrames.push_back({&asset, std::string(key)});
}

CycleGuard::~CycleGuard() { openFrames.pop_back(); }

}  // namespace Brovik::Config::detail
