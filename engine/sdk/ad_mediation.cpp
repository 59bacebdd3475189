/*
 * Simulates an ad network in process: calls record what was asked, and the resulting events come
 * back later through the frame loop. ReadTestAdSettings turns key/value text into the outcomes and
 * timings the network follows. Answers without a delay go through answers_, while delayed ones
 * wait in timed_ until OnFrame finds them due. A filled full-screen load puts an ad in ready_;
 * Show takes it out and, unless display fails, places it in open_, the single full-screen slot
 * that FinishShow's closing events follow. Loads fill only once Initialize has been answered.
 * Banners bypass both stores and keep their state in banners_.
 */
#include "engine/sdk/ad_mediation.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine::sdk {

std::string_view ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::MRec: return "MRec";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "Banner";
}

bool TestAdSettings::operator==(const TestAdSettings& other) const {
  // 4 is the length of load, indexed by AdFormat; a new format has to change both, and kFormats
  // too.
  for (size_t i = 0; i < 4; ++i) {
    if (load[i] != other.load[i]) return false;
  }
  return loadDelaySeconds == other.loadDelaySeconds && interstitialSeconds == other.interstitialSeconds &&
         rewardedSeconds == other.rewardedSeconds && revenue == other.revenue;
}

namespace {

constexpr std::string_view kTestAdsTag = "TestAds";

// Returns a view into the same text, so it lives only as long as that text. '\r' is in the set so
// that files with CRLF line ends read the same as LF ones.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Matches exact lower-case words. NeverAnswers has no word here, so it can only be set through
// SetLoadOutcome.
std::optional<AdLoadOutcome> ReadMode(std::string_view value) {
  if (value == "fill") return AdLoadOutcome::Fills;
  if (value == "nofill") return AdLoadOutcome::NoFill;
  if (value == "error") return AdLoadOutcome::NetworkError;
  return std::nullopt;
}

/// A finite number of 0 or more, up to a day (a longer wait is a typing slip).
std::optional<double> ReadSeconds(std::string_view value) {
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be consumed, so "5s" is rejected. The range test is written as a negated
  // "inside" check because from_chars accepts "nan", for which every comparison is false.
  if (error != std::errc{} || end != value.data() + value.size() || !(number >= 0 && number <= 86400)) {
    return std::nullopt;
  }
  return number;
}

// False means an unknown key or an unreadable value, and settings is then unchanged. When a key
// comes twice, the last readable value wins.
bool ReadLine(std::string_view key, std::string_view value, TestAdSettings& settings) {
  constexpr std::pair<std::string_view, AdFormat> kFormats[] = {{"banner", AdFormat::Banner},
                                                                {"interstitial", AdFormat::Interstitial},
                                                                {"rewarded", AdFormat::Rewarded},
                                                                {"mrec", AdFormat::MRec}};
  for (const auto& [name, format] : kFormats) {
    if (key != name) continue;
    const auto mode = ReadMode(value);
    // The enum value is the array index, so the order of AdFormat matters here.
    if (mode) settings.load[static_cast<size_t>(format)] = *mode;
    return mode.has_value();
  }
  // Pairs each key with the address of its field. Revenue shares ReadSeconds and therefore its
  // upper limit of 86400.
  const std::pair<std::string_view, double*> numbers[] = {{"load_delay_seconds", &settings.loadDelaySeconds},
                                                          {"interstitial_seconds", &settings.interstitialSeconds},
                                                          {"rewarded_seconds", &settings.rewardedSeconds},
                                                          {"revenue", &settings.revenue}};
  for (const auto& [name, field] : numbers) {
    if (key != name) continue;
    const auto number = ReadSeconds(value);
    if (number) *field = *number;
    return number.has_value();
  }
  return false;
}

}  // namespace

