#pragma once
/// The analytics client's open batch: its records under the batch lock, the
/// player's current user properties, the device description of every batch,
/// and the step that serialises the open batch and decides whether to close it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "telemetry/analytics/analytics_files.h"
#include "telemetry/records/batch_objects.h"

namespace Brovik::Analytics {

/// What the engine tells of the device and application.
struct DeviceFacts {
  std::string applicationId{};
  std::string applicationVersion{};
  std::string deviceModel{};
  std::string operatingSystem{};
  std::string platform{};
  int64_t memoryMegabytes = 0;
  std::string deviceUniqueIdentifier{};
  std::string embraceId{};
  std::function<Data::NetworkReachability()> reachability = [] {
    return Data::NetworkReachability::ReachableViaLocalAreaNetwork;
  };
  std::optional<uint64_t> availableBytes;
};

/// Microseconds since the Unix epoch, truncated.
int64_t GetTs();

namespace Helpers {
/// The device id, unless it is the one id every device of a kind reports; then "FB-" and the GUID.
std::string GetDevicePseudoId(const std::string& deviceId, const std::string& fallbackGuid);
bool IsBlacklisted(const std::string& value);
}  // namespace Helpers

class BatchManager {
 public:
  static constexpr size_t kBuilderCapacity = 20480;
  /// Records the open batch takes at most; a save that cannot keep up (a
  /// stalled disk) drops the surplus rather than let memory grow.
  static constexpr size_t kMaxOpenRecords = 4096;

  BatchManager(std::unique_ptr<Preferences> preferences, DeviceFacts device, AnalyticsReport report,
               std::function<int64_t()> now = &GetTs);

  Preferences& GetPreferences() { return *preferences_; }
  const std::string& ApplicationVersion() const { return device_.applicationVersion; }
  const std::string& PseudoId() const { return pseudoId_; }

  void CreateBatch(const std::vector<Data::UserProperties::UserPropertyT>* userProperties);
  void CreateBatch(const std::vector<Data::UserProperties::UserPropertyT>* userProperties, uint64_t idx);

  void AddEvent(Data::Events::CustomEventT record);
  void AddEvent(Data::Events::AdvertisementDisplayEventT record);
  void AddEvent(Data::Events::AdvertisementOpportunityMissedEventT record);
  void AddEvent(Data::Events::AdvertisementRevenueEventT record);
  void AddEvent(Data::Events::InAppEventT record);
  void AddEvent(Data::Events::AttResponseEventT record);
  void AddEvent(Data::Events::GameStartedEventT record);
  void AddEvent(Data::Events::GameEndedEventT record);
  void AddEvent(Data::Events::UserPlayEventT record);
  void AddEvent(Data::Events::GridGeneratedEventT record);
  void AddEvent(Data::Events::VirtualCurrencyEventT record);
  void AddEvent(Data::Events::SoftCurrencyEventT record);
  void AddEvent(Data::Events::UserActivityEventT record);
  void AddEvent(Data::Events::CollectionUnitEventT record);

  void AddUserId(const Data::Text& value);
  void AddAdid(const Data::Text& value);
  void AddGameLanguage(const Data::Text& value);
  void AddExperiment(const Data::Text& value);
  void AddDifficultyMax(int32_t value);
  void AddTrackingStatus(Data::AttResponseType value);
  void AddStockCoins(int64_t value);
  void AddStopPub(Data::UserProperties::StopPubType value);
  void AddGdprAccepted(Data::GdprAcceptedType value);

  bool HasEvents();
  /// Serialises the open batch into `bytes` (with its `index`) and, when
  /// `createNext` is set or the bytes pass `maxSizeToCreateNext`, closes it and
  /// opens the next one (setting `createNext`). False on a lock time-out or a
  /// batch without events.
  bool PrepareBatchToWrite(std::optional<std::vector<uint8_t>>& bytes, uint64_t& index, bool& createNext,
                           size_t maxSizeToCreateNext,
                           std::chrono::milliseconds lockWait = std::chrono::milliseconds(2000));
  /// The open batch as a finished buffer, none when there is no batch.
  std::optional<std::vector<uint8_t>> GetBatch();

  std::atomic<bool> DiskErrorReported{false};
  std::atomic<bool> DirtyWithFile{false};

  /// Test hook: holds the batch lock while alive.
  std::unique_lock<std::timed_mutex> LockBatch() { return std::unique_lock(batchMutex_); }
  /// How many records the open batch holds (events and property changes).
  size_t OpenRecordCount();
  /// Records dropped because the open batch was full.
  uint64_t DroppedRecords() const { return dropped_.load(); }

 private:
  template <class T>
  void Append(Data::List<T> Data::BatchT::*list, T record);
  template <class V, class Compare, class Update>
  void UpdateProperty(Data::UserProperties::UserPropertyType kind, const V& value, Compare compare, Update update);
  void CreateNewBatch(uint64_t idx);
  Data::DeviceStatusT GetDeviceStatus() const;
  std::optional<std::vector<uint8_t>> GetBatchLocked();
  /// Under the lock: false (and counted) when the open batch is full.
  bool Admit();

  std::unique_ptr<Preferences> preferences_;
  DeviceFacts device_;
  AnalyticsReport report_;
  std::function<int64_t()> now_;
  std::string pseudoId_;
  std::shared_ptr<const Data::DeviceInfoT> deviceInfo_;
  std::timed_mutex batchMutex_;
  std::optional<Data::BatchT> batch_;
  std::vector<Data::UserProperties::UserPropertyT> runtimeUserProperties_;
  size_t openRecords_ = 0;
  std::atomic<uint64_t> dropped_{0};
  Data::Builder fbb_{kBuilderCapacity};
};

}  // namespace Brovik::Analytics
