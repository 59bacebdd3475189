#pragma once
/// How capable the device is, as one of a few classes, so features can scale
/// down on weak devices. The class is looked up once per app version in the
/// packaged list "deviceList.bin" (streaming assets) and remembered in the
/// preferences "brovik.performance.dv" (the app version it was found for) and
/// "brovik.performance.dl" (the class, only when the device is listed).
///
/// "deviceList.bin": 6-byte records from the first byte to the end, no header:
///   byte 0     the model's length in UTF-16 code units (unsigned)
///   byte 1     the category number (unsigned)
///   bytes 2-5  the first four bytes of the MD5 of the model's UTF-8, read as a
///              little-endian signed 32-bit integer
/// The first record whose length and key match wins; a short last record is a
/// damaged tail (logged; a match before it still counts).
///
/// One shared load per object: any number of GetDeviceCategory calls during
/// the first load share one read and one answer. The list is read by the
/// engine's web request, scanned on a thread-pool thread, and the preferences
/// are written and the answer delivered on the main thread.
///
/// | frame | what happens                                                     |
/// |-------|------------------------------------------------------------------|
/// | N     | GetDeviceCategory(): the stored answer at once, or the load      |
/// |       | starts (preferences cleared, the list requested)                 |
/// | N+k   | the list has arrived: scanned on a worker                        |
/// | N+m   | Update pass after the scan: preferences written, awaiters resume |
///
/// Warning: main thread only (but for the scan), and the object must outlive
/// its load; the composition root keeps one for the whole run.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/task.h"
#include "foundations/optional/optional.h"

namespace engine::io {
class IPreferences;
class WebTransport;
}  // namespace engine::io

namespace Brovik::Performance::Devices {

/// What the device class depends on: the app's version text, the device's
/// model text and the streaming-assets folder.
struct DeviceCapabilitySettings {
  std::string ApplicationVersion;
  std::string DeviceModel;
  std::filesystem::path StreamingAssetsPath;
};

/// The list ended inside a record.
class DamagedDeviceListException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The list could not be read (the engine request's error text).
class DeviceListReadException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DeviceCapability {
 public:
  enum class Category : int32_t { LowEnd = 0, ExtendedLowEnd = 1, Other = 2, Excluded = 9 };

  static constexpr const char* DeviceCapabilityVersionKey = "brovik.performance.dv";
  static constexpr const char* DeviceCapabilityResultKey = "brovik.performance.dl";
  static constexpr const char* FileName = "deviceList.bin";

  using Inject = engine::di::Deps<engine::io::IPreferences, engine::io::WebTransport, DeviceCapabilitySettings>;

  DeviceCapability(std::shared_ptr<engine::io::IPreferences> preferences,
                   std::shared_ptr<engine::io::WebTransport> transport,
                   std::shared_ptr<DeviceCapabilitySettings> settings);
  DeviceCapability(const DeviceCapability&) = delete;
  DeviceCapability& operator=(const DeviceCapability&) = delete;

  /// The device's class: from memory or the preferences at once, else from the
  /// one shared load. Never fails: an unreadable list gives Other.
  engine::tasks::Task<Category> GetDeviceCategory();
  /// The class if already known in this run; never loads.
  ::Common::Optional<Category> GetDeviceCategorySync() const { return DeviceClassificationSyncIfAvailable; }
  const std::string& DeviceModel() const { return settings_->DeviceModel; }

  /// The model's key: the first four bytes of the MD5 of its UTF-8, little-endian.
  static int32_t Hash(std::string_view device);
  /// The category of the first record matching the model; nothing when none
  /// does. Raises DamagedDeviceListException for a short last record reached
  /// before a match.
  static std::optional<Category> FindCategory(std::span<const uint8_t> list, std::string_view model);

  ::Common::Optional<Category> DeviceClassificationSyncIfAvailable;

 private:
  engine::tasks::Task<> GetDeviceCategoryImpl();
  engine::tasks::Task<Category> LoadFromFile();

  std::shared_ptr<engine::io::IPreferences> preferences_;
  std::shared_ptr<engine::io::WebTransport> transport_;
  std::shared_ptr<DeviceCapabilitySettings> settings_;
  std::mutex LockObj;
  std::shared_ptr<engine::tasks::TaskCompletionSource<Category>> loadingTask;
};

/// The model text of this desktop: the firmware's vendor and product names
/// ("LENOVO 20XW"), or "Linux" when the machine does not tell them.
std::string ReadDesktopDeviceModel();

}  // namespace Brovik::Performance::Devices
