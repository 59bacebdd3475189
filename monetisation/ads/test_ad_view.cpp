/*
 * Copies the test-ad network's state into scene objects by polling it. Update stores the current
 * card in shown_, matches the card's root and texts to it, then ShowBanner does the same for the
 * strip. The buttons only pass clicks to the network, so their effect appears once a later poll
 * reads the changed state.
 */
#include "monetisation/ads/test_ad_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace AdsPackageToTemplateWrapper {

using engine::sdk::AdFormat;
using engine::sdk::BannerPosition;

namespace {
constexpr std::string_view kTestAdViewTag = "Ads";
}  // namespace

std::string TestAdCountdownText(const engine::sdk::TestAdCard& card) {
  const bool rewarded = card.format == AdFormat::Rewarded;
  // Rounded up: "1" stays on screen until the very end, as a player reads a countdown.
  const double left = std::ceil(card.secondsLeft);
  // The negated test also sends NaN to the finished text. With 0.2 seconds left the value rounds
  // up to 1 and still counts.
  if (!(left > 0)) return rewarded ? "Reward earned" : "Closing";
  // The cap keeps the cast within the range of long long for huge or infinite times.
  const std::string seconds = std::to_string(static_cast<long long>(std::min(left, 1e9)));
  return (rewarded ? "Reward in " : "Closes in ") + seconds;
}

std::string TestAdTitle(AdFormat format) {
  return format == AdFormat::Rewarded ? "Rewarded test ad" : "Test ad";
}

void TestAdView::Construct(std::shared_ptr<engine::sdk::IAdMediation> network) {
  // Gives null for any other implementation, so later uses of network_ test it first.
  network_ = std::dynamic_pointer_cast<engine::sdk::TestAdNetwork>(std::move(network));
}

void TestAdView::Start() {
  if (auto* close = closeButton.Get()) {
    clicks_.Add(close->OnClick().Subscribe([this](engine::rx::Unit) {
      if (network_) network_->CloseCard();
    }));
  }
  if (auto* face = cardButton.Get()) {
    clicks_.Add(face->OnClick().Subscribe([this](engine::rx::Unit) {
      // Reports the card from the last Update, the one on screen when the player tapped.
      if (network_ && shown_) network_->Click(shown_->format, shown_->adUnit);
    }));
  }
  Update();
}

void TestAdView::Update() {
  // Read before shown_ is overwritten, so the logs mark only a change between card and no card.
  // One card replaced by another between two polls logs nothing.
  const bool wasShown = shown_.has_value();
  shown_ = network_ ? network_->Card() : std::nullopt;
  // The window tests wait for these lines rather than guess a card's pixels under a busy X server.
  if (shown_ && !wasShown) engine::core::Log::Info("Test ad card shown: " + TestAdTitle(shown_->format), kTestAdViewTag);
  if (!shown_ && wasShown) engine::core::Log::Info("Test ad card closed", kTestAdViewTag);
  if (auto* root = cardRoot.Get()) {
    if (root->GetGameObject().ActiveSelf() != shown_.has_value()) root->GetGameObject().SetActive(shown_.has_value());
  }
  if (shown_) {
    if (auto* text = title.Get(); text && text->GetText() != TestAdTitle(shown_->format)) {
      text->SetText(TestAdTitle(shown_->format));
    }
    if (auto* text = countdown.Get()) {
      std::string line = TestAdCountdownText(*shown_);
      if (text->GetText() != line) text->SetText(std::move(line));
    }
  }
  ShowBanner();
}

void TestAdView::ShowBanner() {
  auto* strip = bannerRoot.Get();
  if (!strip) return;
  if (!network_) return;
  const auto banners = network_->VisibleBanners();
  const bool on = !banners.empty();
  if (strip->GetGameObject().ActiveSelf() != on) strip->GetGameObject().SetActive(on);
  if (!on) return;
  // One strip serves all visible banners, and the first in the list picks its edge.
  const BannerPosition position = banners.front().second.position;
  const bool top =
      position == BannerPosition::TopLeft || position == BannerPosition::TopCenter || position == BannerPosition::TopRight;
  const float edge = top ? 1.0f : 0.0f;
  if (strip->AnchorMin().y == edge && strip->AnchorMax().y == edge) return;
  strip->SetAnchorMin({0, edge});
  strip->SetAnchorMax({1, edge});
  // The pivot sits on the same edge as the anchors, so a zero offset leaves the strip flush: at
  // the top, pivot 1 on anchor 1 makes it hang down into the screen.
  strip->SetPivot({0.5f, edge});
  strip->SetAnchoredPosition({0, 0});
}

}  // namespace AdsPackageToTemplateWrapper
