// Logs and saves analytics batches as fast as the loops allow until it is killed.
#include <string>

#include "telemetry/analytics/analytics_test_kit.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  analytics_testing::ClientRig rig({}, argv[1]);
  auto& logger = rig.Start();
  for (int frame = 0;; ++frame) {
    for (int i = 0; i < 20; ++i) logger.UserPlay("L1", frame, "normal", "found", std::string(40, 'A' + i), nullptr);
    rig.bed.RunFrames(1);
  }
}
