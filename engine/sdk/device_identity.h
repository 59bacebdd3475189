#pragma once
/// Who the game runs on and which build it is: the device's model, operating
/// system, memory and a per-application device identifier; the application's
/// identifier, version and whether it is a development build. The desktop
/// reads the device from the system (ReadDesktopDeviceIdentity); the build
/// identity is set by the composition root from the build's settings.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::sdk {

struct DeviceIdentity {
  /// The device model ("<vendor> <product>" on a desktop; "Desktop" when unknown).
  std::string deviceModel = "Desktop";
  /// The operating system's description ("Linux 6.1.0 (Debian GNU/Linux 12)").
  std::string operatingSystem = "Linux";
  /// "Linux" on the desktop build.
  std::string platform = "Linux";
  /// Megabytes of system memory; 0 when unknown.
  int64_t systemMemoryMb = 0;
  /// 32 lower-case hex digits, stable for one machine and one application,
  /// derived so the machine's own identifier is never exposed; "" when the
  /// machine has none.
  std::string deviceUniqueIdentifier;
};

struct BuildIdentity {
  /// The store package name ("com.example.game").
  std::string applicationIdentifier;
  /// "1.4.2".
  std::string appVersion;
  /// The engine's debug-build flag: diagnostics and test modes are on.
  bool developmentBuild = false;
};

/// Reads the device from the files of a Linux system under `systemRoot`
/// ("/" for the machine itself; tests hand in a folder): the DMI product
/// files, /etc/os-release, /proc/sys/kernel/osrelease, /proc/meminfo and
/// /etc/machine-id. What cannot be read keeps its default.
DeviceIdentity ReadDesktopDeviceIdentity(std::string_view applicationIdentifier,
                                         const std::filesystem::path& systemRoot = "/");

}  // namespace engine::sdk
