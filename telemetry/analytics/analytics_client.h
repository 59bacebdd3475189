#pragma once
/// The analytics client: `EventLogger` turns each call of IEventLogger into a
/// record of the open batch; three loops on the frame loop save the batch on
/// a worker every 500 ms (closing it on a growing schedule or past 3072
/// bytes), write the preferences every 10 ms, and upload the closed batches
/// newest first. Nothing here makes the main thread wait on a file or the
/// network: the file lock is only ever taken on a worker.
///
/// With no endpoint set nothing is sent: closed batches stay on disk, the
/// oldest deleted past 1000.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "telemetry/analytics/analytics_files.h"
#include "telemetry/analytics/batch_manager.h"
#include "telemetry/analytics/event_logger.h"

namespace engine::core {
class Clocks;
}
namespace engine::sdk {
class ApplicationPauseEvents;
class IPerformanceMonitoring;
}  // namespace engine::sdk
namespace Brovik::Common::Net::Http::Services {
class IHttpService;
}

namespace Brovik::Analytics {

using ::Analytics::IEventLogger;
using ::Analytics::NameValue;
using ::Analytics::ParameterList;

namespace Helpers {

enum class TaskRhythmTarget : int { Fast = 0, CruisingSpeed = 1, Error = 2, NotApplicable = 3 };

struct RhythmDelays {
  int start = 3000;
  int min = 500;
  int mid = 5000;
  int maxOnError = 30000;
};

/// The rhythm loop's next delay: a fifth of the way to the result's target,
/// or the target at once (within 4 ms, after an error, or when not applicable).
int NextRhythmDelay(int delay, TaskRhythmTarget rhythm, bool wasError, const RhythmDelays& delays);

}  // namespace Helpers

/// The engine object's side: the log queue that worker threads write to and
/// the main thread flushes each frame, and the activity heartbeat. It holds
/// nothing of the frame loop, so work still finishing on a worker may outlive it.
class AnalyticsBehaviour {
 public:
  /// Lines kept while the queue is not flushed; older ones are dropped.
  static constexpr size_t kQueueLimit = 512;
  static constexpr double kUserActivityMinDuration = 20.0;

  void Log(std::string text);
  void LogError(std::string text);
  /// Marks the player as active at `now` (unscaled seconds).
  void ReportUserActivity(double now) { lastActivity_ = now; }
  size_t QueuedLines() const;
  /// One frame: flushes the queue, then raises the heartbeat when 20 s passed without activity.
  void Frame(double now);

  std::function<void()> OnUserActivityReport;

 private:
  mutable std::mutex mutex_;
  std::deque<std::pair<bool, std::string>> lines_;
  size_t dropped_ = 0;
  std::atomic<double> lastActivity_{-3.4028235e38};
};

struct EventLoggerSettings {
  std::string apiKey;
  bool isProductionMode = true;
  /// Base addresses of the event service ("http://host:port"); empty: nothing is sent.
  std::string productionEndpoint;
  std::string developmentEndpoint;
  std::filesystem::path rootPath;
  DeviceFacts device;
};

struct EventLoggerServices {
  engine::core::FrameLoop* loop = nullptr;
  const engine::core::Clocks* clocks = nullptr;
  std::shared_ptr<Common::Net::Http::Services::IHttpService> http;
  std::shared_ptr<engine::sdk::IPerformanceMonitoring> monitoring;
  std::shared_ptr<engine::sdk::ApplicationPauseEvents> pause;
  std::function<bool()> internetReachable = [] { return true; };
  std::function<int64_t()> now = &GetTs;
  std::function<GuidBytes()> newGuid;
};

class EventLogger final : public IEventLogger {
 public:
  static constexpr size_t kMaxSizeToCreateNext = 3072;
  static constexpr uint64_t kMaxWaitingBatches = 1000;
  static constexpr int kProgressionCap = 20;

  EventLogger(EventLoggerSettings settings, EventLoggerServices services, const std::string& userId,
              const std::string& adid);
  ~EventLogger() override;
  EventLogger(const EventLogger&) = delete;
  EventLogger& operator=(const EventLogger&) = delete;

