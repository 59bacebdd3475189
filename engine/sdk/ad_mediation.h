#pragma once
/// The ad-mediation SDK: set-up flags, initialisation with the ad unit ids,
/// interstitial and rewarded ads loaded and shown by ad unit, one banner per
/// ad unit, the SDK's events per format, and the extra parameters of an ad
/// unit; also the ad network's advertiser-tracking flag. Desktop build: the
/// test-ad network, as ad SDKs have in test mode. It keeps every call,
/// initialises at the next dispatch, answers each load after a short delay
/// with the mode of its format (fill at first; a data file may set no-fill or
/// error), pays each impression a test revenue, and keeps the full-screen
/// card or banner strip on screen for the window to draw.
///
/// Every event is raised on the main thread, after the call that caused it
/// (a load: LoadDelay() seconds of real time later). A full-screen show:
///
/// | when          | Completes                         | Skipped   | StaysOpen            | DisplayFails  |
/// |---------------|-----------------------------------|-----------|----------------------|---------------|
/// | Show          | the card is on screen             | same      | same                 | -             |
/// | next dispatch | Displayed, RevenuePaid            | same      | same                 | DisplayFailed |
/// | the card ends | RewardReceived (rewarded), Hidden | Hidden    | Hidden on Close(...) |               |
///
/// The card ends after its duration, by itself (headless), or when the player
/// closes it (SetPlayerCloses, the window): a rewarded card closed before its
/// countdown is over pays no reward.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/core/math.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/sdk/main_thread_answers.h"

namespace engine::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, MRec };
std::string_view ToString(AdFormat format);

enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight };

/// Error codes the SDK reports; others may come as well.
namespace ad_error_code {
inline constexpr int kUnspecified = -1;
inline constexpr int kNoFill = 204;
inline constexpr int kAdLoadFailed = -5001;
inline constexpr int kAdDisplayFailed = -4205;
inline constexpr int kNetworkError = -1000;
inline constexpr int kNetworkTimeout = -1001;
inline constexpr int kNoNetwork = -1009;
inline constexpr int kFullscreenAdAlreadyShowing = -23;
inline constexpr int kFullscreenAdNotReady = -24;
inline constexpr int kNoActivity = -5601;
inline constexpr int kDontKeepActivitiesEnabled = -5602;
}  // namespace ad_error_code

/// How one network of the waterfall answered a load.
enum class NetworkLoadState { NotAttempted = 0, Loaded = 1, FailedToLoad = 2 };

struct AdNetworkResponse {
  std::string network;
  NetworkLoadState loadState = NetworkLoadState::NotAttempted;
  int64_t latencyMillis = 0;
  bool operator==(const AdNetworkResponse&) const = default;
};

/// The networks the SDK asked, in order, for one load.
struct AdWaterfall {
  std::string name;
  std::string testName;
  int64_t latencyMillis = 0;
  std::vector<AdNetworkResponse> responses;
  bool operator==(const AdWaterfall&) const = default;
};

/// One ad as the SDK describes it in its events.
struct AdInfo {
  std::string adUnit;
  AdFormat format = AdFormat::Banner;
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  /// Revenue of the impression in US dollars, and its precision text.
  double revenue = 0;
  std::string revenuePrecision;
  std::optional<AdWaterfall> waterfall;
  bool operator==(const AdInfo&) const = default;
};

struct AdError {
  int code = ad_error_code::kUnspecified;
  std::string message;
  std::string adLoadFailureInfo;
  std::optional<AdWaterfall> waterfall;
  bool operator==(const AdError&) const = default;
};

struct AdLoadFailure {
  std::string adUnit;
  AdError error;
  bool operator==(const AdLoadFailure&) const = default;
};

struct AdDisplayFailure {
  AdInfo ad;
  AdError error;
  bool operator==(const AdDisplayFailure&) const = default;
};

struct AdRewardReceived {
  AdInfo ad;
  std::string label;
  int amount = 0;
  bool operator==(const AdRewardReceived&) const = default;
};

