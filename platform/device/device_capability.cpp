/*
 * Finds the device's class in three stages, each tried only when the one before has no answer: the
 * value in memory, the preferences for the same app version, then the packaged list.
 * GetDeviceCategory runs these stages and hands late callers the pending completion source,
 * GetDeviceCategoryImpl publishes the result, and LoadFromFile does the reading, scanning and
 * storing. Hash and FindCategory hold the matching rule and touch no object state, which lets the
 * scan run off the main thread.
 */
#include "platform/device/device_capability.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "engine/io/url_escape.h"
#include "engine/io/web_request.h"
#include "engine/io/web_transport.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/thread_hop.h"
#include "platform/io/crypto.h"

namespace Brovik::Performance::Devices {

using engine::tasks::Task;
using Category = DeviceCapability::Category;

DeviceCapability::DeviceCapability(std::shared_ptr<engine::io::IPreferences> preferences,
                                   std::shared_ptr<engine::io::WebTransport> transport,
                                   std::shared_ptr<DeviceCapabilitySettings> settings)
    : preferences_(std::move(preferences)), transport_(std::move(transport)), settings_(std::move(settings)) {}

int32_t DeviceCapability::Hash(std::string_view device) {
  const ::Common::IO::Md5Digest digest = ::Common::IO::Md5(device);
  // Each byte is widened to unsigned before its shift, so a high top byte cannot run into a sign
  // bit. Digest bytes 7c 87 52 23 give 0x2352877c.
  const uint32_t key = static_cast<uint32_t>(digest[0]) | static_cast<uint32_t>(digest[1]) << 8 |
                       static_cast<uint32_t>(digest[2]) << 16 | static_cast<uint32_t>(digest[3]) << 24;
  return static_cast<int32_t>(key);
}

std::optional<Category> DeviceCapability::FindCategory(std::span<const uint8_t> list, std::string_view model) {
  const size_t length = engine::core::Utf16Length(model);
  const int32_t key = Hash(model);
  size_t position = 0;
  while (position < list.size()) {
    // Checked before the six reads below. A 13-byte list without a match yields two records, then
    // throws with one byte left.
    if (list.size() - position < 6) throw DamagedDeviceListException("Unable to read beyond the end of the stream.");
    const uint8_t recordLength = list[position];
    const uint8_t category = list[position + 1];
    const uint32_t raw = static_cast<uint32_t>(list[position + 2]) | static_cast<uint32_t>(list[position + 3]) << 8 |
                         static_cast<uint32_t>(list[position + 4]) << 16 |
                         static_cast<uint32_t>(list[position + 5]) << 24;
    position += 6;
    // The category byte is cast without a range check, so a number the enum does not name, such as
    // 7, reaches the caller as it is.
    if (recordLength == length && static_cast<int32_t>(raw) == key) return static_cast<Category>(category);
  }
  return std::nullopt;
}

Task<Category> DeviceCapability::GetDeviceCategory() {
  if (DeviceClassificationSyncIfAvailable.HasValue()) co_return DeviceClassificationSyncIfAvailable.Value();
  if (preferences_->HasKey(DeviceCapabilityVersionKey) &&
      preferences_->GetString(DeviceCapabilityVersionKey) == settings_->ApplicationVersion) {
    // The fallback matters: an unlisted device has its version stored but no result, and this
    // turns that state into Other.
    const auto stored = static_cast<Category>(
        preferences_->GetInt(DeviceCapabilityResultKey, static_cast<int32_t>(Category::Other)));
    DeviceClassificationSyncIfAvailable = ::Common::Optional<Category>(stored, true);
    co_return stored;
  }
  std::shared_ptr<engine::tasks::TaskCompletionSource<Category>> load;
  {
    std::lock_guard lock(LockObj);
    if (!loadingTask) {
      // Must be set before the call below, because GetDeviceCategoryImpl copies loadingTask in its
      // first statement.
      loadingTask = std::make_shared<engine::tasks::TaskCompletionSource<Category>>();
      GetDeviceCategoryImpl().Forget();
    }
    // Copied under the lock and awaited after it, so the mutex is not held across a suspension.
    load = loadingTask;
  }
  co_return co_await load->Wait();
}

Task<> DeviceCapability::GetDeviceCategoryImpl() {
  const auto shared = loadingTask;
  const Category answer = co_await LoadFromFile();
  // Filled before the awaiters are released, so code resumed by TrySetResult already finds the
  // class through GetDeviceCategorySync.
  DeviceClassificationSyncIfAvailable = ::Common::Optional<Category>(answer, true);
  shared->TrySetResult(answer);
}

Task<Category> DeviceCapability::LoadFromFile() {
  // Taken before the first suspension; the hop back from the worker needs it.
  engine::tasks::Scheduler& main = engine::tasks::Scheduler::Current();
  if (preferences_->HasKey(DeviceCapabilityVersionKey)) preferences_->DeleteKey(DeviceCapabilityVersionKey);
  if (preferences_->HasKey(DeviceCapabilityResultKey)) preferences_->DeleteKey(DeviceCapabilityResultKey);

  const std::string model = settings_->DeviceModel;
  auto request = engine::io::WebRequest::Get(*transport_, engine::io::FileUrl(settings_->StreamingAssetsPath / FileName));
  auto arrived = std::make_shared<engine::tasks::TaskCompletionSource<>>();
  request->OnCompleted([arrived](engine::io::WebRequest&) { arrived->TrySetResult(); });
  request->Send();
  co_await arrived->Wait();
  if (request->Result() != engine::io::WebRequestResult::Success) {
    engine::core::Log::Exception(std::make_exception_ptr(
        DeviceListReadException("Cannot read " + std::string(FileName) + ": " + request->Error())));
    // Nothing is stored here and both keys are already gone, so the next launch reads the list
    // again; this object keeps answering Other.
    co_return Category::Other;
  }
  const std::vector<uint8_t> list = request->DownloadedBytes();
  request.reset();

  co_await engine::tasks::SwitchToThreadPool();
  std::optional<Category> listed;
  std::exception_ptr damage;
  // The exception is carried out of the handler because C++ allows no co_await inside a catch
  // block, and logging waits for the main thread.
  try {
    listed = FindCategory(list, model);
  } catch (...) {
    damage = std::current_exception();
  }
  co_await engine::tasks::SwitchToMainThread(main);

  // A damaged tail is logged; the version is stored all the same.
  if (damage) engine::core::Log::Exception(damage);
  preferences_->SetString(DeviceCapabilityVersionKey, settings_->ApplicationVersion);
  if (listed) preferences_->SetInt(DeviceCapabilityResultKey, static_cast<int32_t>(*listed));
  preferences_->Save();
  co_return listed.value_or(Category::Other);
}

std::string ReadDesktopDeviceModel() {
  const auto read = [](const char* path) {
    std::ifstream file(path);
    std::string line;
    // A file that cannot be opened leaves the line empty, which the cases below treat as not told.
    std::getline(file, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
  };
  const std::string vendor = read("/sys/devices/virtual/dmi/id/sys_vendor");
  const std::string product = read("/sys/devices/virtual/dmi/id/product_name");
  if (vendor.empty() && product.empty()) return "Linux";
  // One of the two is empty here, so joining them gives the other one without a stray space.
  if (vendor.empty() || product.empty()) return vendor + product;
  return vendor + " " + product;
}

}  // namespace Brovik::Performance::Devices