TestAdSettings ReadTestAdSettings(std::string_view text) {
  TestAdSettings settings;
  size_t start = 0;
  int lineNumber = 0;
  // "<=" lets the last line be read without a trailing newline. For "a\nb" (size 3) end is 1, then
  // 3, and start becomes 4, which ends the loop. Empty text gives one blank line, which is
  // skipped.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // The comment is cut before the line is split, so a value cannot contain '#', and a line
    // holding only a comment counts as blank.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;
    const auto equals = line.find('=');
    const bool read = equals != std::string_view::npos &&
                      ReadLine(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), settings);
    if (!read) {
      core::Log::Warning("Test ads: line " + std::to_string(lineNumber) + " left out: " + std::string(line), kTestAdsTag);
    }
  }
  return settings;
}

TestAdSettings LoadTestAdSettings(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::ostringstream text;
  // An empty file inserts nothing and leaves the string empty, which gives the default settings.
  text << file.rdbuf();
  return ReadTestAdSettings(text.str());
}

TestAdNetwork::TestAdNetwork(core::FrameLoop& loop, TestAdSettings settings)
    : loop_(loop), settings_(settings), answers_(loop) {
  // The callback captures this, so the network must stay at one address while it is registered.
  frame_ = loop_.Add(core::Phase::Update, [this] { OnFrame(); });
}

void TestAdNetwork::After(double seconds, std::function<void()> answer) {
  if (seconds <= 0) {
    answers_.Post(std::move(answer));
    return;
  }
  // Stores the due time rather than the delay: asked at 10 with a delay of 0.5, the answer runs in
  // the first OnFrame at 10.5 or later.
  timed_.emplace_back(Now() + seconds, std::move(answer));
}