/// What the game calls on the mediation SDK. Load, IsReady and Show take the
/// two full-screen formats only; another format is a programming error
/// (std::invalid_argument).
class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  // --- Set-up, before Initialize ---
  virtual void SetSdkKey(std::string_view key) = 0;
  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetVerboseLogging(bool verbose) = 0;
  /// Any time; the SDK applies it to later requests.
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SetTargetingKeywords(const std::vector<std::string>& keywords) = 0;
  /// Starts the SDK for these ad units; Initialized() fires once, later.
  virtual void Initialize(const std::vector<std::string>& adUnitIds) = 0;
  virtual rx::Observable<rx::Unit> Initialized() const = 0;
  virtual bool IsInitialized() const = 0;

  // --- Device facts the SDK knows ---
  virtual bool IsTablet() const = 0;
  /// Height of an adaptive banner across the full screen width, in density-independent pixels.
  virtual float AdaptiveBannerHeight() const = 0;

  // --- Per ad unit ---
  /// A text parameter sent with the ad unit's next requests.
  virtual void SetExtraParameter(std::string_view adUnit, std::string_view key, std::string_view value) = 0;
  /// A parameter kept on the device for the ad unit's adapters (a partner's bid).
  virtual void SetLocalExtraParameter(std::string_view adUnit, std::string_view key, std::string_view value) = 0;

  // --- Interstitial and rewarded ---
  virtual void Load(AdFormat format, std::string_view adUnit) = 0;
  virtual bool IsReady(AdFormat format, std::string_view adUnit) const = 0;
  virtual void Show(AdFormat format, std::string_view adUnit) = 0;

  // --- Banner: created once per ad unit, then shown, hidden, moved, recoloured ---
  virtual void CreateBanner(std::string_view adUnit, BannerPosition position) = 0;
  virtual void SetBannerWidth(std::string_view adUnit, float width) = 0;
  virtual void SetBannerBackgroundColor(std::string_view adUnit, core::Color color) = 0;
  virtual void UpdateBannerPosition(std::string_view adUnit, BannerPosition position) = 0;
  virtual void ShowBanner(std::string_view adUnit) = 0;
  virtual void HideBanner(std::string_view adUnit) = 0;
  virtual void StartBannerAutoRefresh(std::string_view adUnit) = 0;
  virtual void StopBannerAutoRefresh(std::string_view adUnit) = 0;

  // --- Debug screens ---
  virtual void ShowMediationDebugger() = 0;
  virtual void ShowCreativeDebugger() = 0;

  // --- Events, per format ---
  virtual rx::Observable<AdInfo> Loaded(AdFormat format) const = 0;
  virtual rx::Observable<AdLoadFailure> LoadFailed(AdFormat format) const = 0;
  virtual rx::Observable<AdInfo> Displayed(AdFormat format) const = 0;
  virtual rx::Observable<AdDisplayFailure> DisplayFailed(AdFormat format) const = 0;
  virtual rx::Observable<AdInfo> Hidden(AdFormat format) const = 0;
  virtual rx::Observable<AdInfo> Clicked(AdFormat format) const = 0;
  /// One per paid impression, every format (the medium rectangle included).
  virtual rx::Observable<AdInfo> RevenuePaid(AdFormat format) const = 0;
  virtual rx::Observable<AdRewardReceived> RewardReceived() const = 0;
};

/// The ad network's advertiser-tracking flag, set from the player's consent.
class IAdvertiserTracking {
 public:
  virtual ~IAdvertiserTracking() = default;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

/// Keeps every value set.
class RecordingAdvertiserTracking final : public IAdvertiserTracking {
 public:
  void SetAdvertiserTrackingEnabled(bool enabled) override { calls_.push_back(enabled); }
  const std::vector<bool>& Calls() const { return calls_; }
  /// The last value set, if any.
  std::optional<bool> Enabled() const { return calls_.empty() ? std::nullopt : std::optional<bool>(calls_.back()); }

