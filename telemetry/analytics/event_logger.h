/*
 * Defines how event data travels from game code to a logger. A caller takes a list from the pool,
 * fills it with NameValue entries, lends it to an IEventLogger call as a raw pointer and then
 * gives it back with FreeItem. Freeing clears that same vector, so a logger that needs the
 * parameters later has to copy them during the call.
 */
#pragma once
/// The analytics client's face: one call per event or player property, each
/// returning nothing, and the pool of reusable parameter lists its callers
/// fill on the main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Analytics {

/// One named parameter of an event.
struct NameValue {
  // Leaves every value empty. Double, float and bool parameters start here and are assigned to
  // their field, since the other constructors fill just LongValue or StringValue.
  NameValue() = default;
  // A bool argument converts to this overload, so true is stored as LongValue 1 and BoolValue
  // stays empty. A bare literal 0 matches both int64_t and const char* equally well and does not
  // compile; write int64_t{0}.
  NameValue(std::string name, int64_t value) : Name(std::move(name)), LongValue(value) {}
  NameValue(std::string name, std::string value) : Name(std::move(name)), StringValue(std::move(value)) {}
  // The text is copied, so the pointer need not live on, but it must not be null.
  NameValue(std::string name, const char* value) : Name(std::move(name)), StringValue(std::string(value)) {}

  std::string Name;
  std::optional<int64_t> LongValue;
  std::optional<double> DoubleValue;
  std::optional<float> FloatValue;
  std::optional<bool> BoolValue;
  std::optional<std::string> StringValue;
  // Compares the name and all five optionals, so 3 held in LongValue differs from 3.0 held in
  // DoubleValue.
  bool operator==(const NameValue&) const = default;
};

using ParameterList = std::vector<NameValue>;
/// A parameter list handed out by the pool; a null pointer is "no parameters".
using ParameterListPtr = std::shared_ptr<ParameterList>;

// The recording logger stores these values as their numbers, so renumbering changes what it
// records: Unavailable appears as "4".
enum class AttResponseType : int8_t { Authorized = 0, Denied = 1, Restricted = 2, NotDetermined = 3, Unavailable = 4 };
enum class StopPubType : int8_t { None = 0, Permanent = 1, Temporary = 2, Buy = 3, Gift = 4 };

// The parameters pointer is borrowed for the length of the call and may be null. Ownership stays
// with the caller, who may clear and reuse the list as soon as the call returns.
class IEventLogger {
 public:
  virtual ~IEventLogger() = default;
  virtual void CustomEvent(const std::string& name, bool userAction, const ParameterList* parameters) = 0;
  virtual void BannerDisplay(const ParameterList* parameters) = 0;
  virtual void InterstitialDisplay(const std::string& postScreen, const ParameterList* parameters) = 0;
  virtual void InterstitialOpportunityMissed(const std::string& postScreen, const ParameterList* parameters) = 0;
  virtual void RewardedDisplay(const std::string& videoType, const ParameterList* parameters) = 0;
  virtual void AdvertisementRevenueEvent(const std::string& adUnit, const std::string& adFormat,
                                         double publisherRevenue, const std::string& precision,
                                         const std::string& placement, const std::string& networkName,
                                         const std::string& networkPlacement, const std::string& creativeID,
                                         const ParameterList* parameters) = 0;
  /// `localizedPriceAmount` is in currency units (not micros).
  virtual void InAppPurchase(bool isProdEnv, double localizedPriceAmount, const std::string& isoCurrencyCode,
                             uint16_t quantity, const std::string& productId, const std::string& transactionId,
                             bool validated) = 0;
  // Takes the same enum as SetTrackingStatus but reports an event, whereas that one sets a player
  // property; the recording logger treats them as two unrelated calls.
  virtual void AttResponse(AttResponseType response) = 0;
  virtual void GameStarted(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                           const ParameterList* parameters) = 0;
  virtual void GameEnded(const std::string& leveId, int32_t levelIndex, const std::string& latticeType, int64_t score,
                         const ParameterList* parameters) = 0;
  virtual void UserPlay(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                        const std::string& moveStatus, const std::string& actionData,
                        const ParameterList* parameters) = 0;
  virtual void GridGenerated(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                             bool shuffled, bool loadedFromSave, uint16_t gridWidth, uint16_t gridHeight,
                             float columnStd, float letterCountStd, float columnMean, float letterCountMean,
                             float gameZoneRatio, int32_t coinBalanceAtGeneration, int32_t seed,
                             const ParameterList* parameters) = 0;
  virtual void VirtualCurrency(const std::string& reason, const std::string& currency, int32_t amount,
                               int32_t totalAmount, bool userAction, const std::string& latticeType,
                               int32_t levelIndex, const std::string& objectId, const ParameterList* parameters) = 0;
  virtual void SoftCurrency(int32_t amount, const std::string& currency, int32_t maxGauge, bool userAction,
                            const ParameterList* parameters) = 0;
  virtual void CollectionUnit(const std::string& type, int32_t amount, const std::string& reason, int32_t reasonAmount,
                              const std::string& rarity, const std::string& theme, const std::string& objectId,
                              int32_t themeCount, int32_t totalItems, int32_t unlockedItems, bool userAction,
                              const ParameterList* parameters) = 0;
  virtual void SetUserId(const std::string& value) = 0;
  virtual void SetAdid(const std::string& value) = 0;
  virtual void SetGameLanguage(const std::string& language) = 0;
  virtual void SetExperiment(const std::string& experiment) = 0;
  virtual void SetDifficultyMax(int32_t difficultyIndex) = 0;
  virtual void SetTrackingStatus(AttResponseType status) = 0;
  // Narrower than the int64_t that BatchManager::AddStockCoins accepts, so a value passed on from
  // here widens without loss.
  virtual void SetStockCoins(int32_t value) = 0;
  virtual void SetGdprAccepted(bool accepted) = 0;
  virtual void SetStopPub(StopPubType type) = 0;
  virtual void ReportDiskFull() = 0;
};

// Implementations supply GetItem and FreeItem; the Get overloads are shared and non-virtual, and
// work with whichever pool is behind them. For one parameter, or more than four, call GetItem and
// append to the list.
class IParameterListPool {
 public:
  virtual ~IParameterListPool() = default;
  /// The most recently freed list, else a new empty one.
  virtual ParameterListPtr GetItem() = 0;
  /// Empties the list and keeps it for the next GetItem (last in, first out).
  virtual void FreeItem(ParameterListPtr list) = 0;
  // Entries keep the argument order. They are taken by value and moved into the list, so
  // temporaries cost no copy of their strings.
  ParameterListPtr Get(NameValue value1, NameValue value2);
  ParameterListPtr Get(NameValue value1, NameValue value2, NameValue value3);
  ParameterListPtr Get(NameValue value1, NameValue value2, NameValue value3, NameValue value4);
};

/// Main thread only: no lock. A list freed twice would be handed out twice.
class ParameterListPool final : public IParameterListPool {
 public:
  // Twice the four entries the longest Get adds, so a caller can append four more before the
  // vector has to grow.
  static constexpr size_t kInitialCapacity = 8;
  ParameterListPtr GetItem() override;
  void FreeItem(ParameterListPtr list) override;
  // Counts the lists waiting for reuse; those handed out and not yet freed are not included.
  size_t Pooled() const { return pool_.size(); }

 private:
  // Used as a stack: both ends of the exchange work at the back. Every list in here is non-null
  // and was emptied when it was freed.
  std::vector<ParameterListPtr> pool_;
};

}  // namespace Analytics
