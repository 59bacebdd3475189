#pragma once
/// The bidding partner's SDK, asked for a bid before some mediation loads; the
/// bid (or its error) travels to the mediation SDK as an opaque local extra
/// parameter of the ad unit. Desktop build: the recording stand-in keeps every
/// call and answers every request with an error at the next dispatch.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/main_thread_answers.h"

namespace engine::sdk {

enum class PartnerBidKind { Banner, Interstitial, VideoInterstitial, RewardedVideo };

struct PartnerBidRequest {
  PartnerBidKind kind = PartnerBidKind::Banner;
  std::string slotId;
  int width = 0;
  int height = 0;
  bool operator==(const PartnerBidRequest&) const = default;
};

/// A bid or the reason there is none; `payload` is opaque to the game.
struct PartnerBidResult {
  bool succeeded = false;
  std::string payload;
  bool operator==(const PartnerBidResult&) const = default;
};

class IBiddingPartner {
 public:
  virtual ~IBiddingPartner() = default;
  virtual void Initialize(std::string_view appId) = 0;
  /// Names the mediation SDK whose ad units the bids are for.
  virtual void SetMediationNetwork(std::string_view network) = 0;
  virtual void SetTestMode(bool testMode) = 0;
  virtual void SetLogging(bool enabled) = 0;
  /// `done` runs once on the main thread after the call returns, unless the
  /// request is cancelled first. Returns the request's id.
  virtual int RequestBid(const PartnerBidRequest& request, std::function<void(const PartnerBidResult&)> done) = 0;
  /// The request's answer is dropped; an unknown or answered id does nothing.
  virtual void CancelBid(int requestId) = 0;
};

/// Answers the outcome set with SetOutcome (an error by default), or never.
/// Main thread only.
class RecordingBiddingPartner final : public IBiddingPartner {
 public:
  enum class Outcome { Bids, Fails, NeverAnswers };

  explicit RecordingBiddingPartner(core::FrameLoop& loop) : answers_(loop) {}

  void Initialize(std::string_view appId) override { appIds_.emplace_back(appId); }
  void SetMediationNetwork(std::string_view network) override { network_ = network; }
  void SetTestMode(bool testMode) override { testMode_ = testMode; }
  void SetLogging(bool enabled) override { logging_ = enabled; }
  int RequestBid(const PartnerBidRequest& request, std::function<void(const PartnerBidResult&)> done) override;
  void CancelBid(int requestId) override { pending_.erase(requestId); }

  void SetOutcome(Outcome outcome) { outcome_ = outcome; }

  const std::vector<std::string>& InitializeCalls() const { return appIds_; }
  const std::string& MediationNetwork() const { return network_; }
  std::optional<bool> TestMode() const { return testMode_; }
  std::optional<bool> Logging() const { return logging_; }
  const std::vector<PartnerBidRequest>& Requests() const { return requests_; }
  /// Requests neither answered nor cancelled.
  size_t PendingRequests() const { return pending_.size(); }

 private:
  MainThreadAnswers answers_;
  Outcome outcome_ = Outcome::Fails;
  std::vector<std::string> appIds_;
  std::string network_;
  std::optional<bool> testMode_;
  std::optional<bool> logging_;
  std::vector<PartnerBidRequest> requests_;
  std::map<int, std::function<void(const PartnerBidResult&)>> pending_;
  int nextId_ = 1;
};

}  // namespace engine::sdk