 private:
  std::vector<bool> calls_;
};

enum class AdLoadOutcome { Fills, NoFill, NetworkError, NeverAnswers };
enum class AdShowOutcome { Completes, Skipped, StaysOpen, DisplayFails, NeverAnswers };

/// How the test-ad network answers: per format, a load's outcome, and the
/// times of real seconds it takes.
struct TestAdSettings {
  AdLoadOutcome load[4] = {AdLoadOutcome::Fills, AdLoadOutcome::Fills, AdLoadOutcome::Fills, AdLoadOutcome::Fills};
  double loadDelaySeconds = 0.5;
  double interstitialSeconds = 3;
  double rewardedSeconds = 5;
  /// Revenue of each test impression, in US dollars.
  double revenue = 0.01;
  bool operator==(const TestAdSettings&) const;
};

/// Reads the data file's text: one "key = value" a line, '#' starts a
/// comment. Keys: "banner", "interstitial", "rewarded", "mrec" (values
/// "fill", "nofill", "error"), "load_delay_seconds", "interstitial_seconds",
/// "rewarded_seconds", "revenue" (numbers, 0 or more). A line that does not
/// read is left out, with one warning naming it.
TestAdSettings ReadTestAdSettings(std::string_view text);
/// The data file at `path`; the defaults when there is none.
TestAdSettings LoadTestAdSettings(const std::filesystem::path& path);
/// The data file's name in the game's data folder.
inline constexpr std::string_view kTestAdSettingsFile = "test_ads.txt";

/// The full-screen test ad on screen, from Show until it is hidden.
struct TestAdCard {
  AdFormat format = AdFormat::Interstitial;
  std::string adUnit;
  /// Real seconds of its countdown; the reward is earned at its end.
  double duration = 0;
  double secondsLeft = 0;
};

/// The test-ad network (see the header's table). A load before Initialize
/// fails with kUnspecified; a show of an ad that is not ready fails to
/// display with kFullscreenAdNotReady, and one while another full-screen ad
/// is open with kFullscreenAdAlreadyShowing. A shown ad is no longer ready.
/// Main thread only.
class TestAdNetwork final : public IAdMediation {
 public:
  struct BannerState {
    BannerPosition position = BannerPosition::BottomCenter;
    std::optional<float> width;
    std::optional<core::Color> backgroundColor;
    bool visible = false;
    bool autoRefresh = true;
    /// CreateBanner calls for the ad unit (more than one is a fault of the caller).
    int creations = 0;
    int colorWrites = 0;
    int moves = 0;
    /// An ad has filled the banner (a strip shows only then).
    bool loaded = false;
  };

  explicit TestAdNetwork(core::FrameLoop& loop, TestAdSettings settings = {});

  void SetSdkKey(std::string_view key) override { sdkKey_ = key; }
  void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
  void SetDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
  void SetVerboseLogging(bool verbose) override { verbose_ = verbose; }
  void SetHasUserConsent(bool consent) override { consent_.push_back(consent); }
  void SetUserId(std::string_view userId) override { userIds_.emplace_back(userId); }
  void SetTargetingKeywords(const std::vector<std::string>& keywords) override { keywords_.push_back(keywords); }
  void Initialize(const std::vector<std::string>& adUnitIds) override;
  rx::Observable<rx::Unit> Initialized() const override { return initialized_.AsObservable(); }
  bool IsInitialized() const override { return isInitialized_; }
  bool IsTablet() const override { return tablet_; }
  float AdaptiveBannerHeight() const override { return adaptiveHeight_; }
  void SetExtraParameter(std::string_view adUnit, std::string_view key, std::string_view value) override;
  void SetLocalExtraParameter(std::string_view adUnit, std::string_view key, std::string_view value) override;
  void Load(AdFormat format, std::string_view adUnit) override;
  bool IsReady(AdFormat format, std::string_view adUnit) const override;
  void Show(AdFormat format, std::string_view adUnit) override;
  void CreateBanner(std::string_view adUnit, BannerPosition position) override;
  void SetBannerWidth(std::string_view adUnit, float width) override { BannerAt(adUnit).width = width; }
  void SetBannerBackgroundColor(std::string_view adUnit, core::Color color) override;
  void UpdateBannerPosition(std::string_view adUnit, BannerPosition position) override;
  void ShowBanner(std::string_view adUnit) override { BannerAt(adUnit).visible = true; }
  void HideBanner(std::string_view adUnit) override { BannerAt(adUnit).visible = false; }
  void StartBannerAutoRefresh(std::string_view adUnit) override { BannerAt(adUnit).autoRefresh = true; }
  void StopBannerAutoRefresh(std::string_view adUnit) override { BannerAt(adUnit).autoRefresh = false; }
  void ShowMediationDebugger() override { ++mediationDebuggerOpens_; }
  void ShowCreativeDebugger() override { ++creativeDebuggerOpens_; }
  rx::Observable<AdInfo> Loaded(AdFormat format) const override { return Events(format).loaded.AsObservable(); }
  rx::Observable<AdLoadFailure> LoadFailed(AdFormat format) const override {
    return Events(format).loadFailed.AsObservable();
  }
  rx::Observable<AdInfo> Displayed(AdFormat format) const override { return Events(format).displayed.AsObservable(); }
  rx::Observable<AdDisplayFailure> DisplayFailed(AdFormat format) const override {
    return Events(format).displayFailed.AsObservable();
  }
  rx::Observable<AdInfo> Hidden(AdFormat format) const override { return Events(format).hidden.AsObservable(); }
  rx::Observable<AdInfo> Clicked(AdFormat format) const override { return Events(format).clicked.AsObservable(); }
  rx::Observable<AdInfo> RevenuePaid(AdFormat format) const override { return Events(format).revenue.AsObservable(); }
  rx::Observable<AdRewardReceived> RewardReceived() const override { return reward_.AsObservable(); }

