#include "engine/sdk/ad_mediation.h"

#include <stdexcept>

namespace engine::sdk {

std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::MRec: return "MRec";
  }
  return "Banner";
}

void RecordingAdMediation::RequireFullScreen(AdFormat format) {
  if (format != AdFormat::Interstitial && format != AdFormat::Rewarded) {
    throw std::invalid_argument("only interstitial and rewarded ads are loaded and shown by ad unit, not " +
                                std::string(ToString(format)));
  }
}

void RecordingAdMediation::Initialize(const std::vector<std::string>& adUnitIds) {
  initializeCalls_.push_back(adUnitIds);
  // The SDK starts once; later calls are recorded and change nothing.
  if (initializing_ || isInitialized_ || !initializeAnswers_) return;
  initializing_ = true;
  answers_.Post([this] {
    initializing_ = false;
    isInitialized_ = true;
    initialized_.OnNext(rx::Unit{});
  });
}

void RecordingAdMediation::SetExtraParameter(std::string_view adUnit, std::string_view key, std::string_view value) {
  extra_.insert_or_assign({std::string(adUnit), std::string(key)}, std::string(value));
}

void RecordingAdMediation::SetLocalExtraParameter(std::string_view adUnit, std::string_view key,
                                                  std::string_view value) {
  localExtra_.insert_or_assign({std::string(adUnit), std::string(key)}, std::string(value));
}