  void Enable();
  void Disable();

  void CustomEvent(const std::string& name, bool userAction, const ParameterList* parameters) override;
  void BannerDisplay(const ParameterList* parameters) override;
  void InterstitialDisplay(const std::string& postScreen, const ParameterList* parameters) override;
  void InterstitialOpportunityMissed(const std::string& postScreen, const ParameterList* parameters) override;
  void RewardedDisplay(const std::string& videoType, const ParameterList* parameters) override;
  void AdvertisementRevenueEvent(const std::string& adUnit, const std::string& adFormat, double publisherRevenue,
                                 const std::string& precision, const std::string& placement,
                                 const std::string& networkName, const std::string& networkPlacement,
                                 const std::string& creativeID, const ParameterList* parameters) override;
  void InAppPurchase(bool isProdEnv, double localizedPriceAmount, const std::string& isoCurrencyCode,
                     uint16_t quantity, const std::string& productId, const std::string& transactionId,
                     bool validated) override;
  /// The price already in micros.
  void InAppPurchaseMicros(bool isProdEnv, int64_t localizedPriceAmountMicros, const std::string& isoCurrencyCode,
                           uint16_t quantity, const std::string& productId, const std::string& transactionId,
                           bool validated);
  void AttResponse(::Analytics::AttResponseType response) override;
  void GameStarted(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                   const ParameterList* parameters) override;
  void GameEnded(const std::string& leveId, int32_t levelIndex, const std::string& latticeType, int64_t score,
                 const ParameterList* parameters) override;
  void UserPlay(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                const std::string& moveStatus, const std::string& actionData,
                const ParameterList* parameters) override;
  void GridGenerated(const std::string& leveId, int32_t levelIndex, const std::string& latticeType, bool shuffled,
                     bool loadedFromSave, uint16_t gridWidth, uint16_t gridHeight, float columnStd,
                     float letterCountStd, float columnMean, float letterCountMean, float gameZoneRatio,
                     int32_t coinBalanceAtGeneration, int32_t seed, const ParameterList* parameters) override;
  void VirtualCurrency(const std::string& reason, const std::string& currency, int32_t amount, int32_t totalAmount,
                       bool userAction, const std::string& latticeType, int32_t levelIndex,
                       const std::string& objectId, const ParameterList* parameters) override;
  void SoftCurrency(int32_t amount, const std::string& currency, int32_t maxGauge, bool userAction,
                    const ParameterList* parameters) override;
  void CollectionUnit(const std::string& type, int32_t amount, const std::string& reason, int32_t reasonAmount,
                      const std::string& rarity, const std::string& theme, const std::string& objectId,
                      int32_t themeCount, int32_t totalItems, int32_t unlockedItems, bool userAction,
                      const ParameterList* parameters) override;
  void SetUserId(const std::string& value) override;
  void SetAdid(const std::string& value) override;
  void SetGameLanguage(const std::string& language) override;
  void SetExperiment(const std::string& experiment) override;
  void SetDifficultyMax(int32_t difficultyIndex) override;
  void SetTrackingStatus(::Analytics::AttResponseType status) override;
  void SetStockCoins(int32_t value) override;
  void SetGdprAccepted(bool accepted) override;
  void SetStopPub(::Analytics::StopPubType type) override;
  void ReportDiskFull() override;

  BatchManager& Batches();
  AnalyticsBehaviour& Behaviour();
  const Helpers::FileHelper& Files() const;
  int Hash() const;
  bool Enabled() const;

  struct Core;

 private:
  void MarkActivity();

  std::shared_ptr<Core> core_;
  std::shared_ptr<AnalyticsBehaviour> behaviour_;
  const engine::core::Clocks* clocks_;
  engine::core::FrameCallbackHandle frame_;
  engine::rx::Disposable pauseSubscription_;
};

/// Converts the callers' parameters: double, then float, then 64-bit, then bool, else text.
Data::Events::ParameterListT ConvertEventParameters(const ParameterList* parameters);
/// Currency units to micros, rounded to the nearest, halves to even.
int64_t PriceToMicros(double localizedPriceAmount);

}  // namespace Brovik::Analytics
