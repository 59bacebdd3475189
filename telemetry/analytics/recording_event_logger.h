// Stand-in for tests: leaves out the client's batches, files and uploads; the latest calls are only recorded in memory.
#pragma once

#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "telemetry/analytics/event_logger.h"

namespace Analytics {

/// One call as it reached the logger: its operation, its arguments as text
/// in their order, and a copy of its parameters (empty when none were given).
struct RecordedEvent {
  std::string operation;
  std::vector<std::string> arguments;
  ParameterList parameters;
  bool operator==(const RecordedEvent&) const = default;
};

class RecordingEventLogger final : public IEventLogger {
 public:
  using Interfaces = engine::di::Interfaces<IEventLogger>;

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
  void AttResponse(AttResponseType response) override;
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
  void SetTrackingStatus(AttResponseType status) override;
  void SetStockCoins(int32_t value) override;
  void SetGdprAccepted(bool accepted) override;
  void SetStopPub(StopPubType type) override;
  void ReportDiskFull() override;

  /// The calls it keeps, the most recent last; the oldest beyond it are dropped.
  static constexpr size_t kLimit = 1000;

  const std::vector<RecordedEvent>& Events() const { return events_; }
  /// Calls dropped to stay within kLimit.
  uint64_t Dropped() const { return dropped_; }
  /// The recorded calls of one operation, in order.
  std::vector<RecordedEvent> Of(const std::string& operation) const;

 private:
  void Record(std::string operation, std::vector<std::string> arguments, const ParameterList* parameters = nullptr);
  std::vector<RecordedEvent> events_;
  uint64_t dropped_ = 0;
};

/// The analytics bindings until the client is built: the recording logger
/// and the parameter-list pool, each one instance made at once.
class AnalyticsStandInInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Analytics
