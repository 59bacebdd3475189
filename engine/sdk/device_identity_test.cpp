#include "engine/sdk/device_identity.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/rx/test_kit.h"
#include "engine/sdk/application_pause.h"
#include "engine/testing/test_bed.h"

namespace engine::sdk {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(DesktopDeviceIdentity, ReadsTheSystemsFiles) {
  engine::testing::TempDir root;
  Write(root.Path() / "sys/class/dmi/id/sys_vendor", "Acme Computers\n");
  Write(root.Path() / "sys/class/dmi/id/product_name", "  Model 7 \n");
  Write(root.Path() / "proc/sys/kernel/osrelease", "6.1.0-13-amd64\n");
  Write(root.Path() / "etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  Write(root.Path() / "proc/meminfo", "MemTotal:       16314556 kB\nMemFree:         1234 kB\n");
  Write(root.Path() / "etc/machine-id", "0123456789abcdef0123456789abcdef\n");
  const DeviceIdentity device = ReadDesktopDeviceIdentity("com.example.game", root.Path());
  EXPECT_EQ(device.deviceModel, "Acme Computers Model 7");
  EXPECT_EQ(device.operatingSystem, "Linux 6.1.0-13-amd64 (Debian GNU/Linux 12 (bookworm))");
  EXPECT_EQ(device.platform, "Linux");
  EXPECT_EQ(device.systemMemoryMb, 15932);
  ASSERT_EQ(device.deviceUniqueIdentifier.size(), 32u);
  EXPECT_EQ(device.deviceUniqueIdentifier.find("0123456789abcdef"), std::string::npos) << "the machine id never shows";
  EXPECT_EQ(ReadDesktopDeviceIdentity("com.example.game", root.Path()).deviceUniqueIdentifier, device.deviceUniqueIdentifier)
      << "stable";
  EXPECT_NE(ReadDesktopDeviceIdentity("com.example.other", root.Path()).deviceUniqueIdentifier, device.deviceUniqueIdentifier)
      << "one per application";
}

TEST(DesktopDeviceIdentity, WhatCannotBeReadKeepsItsDefault) {
  engine::testing::TempDir root;
  Write(root.Path() / "etc/machine-id", "00000000000000000000000000000000\n");
  Write(root.Path() / "proc/meminfo", "garbage\n");
  const DeviceIdentity device = ReadDesktopDeviceIdentity("com.example.game", root.Path());
  EXPECT_EQ(device.deviceModel, "Desktop");
  EXPECT_EQ(device.operatingSystem, "Linux");
  EXPECT_EQ(device.systemMemoryMb, 0);
  EXPECT_EQ(device.deviceUniqueIdentifier, "") << "an all-zero machine id is no identifier";
}

TEST(ApplicationPause, ReportsChangesOnly) {
  ApplicationPauseEvents events;
  rx::testing::Recorder<bool> recorder(events.PauseChanged());
  events.SetPaused(false);
  events.SetPaused(true);
  events.SetPaused(true);
  EXPECT_TRUE(events.IsPaused());
  events.SetPaused(false);
  EXPECT_EQ(recorder.Values(), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine::sdk
