/*
 * Sends game, ad and consent signals to the analytics services. The helper functions set user
 * properties and build parameter lists; the controllers subscribe to streams in
 * InitializeController and forward each item to the event logger, the analytics SDK or the
 * attribution SDK. Several signals go to more than one of them, so a change of value or name has
 * to be made for each. Subscriptions capture the controller and are kept in its Disposable.
 */
#include "telemetry/tagging/firebase_tags.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "monetisation/consent/gdpr.h"

namespace Common::FirebaseTag {

// Removes one loop suffix at the very end: "level_12_loop_3" gives "level_12", while
// "a_loop_3_loop_4" gives "a_loop_3". An id ending in "_loop_" without digits is unchanged. The
// regex is static, so it is compiled only once.
std::string FirebaseTagHelper::StripLoopPostFixFromLevelId(const std::string& levelId) {
  static const std::regex loopPostFix("_loop_[0-9]+$");
  return std::regex_replace(levelId, loopPostFix, "");
}

void FirebaseTagLogger::Log(const std::string& message) {
  if (logEnabled) engine::core::Log::Info("#FirebaseTag# " + message);
}
void FirebaseTagLogger::LogWarning(const std::string& message) {
  if (logEnabled) engine::core::Log::Warning("#FirebaseTag# " + message);
}
// Errors obey the same switch as plain messages; failures that must be seen regardless go straight
// to the engine log, as in LogDependencyFailure.
void FirebaseTagLogger::LogError(const std::string& message) {
  if (logEnabled) engine::core::Log::Error("#FirebaseTag# " + message);
}

// Used in the report of a failed attribution call. Revenue prints with the stream's default six
// significant digits, so 0.0012345678 appears as 0.00123457.
std::string AppLovinRevenueInfo::ToString() const {
  std::ostringstream text;
  text << "AdUnit: " << AdUnit << ", AdFormat: " << AdFormat << ", NetworkName: " << NetworkName
       << ", NetworkPlacement: " << NetworkPlacement << ", Placement: " << Placement
       << ", CreativeIdentifier: " << CreativeIdentifier << ", Revenue: " << Revenue << ", Precision: " << Precision;
  return text.str();
}

namespace detail {

void SetDifficultyMax(Analytics::IEventLogger& logger, engine::sdk::IAnalytics& analytics, int32_t maximum) {
  logger.SetDifficultyMax(maximum);
  analytics.SetUserProperty("difficulty_max", std::to_string(maximum));
}

void SetConsent(Analytics::IEventLogger& logger, engine::sdk::IAnalytics& analytics, User::ConsentType consent) {
  // Without this return, None would reach the logger as a refusal. Skipping it leaves whatever
  // either service already holds.
  if (consent == User::ConsentType::None) return;
  logger.SetGdprAccepted(consent == User::ConsentType::Yes);
  analytics.SetUserProperty("gdpr", Gdpr::GetStringValue(consent));
}

void SetTaggingStepProperties(Analytics::IEventLogger& logger, engine::sdk::IAnalytics& analytics,
                              engine::sdk::IPerformanceMonitoring& performance,
                              Brovik::Utils::Runtime::IStorageBridge* storage) {
  analytics.SetUserProperty("environment", "prod");
  logger.SetStopPub(Analytics::StopPubType::None);
  analytics.SetUserProperty("stop_pub", "None");
  analytics.SetUserProperty("embrace", performance.DeviceId());
  // The storage bridge is optional: without it, or when the measurement fails, the free space
  // property is left unset rather than sent as 0.
  if (!storage) return;
  const auto bytes = Brovik::Utils::Runtime::StorageHelper::AvailableBytesInPersistentDataPath(*storage);
  if (bytes.HasValue()) analytics.SetUserProperty("device_available_bytes", std::to_string(bytes.Value()));
}

// Reports the failure to the log without throwing, so the caller carries on.
void LogDependencyFailure(engine::sdk::DependencyStatus status) {
  engine::core::Log::Exception(std::make_exception_ptr(std::runtime_error(
      "Could not resolve all Firebase dependencies: " + std::string(engine::sdk::ToString(status)))));
}

// Reads the menu state at the moment of the call, so call it when the event happens and not ahead
// of time.
std::string PostScreen(const Transitions::ICurrentMenuStateController& menus) {
  return Transitions::ToString(menus.CurrentMenuState().Value().Current);
}

namespace {
// Gives a parameter with a name and no value, which differs from one whose value is an empty text.
Analytics::NameValue Absent(const char* name) {
  Analytics::NameValue value;
  value.Name = name;
  return value;
}
Analytics::NameValue Text(const char* name, const std::string& value) { return Analytics::NameValue(name, value); }
}  // namespace

// Appends to the list without clearing it. A null `info` keeps its four keys but marks them
// absent, while a null `postScreen` drops its key altogether: with both null six entries are
// added, with a post screen seven.
void FillDisplayParameters(Analytics::ParameterList& list, const std::string& adUnit, const AdInfo* info,
                           const std::string* postScreen) {
  list.push_back(Text(TagsConstants::KeyAdUnit, adUnit));
  list.push_back(info ? Text(TagsConstants::KeyAdNetwork, info->AdNetwork) : Absent(TagsConstants::KeyAdNetwork));
  list.push_back(info ? Text(TagsConstants::KeyAdNetworkPlacement, info->NetworkPlacement)
                      : Absent(TagsConstants::KeyAdNetworkPlacement));
  list.push_back(info ? Text(TagsConstants::KeyAdIdentifier, info->CreativeIdentifier)
                      : Absent(TagsConstants::KeyAdIdentifier));
  list.push_back(info ? Text(TagsConstants::KeyAdPlacement, info->Placement) : Absent(TagsConstants::KeyAdPlacement));
  if (postScreen) list.push_back(Text(TagsConstants::KeyPostScreen, *postScreen));
  list.push_back(Text(TagsConstants::KeyVideoType, ""));
}

// Adds five entries in every case, in an order that differs from the display parameters.
void FillRewardedParameters(Analytics::ParameterList& list, const std::optional<std::string>& adUnit) {
  // The ad layer tells only the unit of a rewarded ad today: the other four values stay absent.
  list.push_back(Absent(TagsConstants::KeyAdPlacement));
  list.push_back(Absent(TagsConstants::KeyAdNetwork));
  list.push_back(adUnit ? Text(TagsConstants::KeyAdUnit, *adUnit) : Absent(TagsConstants::KeyAdUnit));
  list.push_back(Absent(TagsConstants::KeyAdIdentifier));
  list.push_back(Absent(TagsConstants::KeyAdNetworkPlacement));
}

}  // namespace detail

void AdvertisementOpportunityMissedTagController::InitializeController() {
  Disposable.Add(interstitialOpportunityMissedStream->Subscribe([this](const Transitions::InterstitialOpportunityMissed&) {
    eventLogger->InterstitialOpportunityMissed(detail::PostScreen(*currentMenuStateController), nullptr);
  }));
}

void ILRDTagController::InitializeController() {
  // The stream may be null, and then no revenue is reported anywhere.
  if (!adImpressionStream) return;
  Disposable.Add(adImpressionStream->Subscribe([this](const AppLovinRevenueInfo& info) {
    // A bad impression is logged and not rethrown, so an error in the attribution call does not
    // escape into the stream.
    try {
      attribution->TrackAdRevenue(engine::sdk::AttributionAdRevenue{"applovin_max_sdk", info.Revenue, "USD",
                                                                    info.NetworkName, info.AdUnit, info.Placement});
    } catch (const std::exception& e) {
      engine::core::Log::Exception(std::make_exception_ptr(
          std::runtime_error("[Adjust] Wrong impression info data: " + info.ToString() + " (" + e.what() + ")")));
    }
  }));
  Disposable.Add(adImpressionStream->Subscribe([this](const AppLovinRevenueInfo& info) {
    const engine::sdk::AnalyticsParameter parameters[] = {
        {TagsConstants::KeyFirebaseAdPlatform, std::string("AppLovin")},
        {TagsConstants::KeyFirebaseAdSource, info.NetworkName},
        {TagsConstants::KeyFirebaseAdUnit, info.AdUnit},
        {TagsConstants::KeyFirebaseAdFormat, info.AdFormat},
        {TagsConstants::KeyFirebaseAdValue, info.Revenue},
        {TagsConstants::KeyFirebaseAdCurrency, std::string("USD")},
        {TagsConstants::KeyFirebaseAdPrecision, info.Precision}};
    analytics->LogEvent(TagsConstants::KeyFirebaseAdImpression, parameters);
  }));
  // The three subscriptions are separate, so each service can be changed or removed without
  // touching the others.
  Disposable.Add(adImpressionStream->Subscribe([this](const AppLovinRevenueInfo& info) {
    eventLogger->AdvertisementRevenueEvent(info.AdUnit, info.AdFormat, info.Revenue, info.Precision, info.Placement,
                                           info.NetworkName, info.NetworkPlacement, info.CreativeIdentifier, nullptr);
  }));
}

// Maps the popup's result to the logger's type. NotInitialized and NotDetermined become one value,
// so a caller that needs to tell them apart must check beforehand. A value outside the enumerators
// throws.
Analytics::AttResponseType FromAttResult(Common::iOSATTPopup::Runtime::iOSATTResult result) {
  using R = Common::iOSATTPopup::Runtime::iOSATTResult;
  using A = Analytics::AttResponseType;
  switch (result) {
    case R::NotDetermined:
    case R::NotInitialized: return A::NotDetermined;
    case R::Restricted: return A::Restricted;
    case R::Denied: return A::Denied;
    case R::Authorized: return A::Authorized;
    case R::Unavailable: return A::Unavailable;
  }
  throw std::out_of_range("result");
}

void iOSATTPopupTagController::InitializeController() {
  using R = Common::iOSATTPopup::Runtime::iOSATTResult;
  Disposable.Add(iOSATTPopupResultProperty->Result().Subscribe([this](R result) {
    // The mapping would turn this state into NotDetermined and record a status before there is
    // one.
    if (result == R::NotInitialized) return;
    eventLogger->SetTrackingStatus(FromAttResult(result));
    analytics->SetUserProperty("tracking_status", Common::iOSATTPopup::Runtime::GetAnalyticsTagValue(result));
  }));
  Disposable.Add(iOSATTPopupAnsweredStream->Subscribe([this](const Common::iOSATTPopup::Runtime::iOSATTPopupAnswered&) {
    // The answer is read from the result property, not from the stream's item, so the property
    // must already hold the new result when the stream fires; otherwise the previous one is
    // logged.
    eventLogger->AttResponse(FromAttResult(iOSATTPopupResultProperty->Result().Value()));
  }));
}

}  // namespace Common::FirebaseTag