void TestAdNetwork::OnFrame() {
  // Waiting for displayed keeps Hidden from being raised before Displayed, even for a duration of
  // 0.
  if (open_ && open_->displayed && !playerCloses_ && open_->outcome != AdShowOutcome::StaysOpen &&
      open_->outcome != AdShowOutcome::NeverAnswers && Now() >= open_->shownAt + open_->duration) {
    const AdInfo ad = open_->ad;
    const bool rewarded = open_->outcome == AdShowOutcome::Completes;
    // The slot is emptied before the events are raised, so a Hidden handler can call Show for the
    // next ad without being told that one is already showing. The ad is copied first because reset
    // destroys it.
    open_.reset();
    FinishShow(ad, rewarded);
  }
  // Answers due now, in the order they were asked; one may queue others.
  const double now = Now();
  // Due answers are moved out before any runs: an answer may call After, which grows timed_ and
  // would invalidate the iterators of the loop below. What it adds waits for a later frame.
  std::vector<std::function<void()>> due;
  for (auto it = timed_.begin(); it != timed_.end();) {
    if (it->first <= now) {
      due.push_back(std::move(it->second));
      it = timed_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& answer : due) answer();
}

double TestAdNetwork::DurationOf(AdFormat format) const {
  // Any format but Rewarded gets the interstitial time; Show has already refused banners and MRec.
  return format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
}

std::optional<TestAdCard> TestAdNetwork::Card() const {
  if (!open_) return std::nullopt;
  // Clamped because a card can outlive its countdown. Shown at 10 for 5 seconds, it has 3 left at
  // 12 and 0 at 20.
  const double left = std::max(0.0, open_->shownAt + open_->duration - Now());
  return TestAdCard{open_->ad.format, open_->ad.adUnit, open_->duration, left};
}

void TestAdNetwork::CloseCard() {
  if (!open_) return;
  const bool over = Now() >= open_->shownAt + open_->duration;
  // A 5 second rewarded card closed after 4 seconds gives only Hidden. StaysOpen and Skipped cards
  // earn nothing here, however long they were open.
  const bool rewarded = over && open_->outcome == AdShowOutcome::Completes;
  const AdInfo ad = open_->ad;
  // The card is gone at once, while its closing events wait for the dispatch; Card() is empty in
  // between.
  open_.reset();
  answers_.Post([this, ad, rewarded] { FinishShow(ad, rewarded); });
}

std::vector<std::pair<std::string, TestAdNetwork::BannerState>> TestAdNetwork::VisibleBanners() const {
  std::vector<std::pair<std::string, BannerState>> visible;
  for (const auto& [unit, banner] : banners_) {
    // ShowBanner may come before the fill; the strip appears once both flags are set. The result
    // is ordered by ad unit, as the map is.
    if (banner.visible && banner.loaded) visible.emplace_back(unit, banner);
  }
  return visible;
}

// Callers run this first, so a refused format throws before anything is recorded or changed.
void TestAdNetwork::RequireFullScreen(AdFormat format) {
  if (format != AdFormat::Interstitial && format != AdFormat::Rewarded) {
    throw std::invalid_argument("only interstitial and rewarded ads are loaded and shown by ad unit, not " +
                                std::string(ToString(format)));
  }
}

void TestAdNetwork::Initialize(const std::vector<std::string>& adUnitIds) {
  initializeCalls_.push_back(adUnitIds);
  // The SDK starts once; later calls are recorded and change nothing.
  if (initializing_ || isInitialized_ || !initializeAnswers_) return;
  // Covers the gap until the dispatch, so a second call in that time cannot raise Initialized
  // twice.
  initializing_ = true;
  answers_.Post([this] {
    initializing_ = false;
    // Set before the event so that a handler can load ads right away.
    isInitialized_ = true;
    initialized_.OnNext(rx::Unit{});
  });
}

void TestAdNetwork::SetExtraParameter(std::string_view adUnit, std::string_view key, std::string_view value) {
  extra_.insert_or_assign({std::string(adUnit), std::string(key)}, std::string(value));
}

void TestAdNetwork::SetLocalExtraParameter(std::string_view adUnit, std::string_view key,
                                                  std::string_view value) {
  localExtra_.insert_or_assign({std::string(adUnit), std::string(key)}, std::string(value));
}

std::optional<std::string> TestAdNetwork::ExtraParameter(std::string_view adUnit, std::string_view key) const {
  // These maps have no transparent comparator, so a lookup needs a key of owned strings.
  const auto it = extra_.find({std::string(adUnit), std::string(key)});
  if (it == extra_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> TestAdNetwork::LocalExtraParameter(std::string_view adUnit,
                                                                     std::string_view key) const {
  const auto it = localExtra_.find({std::string(adUnit), std::string(key)});
  if (it == localExtra_.end()) return std::nullopt;
  return it->second;
}

void TestAdNetwork::SetImpressionRevenue(double revenue, std::string precision) {
  // Read by MakeAd when an ad is built. An ad already in ready_ keeps its earlier revenue, because
  // Show sends the stored copy.
  settings_.revenue = revenue;
  precision_ = std::move(precision);
}

AdInfo TestAdNetwork::MakeAd(AdFormat format, std::string_view adUnit) const {
  AdInfo ad;
  ad.adUnit = std::string(adUnit);
  ad.format = format;
  ad.networkName = "Test Network";
  ad.networkPlacement = "test-" + std::string(adUnit);
  ad.creativeIdentifier = "test-creative-1";
  ad.revenue = settings_.revenue;
  ad.revenuePrecision = precision_;
  // Seconds to whole milliseconds, cut rather than rounded: 0.5 becomes 500.
  const auto latency = static_cast<int64_t>(settings_.loadDelaySeconds * 1000);
  ad.waterfall = AdWaterfall{"Test Waterfall", "", latency, {{"Test Network", NetworkLoadState::Loaded, latency}}};
  return ad;
}

void TestAdNetwork::Load(AdFormat format, std::string_view adUnit) {
  RequireFullScreen(format);
  loads_[Index(format)].emplace_back(adUnit);
  // The answer runs after this call returns, when the caller's view may no longer be valid, so the
  // lambdas capture an owned copy.
  const std::string unit(adUnit);
  if (!isInitialized_) {
    answers_.Post([this, format, unit] {
      Events(format).loadFailed.OnNext({unit, {ad_error_code::kUnspecified, "the SDK is not initialised", "", {}}});
    });
    return;
  }
  AnswerLoad(format, unit, [this, format, unit] {
    AdInfo ad = MakeAd(format, unit);
    // Stored before Loaded is raised, so a handler can call IsReady or Show at once. A repeated
    // load replaces the earlier ad of the unit.
    ready_[Index(format)].insert_or_assign(unit, ad);
    Events(format).loaded.OnNext(ad);
  });
}

void TestAdNetwork::AnswerLoad(AdFormat format, const std::string& unit, std::function<void()> fill) {
  const double delay = settings_.loadDelaySeconds;
  // The outcome is chosen when the load is asked; a later SetLoadOutcome does not alter a load
  // already waiting. noFill is captured below for the same reason.
  switch (settings_.load[Index(format)]) {
    case AdLoadOutcome::NeverAnswers: return;
    case AdLoadOutcome::NoFill:
    case AdLoadOutcome::NetworkError: {
      const bool noFill = settings_.load[Index(format)] == AdLoadOutcome::NoFill;
      After(delay, [this, format, unit, noFill] {
        const AdWaterfall waterfall{"Test Waterfall", "", 0, {{"Test Network", NetworkLoadState::FailedToLoad, 0}}};
        Events(format).loadFailed.OnNext({unit,
                                          {noFill ? ad_error_code::kNoFill : ad_error_code::kNetworkError,
                                           noFill ? "No Fill" : "Network error", "", waterfall}});
      });
      return;
    }
    case AdLoadOutcome::Fills: After(delay, std::move(fill)); return;
  }
}

bool TestAdNetwork::IsReady(AdFormat format, std::string_view adUnit) const {
  RequireFullScreen(format);
  return ready_[Index(format)].find(adUnit) != ready_[Index(format)].end();
}

void TestAdNetwork::SetReady(AdFormat format, std::string_view adUnit, bool ready) {
  RequireFullScreen(format);
  auto& cache = ready_[Index(format)];
  if (ready) {
    cache.insert_or_assign(std::string(adUnit), MakeAd(format, adUnit));
  } else if (const auto it = cache.find(adUnit); it != cache.end()) {
    cache.erase(it);
  }
}

void TestAdNetwork::Show(AdFormat format, std::string_view adUnit) {
  RequireFullScreen(format);
  shows_[Index(format)].emplace_back(adUnit);
  auto& ready = ready_[Index(format)];
  const auto it = ready.find(adUnit);
  if (it == ready.end() || open_) {
    // An open card takes precedence when both reasons hold. Neither failure touches ready_, so an
    // ad refused because another is open can still be shown later.
    const int code = open_ ? ad_error_code::kFullscreenAdAlreadyShowing : ad_error_code::kFullscreenAdNotReady;
    AdInfo ad = MakeAd(format, adUnit);
    answers_.Post([this, format, ad, code] {
      Events(format).displayFailed.OnNext({ad, {code, "The ad cannot be shown", "", {}}});
    });
    return;
  }
  AdInfo ad = it->second;
  // Used up even if the display then fails, so the unit needs a new load. The copy above must come
  // first, as erase invalidates the iterator.
  ready.erase(it);
  const AdShowOutcome outcome = showOutcome_[Index(format)];
  if (outcome == AdShowOutcome::DisplayFails) {
    answers_.Post([this, format, ad] {
      Events(format).displayFailed.OnNext({ad, {ad_error_code::kAdDisplayFailed, "Display failed", "", {}}});
    });
    return;
  }
  // The countdown starts here, not at Displayed.
  open_ = OpenCard{ad, outcome, Now(), DurationOf(format)};
  // The card still holds the slot without any event, and blocks other shows until Close or
  // CloseCard.
  if (outcome == AdShowOutcome::NeverAnswers) return;
  answers_.Post([this, format, ad] {
    // The card may have been closed since Show; Displayed and revenue are raised even so.
    if (open_) open_->displayed = true;
    Events(format).displayed.OnNext(ad);
    Events(format).revenue.OnNext(ad);
  });
}

void TestAdNetwork::FinishShow(AdInfo ad, bool rewarded) {
  // The reward comes before Hidden, so a listener to Hidden already knows whether it was earned.
  // An interstitial pays none, even after Close(true).
  if (rewarded && ad.format == AdFormat::Rewarded) reward_.OnNext({ad, "reward", 1});
  Events(ad.format).hidden.OnNext(ad);
}

void TestAdNetwork::Close(bool rewarded) {
  // Unlike CloseCard, a call with no open card is an error, and the caller decides the reward
  // whatever the countdown says.
  if (!open_) throw std::logic_error("no full-screen ad is open");
  const AdInfo ad = open_->ad;
  open_.reset();
  answers_.Post([this, ad, rewarded] { FinishShow(ad, rewarded); });
}

void TestAdNetwork::Click(AdFormat format, std::string_view adUnit) {
  // MakeAd runs at the call, so the event carries the revenue set at that moment. Nothing checks
  // that the ad is on screen.
  answers_.Post([this, ad = MakeAd(format, adUnit)] { Events(ad.format).clicked.OnNext(ad); });
}

void TestAdNetwork::PayImpression(AdFormat format, std::string_view adUnit) {
  answers_.Post([this, ad = MakeAd(format, adUnit)] { Events(ad.format).revenue.OnNext(ad); });
}

// Creates a default state on first use, so width, colour or visibility may be set before
// CreateBanner; creations stays 0 until then. References remain valid as other units are added,
// since map nodes do not move.
TestAdNetwork::BannerState& TestAdNetwork::BannerAt(std::string_view adUnit) {
  auto it = banners_.find(adUnit);
  if (it == banners_.end()) it = banners_.emplace(std::string(adUnit), BannerState{}).first;
  return it->second;
}

std::optional<TestAdNetwork::BannerState> TestAdNetwork::Banner(std::string_view adUnit) const {
  const auto it = banners_.find(adUnit);
  if (it == banners_.end()) return std::nullopt;
  return it->second;
}

void TestAdNetwork::CreateBanner(std::string_view adUnit, BannerPosition position) {
  BannerState& banner = BannerAt(adUnit);
  // Counted and positioned even when the load then fails or is never answered.
  ++banner.creations;
  banner.position = position;
  const std::string unit(adUnit);
  if (!isInitialized_) {
    answers_.Post([this, unit] {
      Events(AdFormat::Banner).loadFailed.OnNext({unit, {ad_error_code::kUnspecified, "the SDK is not initialised", "", {}}});
    });
    return;
  }
  AnswerLoad(AdFormat::Banner, unit, [this, unit] {
    const AdInfo ad = MakeAd(AdFormat::Banner, unit);
    // Set before the event, so a Loaded handler already sees the strip in VisibleBanners if it was
    // shown. Revenue is paid at the fill, whether or not the banner is visible.
    BannerAt(unit).loaded = true;
    Events(AdFormat::Banner).loaded.OnNext(ad);
    Events(AdFormat::Banner).revenue.OnNext(ad);
  });
}

void TestAdNetwork::SetBannerBackgroundColor(std::string_view adUnit, core::Color color) {
  BannerState& banner = BannerAt(adUnit);
  banner.backgroundColor = color;
  // Counts calls, not changes: writing the same colour twice adds 2.
  ++banner.colorWrites;
}

void TestAdNetwork::UpdateBannerPosition(std::string_view adUnit, BannerPosition position) {
  BannerState& banner = BannerAt(adUnit);
  banner.position = position;
  // The position given to CreateBanner is not counted as a move.
  ++banner.moves;
}

}  // namespace engine::sdk
