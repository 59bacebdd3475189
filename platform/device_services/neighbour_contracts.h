#pragma once
/// What the application counters read of two later features, written here
/// until those features exist: the level-load stream of the menu flow and the
/// interstitial and rewarded-ad results of the ad layer. The features that own
/// them take these declarations over when they are built.

#include <string>

#include "foundations/optional/optional.h"
#include "foundations/streams/observable_contract.h"
#include "platform/config/level_configuration.h"

namespace Common::Application {

/// The level about to be played and its saved result, if any.
template <class TLevelConfigData, class TLevelSaveData>
struct LoadedLevelData {
  std::shared_ptr<LevelConfig::ILevelConfiguration<TLevelConfigData>> LevelConfiguration;
  Common::Optional<TLevelSaveData> LevelSaveData;
  bool operator==(const LoadedLevelData&) const = default;
};

/// One value each time a level starts to be played.
template <class TLevelConfigData, class TLevelSaveData>
class ILoadGameLevelStream : public virtual Common::IObservable<LoadedLevelData<TLevelConfigData, TLevelSaveData>> {};

/// An interstitial the ad SDK reports as displayed.
struct AdInterstitialInfo {
  std::string AdUnit;
  std::string WaterfallInfo;
  std::string AdInfo;
  bool operator==(const AdInterstitialInfo&) const = default;
};
class IAdInterstitialShownStream : public virtual Common::IObservable<AdInterstitialInfo> {};

enum class AdRewardedResultType : int32_t { Completed = 0, Error = 1, Skipped = 2 };

/// The one result of one request to show a rewarded ad.
template <class TAdSourceType>
struct AdRewardedResult {
  TAdSourceType SourceInfo{};
  Common::Optional<std::string> AdRewardedInfo;
  std::string ErrorMessage;
  AdRewardedResultType ResultType = AdRewardedResultType::Completed;
  bool operator==(const AdRewardedResult&) const = default;
};
template <class TAdSourceType>
class IAdRewardedResultStream : public virtual Common::IObservable<AdRewardedResult<TAdSourceType>> {};

}  // namespace Common::Application
