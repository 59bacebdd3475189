/*
 * Records paid impressions, passes the resulting ceiling texts to the ad network and saves the
 * data at intervals. A ceiling is set only once the cache is read, the consent is given and the
 * network is initialised. These can come in any order, so each of the three events leads to
 * ApplyAll, which checks them together.
 */
#include "monetisation/ads/ad_ceiling_service.h"

#include <utility>

#include "engine/io/data_paths.h"
#include "engine/rx/scheduler.h"
#include "engine/rx/timer.h"
#include "engine/sdk/ad_mediation.h"

namespace AdsPackageToTemplateWrapper {

TrackingAuthorizationStatus TrackingStatusOf(User::ConsentType consent) {
  switch (consent) {
    case User::ConsentType::Yes: return TrackingAuthorizationStatus::Authorized;
    case User::ConsentType::No:
    case User::ConsentType::Close: return TrackingAuthorizationStatus::Denied;
    // Other answers count as undecided: impressions are not recorded, and no ceiling is set or
    // lifted.
    default: return TrackingAuthorizationStatus::NotDetermined;
  }
}

// Only builds the cache path; reading and subscribing wait for InitializeController.
ApplovinCeilingOptimizationService::ApplovinCeilingOptimizationService(
    std::shared_ptr<engine::sdk::IAdMediation> network, std::shared_ptr<User::IUserAccountAndPreferencesController> user,
    std::shared_ptr<engine::io::DataPaths> paths, std::shared_ptr<engine::rx::MainThreadScheduler> scheduler,
    CeilingSettings settings)
    : network_(std::move(network)),
      user_(std::move(user)),
      scheduler_(std::move(scheduler)),
      file_(paths->persistentDataPath / std::string(kCeilingFile)),
      settings_(settings) {}

void ApplovinCeilingOptimizationService::InitializeController() {
  Disposable.Add(engine::rx::Timer(engine::rx::Duration(kReadAfterSeconds), scheduler_->Unscaled()).Subscribe([this](int64_t) {
    ceilings_ = file_.Read();
    // Set before OnStatus, because ApplyAll does nothing until the data are loaded. Consent
    // changes ignored until now are made up for by reading the current value here.
    loaded_ = true;
    OnStatus(TrackingStatusOf(user_->GdprConsentType().Value().ConsentType));
  }));
  Disposable.Add(user_->GdprConsentType().Subscribe([this](const User::GdprConsentType& consent) {
    if (loaded_) OnStatus(TrackingStatusOf(consent.ConsentType));
  }));
  Disposable.Add(network_->Initialized().Subscribe([this](engine::rx::Unit) { ApplyAll(); }));
  for (const auto format : {engine::sdk::AdFormat::Interstitial, engine::sdk::AdFormat::Rewarded}) {
    const auto type = format == engine::sdk::AdFormat::Interstitial ? CeilingAdType::Interstitial : CeilingAdType::Rewarded;
    Disposable.Add(network_->RevenuePaid(format).Subscribe([this, type](const engine::sdk::AdInfo& ad) {
      // An impression recorded before the read would be lost when the file's data replace
      // ceilings_.
      if (!loaded_ || status_ != TrackingAuthorizationStatus::Authorized) return;
      if (!RecordImpression(ceilings_, ad.adUnit, type, ad.revenue, settings_)) return;
      dirty_ = true;
      // The entry exists, since RecordImpression returned true for this unit.
      if (network_->IsInitialized()) Apply(ad.adUnit, ceilings_.at(ad.adUnit));
    }));
  }
  // Written on the main thread, so the data never change under the writer; a file is small.
  Disposable.Add(engine::rx::Interval(engine::rx::Duration(kSaveEverySeconds), scheduler_->Unscaled()).Subscribe([this](int64_t) {
    // Intervals without a new impression cost no disk write.
    if (!dirty_) return;
    dirty_ = false;
    (void)file_.Write(ceilings_);
  }));
}

void ApplovinCeilingOptimizationService::OnStatus(TrackingAuthorizationStatus status) {
  // Must be worked out before status_ is overwritten. Together with the test for Denied below, it
  // holds only for a step from Authorized to Denied, not for a first answer of No.
  const bool changed = status_.has_value() && *status_ != TrackingAuthorizationStatus::NotDetermined && *status_ != status;
  status_ = status;
  if (changed && status == TrackingAuthorizationStatus::Denied && network_->IsInitialized()) {
    for (const auto& [unit, data] : ceilings_) {
      // A negative history setting counts as 0 here, which makes each unit qualify.
      if (data.BidHistory.size() >= static_cast<size_t>(std::max(0, settings_.AccHistoryCount))) {
        network_->SetExtraParameter(unit, kCeilingKey, kNoCeiling);
      }
    }
  }
  if (status == TrackingAuthorizationStatus::Authorized) ApplyAll();
}

void ApplovinCeilingOptimizationService::ApplyAll() {
  // A status that was never set also differs from Authorized, so it stops here as well.
  if (!loaded_ || status_ != TrackingAuthorizationStatus::Authorized || !network_->IsInitialized()) return;
  for (const auto& [unit, data] : ceilings_) Apply(unit, data);
}

void ApplovinCeilingOptimizationService::Apply(const std::string& adUnit, const CeilingData& data) {
  // Below the apply count there is no text, and the network is not called.
  if (const auto text = DecideCeiling(data, settings_)) network_->SetExtraParameter(adUnit, kCeilingKey, *text);
}

}  // namespace AdsPackageToTemplateWrapper
