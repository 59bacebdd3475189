#include "engine/sdk/device_identity.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine::sdk {

namespace {

/// The first line of a small system file, trimmed; "" when unreadable.
std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return {};
  auto begin = line.find_first_not_of(" \t\r");
  auto end = line.find_last_not_of(" \t\r");
  return begin == std::string::npos ? std::string() : line.substr(begin, end - begin + 1);
}

/// A value of /etc/os-release (quotes removed).
std::string OsReleaseValue(const std::filesystem::path& path, std::string_view key) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != '=') continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return {};
}

int64_t MemoryMb(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string name;
  int64_t kilobytes = 0;
  std::string unit;
  while (in >> name >> kilobytes >> unit) {
    if (name == "MemTotal:") return kilobytes > 0 ? kilobytes / 1024 : 0;
  }
  return 0;
}

bool IsMachineId(const std::string& id) {
  if (id.size() != 32) return false;
  for (char c : id) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return id.find_first_not_of('0') != std::string::npos;
}

/// Hex of the first 16 bytes of SHA-256("<machine id>:<application>").
std::string AppSpecificId(const std::string& machineId, std::string_view application) {
  const std::string input = machineId + ":" + std::string(application);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length < 16) return {};
  std::string hex;
  char byte[3];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", digest[i]);
    hex += byte;
  }
  return hex;
}

}  // namespace

DeviceIdentity ReadDesktopDeviceIdentity(std::string_view applicationIdentifier, const std::filesystem::path& systemRoot) {
  DeviceIdentity device;
  const std::filesystem::path dmi = systemRoot / "sys/class/dmi/id";
  const std::string vendor = FirstLine(dmi / "sys_vendor");
  const std::string product = FirstLine(dmi / "product_name");
  if (!product.empty()) device.deviceModel = vendor.empty() ? product : vendor + " " + product;
  const std::string kernel = FirstLine(systemRoot / "proc/sys/kernel/osrelease");
  const std::string pretty = OsReleaseValue(systemRoot / "etc/os-release", "PRETTY_NAME");
  device.operatingSystem = "Linux";
  if (!kernel.empty()) device.operatingSystem += " " + kernel;
  if (!pretty.empty()) device.operatingSystem += " (" + pretty + ")";
  device.systemMemoryMb = MemoryMb(systemRoot / "proc/meminfo");
  const std::string machineId = FirstLine(systemRoot / "etc/machine-id");
  if (IsMachineId(machineId)) device.deviceUniqueIdentifier = AppSpecificId(machineId, applicationIdentifier);
  return device;
}

}  // namespace engine::sdk
