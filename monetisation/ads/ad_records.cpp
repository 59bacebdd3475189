/*
 * Flattens the mediation SDK's ad, waterfall and error structs into plain records, and writes
 * those records as text. The Create functions build on one another: a format record joins the
 * waterfall summary and the served ad, and an error record wraps a format record with the code's
 * name. The ToString overloads nest the same way. The functions keep no state and can be called in
 * any order.
 */
#include "monetisation/ads/ad_records.h"

#include "engine/sdk/ad_mediation.h"

namespace Ad::Services::Common {

namespace {
std::string Bool(bool value) { return value ? "True" : "False"; }
}  // namespace

std::string ToString(const WaterfallInfo& info) {
  // An unknown summary stops here, so inside a format record it reads "WaterfallInfo: HasValue:
  // False".
  if (!info.HasValue) return "HasValue: False";
  return "Name: " + info.Name + ", TestName: " + info.TestName + ", FoundAd: " + Bool(info.FoundAd) +
         ", LatencyMillis: " + std::to_string(info.LatencyMillis) + ", Length: " + std::to_string(info.Length);
}

std::string ToString(const AdInfo& info) {
  if (!info.HasValue) return "HasValue: False";
  return "AdNetwork: " + info.AdNetwork + ", NetworkPlacement: " + info.NetworkPlacement + ", Placement: " + info.Placement +
         ", CreativeIdentifier: " + info.CreativeIdentifier;
}

std::string ToString(const AdFormatInfo& info) {
  return "AdUnit: " + info.AdUnit + ", WaterfallInfo: " + ToString(info.Waterfall) + ", AdInfo: " + ToString(info.Ad);
}

std::string ToString(const AdFormatError& error) {
  // The label AdInfo holds the whole format record here, so the text starts "AdInfo: AdUnit: X,
  // ..." and has a second, inner AdInfo.
  return "AdInfo: " + ToString(error.Info) + ", Error: " + error.Error + ", ErrorInfo: " + error.ErrorInfo +
         ", Code: " + std::to_string(error.Code) + ", CodeString: " + error.CodeString;
}

std::string CodeStringOf(int32_t code) {
  namespace codes = engine::sdk::ad_error_code;
  switch (code) {
    case codes::kUnspecified: return "Unspecified";
    case codes::kNoFill: return "NoFill";
    case codes::kAdLoadFailed: return "AdLoadFailed";
    case codes::kAdDisplayFailed: return "AdDisplayFailed";
    case codes::kNetworkError: return "NetworkError";
    case codes::kNetworkTimeout: return "NetworkTimeout";
    case codes::kNoNetwork: return "NoNetwork";
    case codes::kFullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case codes::kFullscreenAdNotReady: return "FullscreenAdNotReady";
    case codes::kNoActivity: return "NoActivity";
    case codes::kDontKeepActivitiesEnabled: return "DontKeepActivitiesEnabled";
    default: return std::to_string(code);
  }
}

// Responses of not attempted, failed and loaded give Length 2 and FoundAd true, as the first was
// never asked.
WaterfallInfo CreateWaterfallInfo(const std::optional<engine::sdk::AdWaterfall>& waterfall) {
  if (!waterfall) return {};
  WaterfallInfo info;
  info.HasValue = true;
  for (const auto& response : waterfall->responses) {
    switch (response.loadState) {
      case engine::sdk::NetworkLoadState::NotAttempted: break;
      case engine::sdk::NetworkLoadState::Loaded:
        ++info.Length;
        info.FoundAd = true;
        break;
      case engine::sdk::NetworkLoadState::FailedToLoad: ++info.Length; break;
    }
  }
  info.Name = waterfall->name == "Default Waterfall" ? "" : waterfall->name;
  info.TestName = waterfall->testName == "Control" ? "" : waterfall->testName;
  // The waterfall's own latency, not a sum over its responses.
  info.LatencyMillis = waterfall->latencyMillis;
  return info;
}

AdInfo CreateAdInfo(const engine::sdk::AdInfo& ad) {
  // Filled by position, so the order must follow the fields of AdInfo in the header.
  return {true, ad.networkName, ad.networkPlacement, ad.placement, ad.creativeIdentifier};
}

AdFormatInfo CreateFormatInfo(const engine::sdk::AdInfo& ad) {
  return {ad.adUnit, CreateWaterfallInfo(ad.waterfall), CreateAdInfo(ad)};
}

AdFormatError CreateLoadError(const std::string& adUnit, const engine::sdk::AdError& error) {
  // The empty third member leaves the ad's HasValue false.
  return {{adUnit, CreateWaterfallInfo(error.waterfall), {}}, error.message, error.adLoadFailureInfo, error.code,
          CodeStringOf(error.code)};
}

AdFormatError CreateDisplayError(const engine::sdk::AdInfo& ad, const engine::sdk::AdError& error) {
  // The waterfall comes from the ad; the one in the error is not read.
  return {CreateFormatInfo(ad), error.message, error.adLoadFailureInfo, error.code, CodeStringOf(error.code)};
}

}  // namespace Ad::Services::Common