std::optional<std::string> RecordingAdMediation::ExtraParameter(std::string_view adUnit, std::string_view key) const {
  const auto it = extra_.find({std::string(adUnit), std::string(key)});
  if (it == extra_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> RecordingAdMediation::LocalExtraParameter(std::string_view adUnit,
                                                                     std::string_view key) const {
  const auto it = localExtra_.find({std::string(adUnit), std::string(key)});
  if (it == localExtra_.end()) return std::nullopt;
  return it->second;
}

void RecordingAdMediation::SetImpressionRevenue(double revenue, std::string precision) {
  revenue_ = revenue;
  precision_ = std::move(precision);
}

AdInfo RecordingAdMediation::MakeAd(AdFormat format, std::string_view adUnit) const {
  AdInfo ad;
  ad.adUnit = std::string(adUnit);
  ad.format = format;
  ad.networkName = "Recording";
  ad.networkPlacement = "recording-" + std::string(adUnit);
  ad.creativeIdentifier = "creative-1";
  ad.revenue = revenue_;
  ad.revenuePrecision = precision_;
  ad.waterfall = AdWaterfall{"Recording Waterfall", "", 0, {{"Recording", NetworkLoadState::Loaded, 0}}};
  return ad;
}

void RecordingAdMediation::Load(AdFormat format, std::string_view adUnit) {
  RequireFullScreen(format);
  loads_[Index(format)].emplace_back(adUnit);
  const std::string unit(adUnit);
  if (!isInitialized_) {
    answers_.Post([this, format, unit] {
      Events(format).loadFailed.OnNext({unit, {ad_error_code::kUnspecified, "the SDK is not initialised", "", {}}});
    });
    return;
  }
  switch (loadOutcome_[Index(format)]) {
    case AdLoadOutcome::NeverAnswers: return;
    case AdLoadOutcome::NoFill:
      answers_.Post([this, format, unit] {
        Events(format).loadFailed.OnNext(
            {unit, {ad_error_code::kNoFill, "No Fill", "", AdWaterfall{"Recording Waterfall", "", 0, {}}}});
      });
      return;
    case AdLoadOutcome::Fills:
      answers_.Post([this, format, unit] {
        AdInfo ad = MakeAd(format, unit);
        ready_[Index(format)].insert_or_assign(unit, ad);
        Events(format).loaded.OnNext(ad);
      });
      return;
  }
}

bool RecordingAdMediation::IsReady(AdFormat format, std::string_view adUnit) const {
  RequireFullScreen(format);
  return ready_[Index(format)].find(adUnit) != ready_[Index(format)].end();
}

void RecordingAdMediation::SetReady(AdFormat format, std::string_view adUnit, bool ready) {
  RequireFullScreen(format);
  auto& cache = ready_[Index(format)];
  if (ready) {
    cache.insert_or_assign(std::string(adUnit), MakeAd(format, adUnit));
  } else if (const auto it = cache.find(adUnit); it != cache.end()) {
    cache.erase(it);
  }
}

void RecordingAdMediation::Show(AdFormat format, std::string_view adUnit) {
  RequireFullScreen(format);
  shows_[Index(format)].emplace_back(adUnit);
  auto& ready = ready_[Index(format)];
  const auto it = ready.find(adUnit);
  if (it == ready.end() || open_) {
    const int code = open_ ? ad_error_code::kFullscreenAdAlreadyShowing : ad_error_code::kFullscreenAdNotReady;
    AdInfo ad = MakeAd(format, adUnit);
    answers_.Post([this, format, ad, code] {
      Events(format).displayFailed.OnNext({ad, {code, "The ad cannot be shown", "", {}}});
    });
    return;
  }
  AdInfo ad = it->second;
  ready.erase(it);
  const AdShowOutcome outcome = showOutcome_[Index(format)];
  if (outcome == AdShowOutcome::NeverAnswers) {
    open_ = ad;
    return;
  }
  if (outcome == AdShowOutcome::DisplayFails) {
    answers_.Post([this, format, ad] {
      Events(format).displayFailed.OnNext({ad, {ad_error_code::kAdDisplayFailed, "Display failed", "", {}}});
    });
    return;
  }
  open_ = ad;
  answers_.Post([this, format, ad, outcome] {
    Events(format).displayed.OnNext(ad);
    Events(format).revenue.OnNext(ad);
    if (outcome == AdShowOutcome::StaysOpen) return;
    answers_.Post([this, ad, outcome] { FinishShow(ad, outcome == AdShowOutcome::Completes); });
  });
}

void RecordingAdMediation::FinishShow(AdInfo ad, bool rewarded) {
  open_.reset();
  if (rewarded && ad.format == AdFormat::Rewarded) reward_.OnNext({ad, "reward", 1});
  Events(ad.format).hidden.OnNext(ad);
}

void RecordingAdMediation::Close(bool rewarded) {
  if (!open_) throw std::logic_error("no full-screen ad is open");
  answers_.Post([this, ad = *open_, rewarded] { FinishShow(ad, rewarded); });
}

void RecordingAdMediation::Click(AdFormat format, std::string_view adUnit) {
  answers_.Post([this, ad = MakeAd(format, adUnit)] { Events(ad.format).clicked.OnNext(ad); });
}

void RecordingAdMediation::PayImpression(AdFormat format, std::string_view adUnit) {
  answers_.Post([this, ad = MakeAd(format, adUnit)] { Events(ad.format).revenue.OnNext(ad); });
}

RecordingAdMediation::BannerState& RecordingAdMediation::BannerAt(std::string_view adUnit) {
  auto it = banners_.find(adUnit);
  if (it == banners_.end()) it = banners_.emplace(std::string(adUnit), BannerState{}).first;
  return it->second;
}

std::optional<RecordingAdMediation::BannerState> RecordingAdMediation::Banner(std::string_view adUnit) const {
  const auto it = banners_.find(adUnit);
  if (it == banners_.end()) return std::nullopt;
  return it->second;
}

void RecordingAdMediation::CreateBanner(std::string_view adUnit, BannerPosition position) {
  BannerState& banner = BannerAt(adUnit);
  ++banner.creations;
  banner.position = position;
  const std::string unit(adUnit);
  if (!isInitialized_) {
    answers_.Post([this, unit] {
      Events(AdFormat::Banner).loadFailed.OnNext({unit, {ad_error_code::kUnspecified, "the SDK is not initialised", "", {}}});
    });
    return;
  }
  switch (loadOutcome_[Index(AdFormat::Banner)]) {
    case AdLoadOutcome::NeverAnswers: return;
    case AdLoadOutcome::NoFill:
      answers_.Post([this, unit] {
        Events(AdFormat::Banner).loadFailed.OnNext({unit, {ad_error_code::kNoFill, "No Fill", "", {}}});
      });
      return;
    case AdLoadOutcome::Fills:
      answers_.Post([this, ad = MakeAd(AdFormat::Banner, unit)] {
        Events(AdFormat::Banner).loaded.OnNext(ad);
        Events(AdFormat::Banner).revenue.OnNext(ad);
      });
      return;
  }
}

void RecordingAdMediation::SetBannerBackgroundColor(std::string_view adUnit, core::Color color) {
  BannerState& banner = BannerAt(adUnit);
  banner.backgroundColor = color;
  ++banner.colorWrites;
}

void RecordingAdMediation::UpdateBannerPosition(std::string_view adUnit, BannerPosition position) {
  BannerState& banner = BannerAt(adUnit);
  banner.position = position;
  ++banner.moves;
}

}  // namespace engine::sdk
