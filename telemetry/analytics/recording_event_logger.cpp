/*
 * Turns each logger call into a stored record: the method's name, its arguments as strings in
 * signature order, and a copy of the parameter list. All calls go through Record, which evicts the
 * oldest entry once the limit is reached, and Of picks the records of one method by name. The
 * installer at the end binds this recorder as the event logger, together with a parameter-list
 * pool.
 */
#include "telemetry/analytics/recording_event_logger.h"

#include <sstream>

#include "engine/di/container.h"

namespace Analytics {

namespace {

std::string B(bool value) { return value ? "true" : "false"; }
template <class T>
std::string N(T value) {
  std::ostringstream out;
  out << +value;
  return out.str();
}

}  // namespace

// The name and arguments are taken over by move, while the parameters are copied, because the
// caller may free its list right after the call and that empties the vector.
void RecordingEventLogger::Record(std::string operation, std::vector<std::string> arguments,
                                  const ParameterList* parameters) {
  // Making room before the append keeps the size from ever passing kLimit. Erasing the front
  // shifts all remaining entries, so each call on a full recorder costs time in proportion to the
  // limit.
  if (events_.size() >= kLimit) {
    events_.erase(events_.begin());
    ++dropped_;
  }
  // A null list and an empty one are recorded alike, as no parameters.
  events_.push_back({std::move(operation), std::move(arguments), parameters ? *parameters : ParameterList{}});
}

// Returns copies in call order, so later calls do not alter a result already taken. Evicted calls
// are no longer found, and an unknown name gives an empty vector, so check the size before
// indexing.
std::vector<RecordedEvent> RecordingEventLogger::Of(const std::string& operation) const {
  std::vector<RecordedEvent> found;
  for (const auto& e : events_)
    if (e.operation == operation) found.push_back(e);
  return found;
}

// The string passed as the operation is the key for Of. It repeats the method name by hand here
// and in the methods below, so a rename has to change both.
void RecordingEventLogger::CustomEvent(const std::string& name, bool userAction, const ParameterList* parameters) {
  Record("CustomEvent", {name, B(userAction)}, parameters);
}
void RecordingEventLogger::BannerDisplay(const ParameterList* parameters) { Record("BannerDisplay", {}, parameters); }
void RecordingEventLogger::InterstitialDisplay(const std::string& postScreen, const ParameterList* parameters) {
  Record("InterstitialDisplay", {postScreen}, parameters);
}
void RecordingEventLogger::InterstitialOpportunityMissed(const std::string& postScreen,
                                                         const ParameterList* parameters) {
  Record("InterstitialOpportunityMissed", {postScreen}, parameters);
}
void RecordingEventLogger::RewardedDisplay(const std::string& videoType, const ParameterList* parameters) {
  Record("RewardedDisplay", {videoType}, parameters);
}
// The revenue is kept as text at index 2 with six significant digits, so 0.0123456789 is recorded
// as "0.0123457".
void RecordingEventLogger::AdvertisementRevenueEvent(const std::string& adUnit, const std::string& adFormat,
                                                     double publisherRevenue, const std::string& precision,
                                                     const std::string& placement, const std::string& networkName,
                                                     const std::string& networkPlacement,
                                                     const std::string& creativeID, const ParameterList* parameters) {
  Record("AdvertisementRevenueEvent",
         {adUnit, adFormat, N(publisherRevenue), precision, placement, networkName, networkPlacement, creativeID},
         parameters);
}
// There is no parameter list in this call. The two flags stand at either end of the arguments,
// isProdEnv at index 0 and validated at index 6.
void RecordingEventLogger::InAppPurchase(bool isProdEnv, double localizedPriceAmount,
                                         const std::string& isoCurrencyCode, uint16_t quantity,
                                         const std::string& productId, const std::string& transactionId,
                                         bool validated) {
  Record("InAppPurchase",
         {B(isProdEnv), N(localizedPriceAmount), isoCurrencyCode, N(quantity), productId, transactionId, B(validated)});
}
// Recorded as the enum's number, so Denied gives "1".
void RecordingEventLogger::AttResponse(AttResponseType response) { Record("AttResponse", {N(int(response))}); }
void RecordingEventLogger::GameStarted(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                                       const ParameterList* parameters) {
  Record("GameStarted", {leveId, N(levelIndex), latticeType}, parameters);
}
void RecordingEventLogger::GameEnded(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                                     int64_t score, const ParameterList* parameters) {
  Record("GameEnded", {leveId, N(levelIndex), latticeType, N(score)}, parameters);
}
void RecordingEventLogger::UserPlay(const std::string& leveId, int32_t levelIndex, const std::string& latticeType,
                                    const std::string& moveStatus, const std::string& actionData,
                                    const ParameterList* parameters) {
  Record("UserPlay", {leveId, N(levelIndex), latticeType, moveStatus, actionData}, parameters);
}
// Gives fourteen strings. Both deviations come before both means: columnStd and letterCountStd are
// at 7 and 8, columnMean and letterCountMean at 9 and 10.
void RecordingEventLogger::GridGenerated(const std::string& leveId, int32_t levelIndex,
                                         const std::string& latticeType, bool shuffled, bool loadedFromSave,
                                         uint16_t gridWidth, uint16_t gridHeight, float columnStd,
                                         float letterCountStd, float columnMean, float letterCountMean,
                                         float gameZoneRatio, int32_t coinBalanceAtGeneration, int32_t seed,
                                         const ParameterList* parameters) {
  Record("GridGenerated",
         {leveId, N(levelIndex), latticeType, B(shuffled), B(loadedFromSave), N(gridWidth), N(gridHeight),
          N(columnStd), N(letterCountStd), N(columnMean), N(letterCountMean), N(gameZoneRatio),
          N(coinBalanceAtGeneration), N(seed)},
         parameters);
}
// The amount is at index 2 and the total at index 3; a negative amount keeps its sign, as in "-5".
void RecordingEventLogger::VirtualCurrency(const std::string& reason, const std::string& currency, int32_t amount,
                                           int32_t totalAmount, bool userAction, const std::string& latticeType,
                                           int32_t levelIndex, const std::string& objectId,
                                           const ParameterList* parameters) {
  Record("VirtualCurrency",
         {reason, currency, N(amount), N(totalAmount), B(userAction), latticeType, N(levelIndex), objectId},
         parameters);
}
// Here the amount comes first and the currency second, unlike VirtualCurrency, where the currency
// precedes the amount.
void RecordingEventLogger::SoftCurrency(int32_t amount, const std::string& currency, int32_t maxGauge,
                                        bool userAction, const ParameterList* parameters) {
  Record("SoftCurrency", {N(amount), currency, N(maxGauge), B(userAction)}, parameters);
}
// Gives eleven strings; the two quantities follow what they count, amount at index 1 after type
// and reasonAmount at index 3 after reason.
void RecordingEventLogger::CollectionUnit(const std::string& type, int32_t amount, const std::string& reason,
                                          int32_t reasonAmount, const std::string& rarity, const std::string& theme,
                                          const std::string& objectId, int32_t themeCount, int32_t totalItems,
                                          int32_t unlockedItems, bool userAction, const ParameterList* parameters) {
  Record("CollectionUnit",
         {type, N(amount), reason, N(reasonAmount), rarity, theme, objectId, N(themeCount), N(totalItems),
          N(unlockedItems), B(userAction)},
         parameters);
}
// The setters record every call, even when the value has not changed, whereas BatchManager skips a
// repeated value. Tests can therefore count the calls themselves.
void RecordingEventLogger::SetUserId(const std::string& value) { Record("SetUserId", {value}); }
void RecordingEventLogger::SetAdid(const std::string& value) { Record("SetAdid", {value}); }
void RecordingEventLogger::SetGameLanguage(const std::string& language) { Record("SetGameLanguage", {language}); }
void RecordingEventLogger::SetExperiment(const std::string& experiment) { Record("SetExperiment", {experiment}); }
void RecordingEventLogger::SetDifficultyMax(int32_t difficultyIndex) {
  Record("SetDifficultyMax", {N(difficultyIndex)});
}
void RecordingEventLogger::SetTrackingStatus(AttResponseType status) {
  Record("SetTrackingStatus", {N(int(status))});
}
void RecordingEventLogger::SetStockCoins(int32_t value) { Record("SetStockCoins", {N(value)}); }
// Recorded as "true" or "false", unlike the enum setters around it, which record numbers.
void RecordingEventLogger::SetGdprAccepted(bool accepted) { Record("SetGdprAccepted", {B(accepted)}); }
void RecordingEventLogger::SetStopPub(StopPubType type) { Record("SetStopPub", {N(int(type))}); }
void RecordingEventLogger::ReportDiskFull() { Record("ReportDiskFull", {}); }

// The recorder is bound under its interface and its own type as a single object, so code can log
// through IEventLogger while a test reads the same instance.
void AnalyticsStandInInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<RecordingEventLogger>().AsSingle().NonLazy();
  // One shared pool lets a list freed by one user be reused by another; it is bound under its
  // interface alone.
  container.Bind<IParameterListPool>().To<ParameterListPool>().AsSingle().NonLazy();
}

}  // namespace Analytics