  // --- Outcomes a test sets ---
  void SetInitializeAnswers(bool answers) { initializeAnswers_ = answers; }
  void SetLoadOutcome(AdFormat format, AdLoadOutcome outcome) { settings_.load[Index(format)] = outcome; }
  const TestAdSettings& Settings() const { return settings_; }
  void SetShowOutcome(AdFormat format, AdShowOutcome outcome) { showOutcome_[Index(format)] = outcome; }
  /// An ad of the ad unit becomes ready without a load event, or (false) the
  /// ready one expires, as a device's cached ad does after a while.
  void SetReady(AdFormat format, std::string_view adUnit, bool ready);
  /// Revenue and precision of each paid impression from now on.
  void SetImpressionRevenue(double revenue, std::string precision = "exact");
  void SetIsTablet(bool tablet) { tablet_ = tablet; }
  void SetAdaptiveBannerHeight(float height) { adaptiveHeight_ = height; }
  /// Closes the full-screen ad left open by StaysOpen, with or without its reward, at the next dispatch.
  void Close(bool rewarded);

  // --- The card, as the window draws it ---
  /// The window's player closes cards: they no longer end by themselves.
  void SetPlayerCloses(bool playerCloses) { playerCloses_ = playerCloses; }
  std::optional<TestAdCard> Card() const;
  /// The player's close: at the next dispatch the card is hidden, with its
  /// reward only when the countdown was over. Nothing without a card.
  void CloseCard();
  /// The banner strips on screen (ad unit -> its state).
  std::vector<std::pair<std::string, BannerState>> VisibleBanners() const;
  /// The player taps the ad of a format that is shown (a banner: created), at the next dispatch.
  void Click(AdFormat format, std::string_view adUnit);
  /// A paid impression of any format (the medium rectangle has no other call), at the next dispatch.
  void PayImpression(AdFormat format, std::string_view adUnit);

  // --- What was asked ---
  const std::string& SdkKey() const { return sdkKey_; }
  std::optional<bool> AgeRestricted() const { return ageRestricted_; }
  std::optional<bool> DoNotSell() const { return doNotSell_; }
  std::optional<bool> VerboseLogging() const { return verbose_; }
  /// Every has-user-consent value set, in order.
  const std::vector<bool>& ConsentCalls() const { return consent_; }
  const std::vector<std::string>& UserIds() const { return userIds_; }
  const std::vector<std::vector<std::string>>& TargetingKeywordCalls() const { return keywords_; }
  /// The ad unit lists of every Initialize call, in order.
  const std::vector<std::vector<std::string>>& InitializeCalls() const { return initializeCalls_; }
  std::optional<std::string> ExtraParameter(std::string_view adUnit, std::string_view key) const;
  std::optional<std::string> LocalExtraParameter(std::string_view adUnit, std::string_view key) const;
  /// Ad units of every Load and Show of a format, in call order.
  std::vector<std::string> Loads(AdFormat format) const { return loads_[Index(format)]; }
  std::vector<std::string> Shows(AdFormat format) const { return shows_[Index(format)]; }
  /// The banner of an ad unit, if it was ever touched.
  std::optional<BannerState> Banner(std::string_view adUnit) const;
  int MediationDebuggerOpens() const { return mediationDebuggerOpens_; }
  int CreativeDebuggerOpens() const { return creativeDebuggerOpens_; }

