#include "telemetry/analytics/batch_manager.h"

namespace Brovik::Analytics {

using namespace Data;
using namespace Data::Events;
using namespace Data::UserProperties;

int64_t GetTs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

namespace Helpers {

bool IsBlacklisted(const std::string& value) { return value == "cd9e459ea708a948d5c2f5a6ca8838cf"; }

std::string GetDevicePseudoId(const std::string& deviceId, const std::string& fallbackGuid) {
  return IsBlacklisted(deviceId) ? "FB-" + fallbackGuid : deviceId;
}

}  // namespace Helpers

BatchManager::BatchManager(std::unique_ptr<Preferences> preferences, DeviceFacts device, AnalyticsReport report,
                           std::function<int64_t()> now)
    : preferences_(std::move(preferences)), device_(std::move(device)), report_(std::move(report)), now_(std::move(now)) {
  deviceInfo_ = std::make_shared<const DeviceInfoT>(DeviceInfoT{.DeviceCode = device_.deviceModel,
                                                                .Os = device_.operatingSystem,
                                                                .Platform = device_.platform,
                                                                .Store = std::nullopt,
                                                                .MemorySize = device_.memoryMegabytes,
                                                                .EmbraceId = device_.embraceId});
  pseudoId_ = Helpers::GetDevicePseudoId(device_.deviceUniqueIdentifier, preferences_->GuidString());
}

DeviceStatusT BatchManager::GetDeviceStatus() const {
  return DeviceStatusT{.DeviceAvailableBytes = device_.availableBytes.value_or(0),
                       .DeviceAvailableBytesKnown = device_.availableBytes.has_value(),
                       .DiskErrorReported = DiskErrorReported.load(),
                       .NetworkReachability = device_.reachability(),
                       .LastUnsentBatchIndex = preferences_->OldestBatchIndex(),
                       .CurrentBatchIndex = preferences_->CurrentBatchIndex()};
}

void BatchManager::CreateNewBatch(uint64_t idx) {
  BatchT batch;
  batch.BatchIndex = idx;
  batch.ApplicationId = device_.applicationId;
  batch.ApplicationVersion = device_.applicationVersion;
  batch.DevicePseudoId = pseudoId_;
  batch.DeviceInfo = deviceInfo_;
  batch.DeviceStatus = GetDeviceStatus();
  batch.CreationTs = now_();
  if (!runtimeUserProperties_.empty()) batch.UserProperties = runtimeUserProperties_;
  batch_ = std::move(batch);
  openRecords_ = 0;
  DirtyWithFile = true;
}

bool BatchManager::Admit() {
  if (openRecords_ < kMaxOpenRecords) {
    ++openRecords_;
    return true;
  }
  if (dropped_.fetch_add(1) == 0) report_.error("[Quibbet] - BatchManager - Open batch full, records dropped");
  return false;
}

void BatchManager::CreateBatch(const std::vector<UserPropertyT>* userProperties) {
  CreateBatch(userProperties, preferences_->CurrentBatchIndex());
}

void BatchManager::CreateBatch(const std::vector<UserPropertyT>* userProperties, uint64_t idx) {
  std::lock_guard lock(batchMutex_);
  batch_.reset();
  runtimeUserProperties_.clear();
  DirtyWithFile = false;
  if (userProperties) runtimeUserProperties_ = *userProperties;
  CreateNewBatch(idx);
}

template <class T>
void BatchManager::Append(List<T> BatchT::*list, T record) {
  std::lock_guard lock(batchMutex_);
  if (!batch_ || !Admit()) return;
  DirtyWithFile = true;
  auto& target = (*batch_).*list;
  if (!target) target.emplace();
  target->push_back(std::move(record));
}

void BatchManager::AddEvent(CustomEventT r) { Append(&BatchT::CustomEvents, std::move(r)); }
void BatchManager::AddEvent(AdvertisementDisplayEventT r) { Append(&BatchT::AdvertisementDisplays, std::move(r)); }
void BatchManager::AddEvent(AdvertisementOpportunityMissedEventT r) {
  Append(&BatchT::AdvertisementOpportunityMissed, std::move(r));
}
void BatchManager::AddEvent(AdvertisementRevenueEventT r) { Append(&BatchT::AdvertisementRevenues, std::move(r)); }
void BatchManager::AddEvent(InAppEventT r) { Append(&BatchT::InApps, std::move(r)); }
void BatchManager::AddEvent(AttResponseEventT r) { Append(&BatchT::AttResponses, std::move(r)); }
void BatchManager::AddEvent(GameStartedEventT r) { Append(&BatchT::GameStarteds, std::move(r)); }
void BatchManager::AddEvent(GameEndedEventT r) { Append(&BatchT::GameEndeds, std::move(r)); }
void BatchManager::AddEvent(UserPlayEventT r) { Append(&BatchT::UserPlays, std::move(r)); }
void BatchManager::AddEvent(GridGeneratedEventT r) { Append(&BatchT::GridGenerateds, std::move(r)); }
void BatchManager::AddEvent(VirtualCurrencyEventT r) { Append(&BatchT::VirtualCurrencies, std::move(r)); }
void BatchManager::AddEvent(SoftCurrencyEventT r) { Append(&BatchT::SoftCurrencies, std::move(r)); }
void BatchManager::AddEvent(UserActivityEventT r) { Append(&BatchT::UserActivities, std::move(r)); }
void BatchManager::AddEvent(CollectionUnitEventT r) { Append(&BatchT::CollectionUnits, std::move(r)); }

template <class V, class Compare, class Update>
void BatchManager::UpdateProperty(UserPropertyType kind, const V& value, Compare compare, Update update) {
  std::lock_guard lock(batchMutex_);
  UserPropertyT* found = nullptr;
  for (auto& property : runtimeUserProperties_)
    if (property.Type == kind) {
      found = &property;
      break;
    }
  if (found && compare(*found, value)) return;
  if (found) {
    update(*found, value);
  } else {
    UserPropertyT property{.Type = kind};
    update(property, value);
    runtimeUserProperties_.push_back(std::move(property));
    DirtyWithFile = true;
  }
  UserPropertyT changed{.Type = kind};
  update(changed, value);
  if (!batch_ || !Admit()) return;
  if (!batch_->UserPropertyChanged) batch_->UserPropertyChanged.emplace();
  batch_->UserPropertyChanged->push_back(UserPropertyChangeT{.UserProperty = std::move(changed), .Ts = now_()});
  DirtyWithFile = true;
}

// Each property kind keeps its value in its own optional sub-object.
#define VELMORA_PROPERTY(Method, ValueT, Kind, Member, SubT)                                                      \
  void BatchManager::Method(ValueT value) {                                                                      \
    UpdateProperty(                                                                                              \
        UserPropertyType::Kind, value,                                                                           \
        [](const UserPropertyT& p, const auto& v) { return p.Member && p.Member->Value == v; },                  \
        [](UserPropertyT& p, const auto& v) { p.Member = SubT{v}; });                                            \
  }
VELMORA_PROPERTY(AddUserId, const Text&, UserId, UserIdUserProperty, UserIdPropertyT)
VELMORA_PROPERTY(AddAdid, const Text&, AdId, AdidUserProperty, AdidPropertyT)
VELMORA_PROPERTY(AddGameLanguage, const Text&, GameLanguage, GameLanguage, GameLanguagePropertyT)
VELMORA_PROPERTY(AddExperiment, const Text&, Experiment, Experiment, ExperimentPropertyT)
VELMORA_PROPERTY(AddDifficultyMax, int32_t, DifficultyMax, DifficultyMax, DifficultyMaxPropertyT)
VELMORA_PROPERTY(AddTrackingStatus, AttResponseType, TrackingStatus, TrackingStatus, TrackingStatusPropertyT)
VELMORA_PROPERTY(AddStockCoins, int64_t, StockCoins, StockCoins, StockCoinsPropertyT)
VELMORA_PROPERTY(AddStopPub, StopPubType, StopPub, StopPub, StopPubPropertyT)
VELMORA_PROPERTY(AddGdprAccepted, GdprAcceptedType, Gdpr, Gdpr, GdprPropertyT)
#undef VELMORA_PROPERTY

bool BatchManager::HasEvents() {
  std::lock_guard lock(batchMutex_);
  return batch_ && batch_->HasEvents();
}

size_t BatchManager::OpenRecordCount() {
  std::lock_guard lock(batchMutex_);
  return openRecords_;
}

std::optional<std::vector<uint8_t>> BatchManager::GetBatchLocked() {
  if (!batch_) return std::nullopt;
  return FinishBatch(fbb_, *batch_);
}

std::optional<std::vector<uint8_t>> BatchManager::GetBatch() {
  std::lock_guard lock(batchMutex_);
  return GetBatchLocked();
}

bool BatchManager::PrepareBatchToWrite(std::optional<std::vector<uint8_t>>& bytes, uint64_t& index, bool& createNext,
                                       size_t maxSizeToCreateNext, std::chrono::milliseconds lockWait) {
  bytes.reset();
  index = 0;
  std::unique_lock lock(batchMutex_, std::defer_lock);
  if (!lock.try_lock_for(lockWait)) {
    report_.error("[Quibbet] - BatchManager - Locked mutex");
    return false;
  }
  if (!batch_) return true;
  if (!batch_->HasEvents()) return false;
  batch_->DeviceStatus = GetDeviceStatus();
  batch_->SaveTs = now_();
  index = batch_->BatchIndex;
  bytes = GetBatchLocked();
  if (!createNext) {
    if (bytes->size() <= maxSizeToCreateNext) return true;
    report_.breadcrumb("[Q] Size limit Next " + std::to_string(index));
  }
  createNext = true;
  try {
    preferences_->SetCurrentBatchIndex(preferences_->CurrentBatchIndex() + 1);
    CreateNewBatch(preferences_->CurrentBatchIndex());
  } catch (const std::exception&) {
    report_.error("[Quibbet] - BatchManager - PrepareBatchToWrite createNext");
  }
  return true;
}

}  // namespace Brovik::Analytics