 private:
  struct FormatEvents {
    rx::Subject<AdInfo> loaded;
    rx::Subject<AdLoadFailure> loadFailed;
    rx::Subject<AdInfo> displayed;
    rx::Subject<AdDisplayFailure> displayFailed;
    rx::Subject<AdInfo> hidden;
    rx::Subject<AdInfo> clicked;
    rx::Subject<AdInfo> revenue;
  };
  static constexpr size_t kFormats = 4;
  static size_t Index(AdFormat format) { return static_cast<size_t>(format); }
  static void RequireFullScreen(AdFormat format);
  const FormatEvents& Events(AdFormat format) const { return events_[Index(format)]; }
  FormatEvents& Events(AdFormat format) { return events_[Index(format)]; }
  AdInfo MakeAd(AdFormat format, std::string_view adUnit) const;
  BannerState& BannerAt(std::string_view adUnit);
  void FinishShow(AdInfo ad, bool rewarded);
  /// Answers a load with the mode of its format after the load delay; `fill` on a fill.
  void AnswerLoad(AdFormat format, const std::string& unit, std::function<void()> fill);

  struct OpenCard {
    AdInfo ad;
    AdShowOutcome outcome = AdShowOutcome::Completes;
    double shownAt = 0;
    double duration = 0;
    /// Displayed has been raised: the card may end from then on.
    bool displayed = false;
  };
  double Now() const { return loop_.GetClocks().UnscaledTime(); }
  double DurationOf(AdFormat format) const;
  /// Runs `answer` once `seconds` of real time have passed (at the next dispatch for 0).
  void After(double seconds, std::function<void()> answer);
  void OnFrame();

  core::FrameLoop& loop_;
  TestAdSettings settings_;
  MainThreadAnswers answers_;
  core::FrameCallbackHandle frame_;
  std::vector<std::pair<double, std::function<void()>>> timed_;
  bool playerCloses_ = false;
  std::string sdkKey_;
  std::optional<bool> ageRestricted_;
  std::optional<bool> doNotSell_;
  std::optional<bool> verbose_;
  std::vector<bool> consent_;
  std::vector<std::string> userIds_;
  std::vector<std::vector<std::string>> keywords_;
  std::vector<std::vector<std::string>> initializeCalls_;
  bool initializeAnswers_ = true;
  bool initializing_ = false;
  bool isInitialized_ = false;
  bool tablet_ = false;
  float adaptiveHeight_ = 50;
  std::string precision_ = "exact";
  std::map<std::pair<std::string, std::string>, std::string> extra_;
  std::map<std::pair<std::string, std::string>, std::string> localExtra_;
  AdShowOutcome showOutcome_[kFormats] = {AdShowOutcome::Completes, AdShowOutcome::Completes,
                                          AdShowOutcome::Completes, AdShowOutcome::Completes};
  std::vector<std::string> loads_[kFormats];
  std::vector<std::string> shows_[kFormats];
  /// Loaded and not yet shown, per format: ad unit -> its ad.
  std::map<std::string, AdInfo, std::less<>> ready_[kFormats];
  /// The full-screen ad on screen, from Show until it is hidden.
  std::optional<OpenCard> open_;
  std::map<std::string, BannerState, std::less<>> banners_;
  FormatEvents events_[kFormats];
  rx::Subject<rx::Unit> initialized_;
  rx::Subject<AdRewardReceived> reward_;
  int mediationDebuggerOpens_ = 0;
  int creativeDebuggerOpens_ = 0;
};

}  // namespace engine::sdk
