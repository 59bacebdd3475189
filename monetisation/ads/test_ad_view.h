#pragma once
/// What the test-ad network shows in the window: its full-screen card (a
/// title, the countdown, a close button) above every menu, taking every
/// touch while it is up, and its banner strips at the screen's edge.
///
/// | the network                  | the view, from the same frame's Update               |
/// |------------------------------|------------------------------------------------------|
/// | a card from Show             | the card root active, its title and countdown set    |
/// | the card's countdown runs    | "Reward in N" (rewarded) or "Closes in N", N rounded up |
/// | the countdown is over        | "Reward earned" (rewarded) or "Closing"              |
/// | the card hidden              | the card root inactive                               |
/// | a banner shown and filled    | the strip active at its position's edge              |
///
/// A card that comes and goes logs "Test ad card shown: <its title>" and
/// "Test ad card closed".
///
/// The close button closes the card (a rewarded one before its countdown
/// ends pays nothing); a tap elsewhere on the card is the ad's click. With no
/// test-ad network bound (another ad SDK, a test's recorder) nothing shows.

#include <memory>
#include <optional>
#include <string>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/sdk/ad_mediation.h"

namespace AdsPackageToTemplateWrapper {

/// The card's countdown line for `card`.
std::string TestAdCountdownText(const engine::sdk::TestAdCard& card);
/// The card's title line for a format.
std::string TestAdTitle(engine::sdk::AdFormat format);

class TestAdView final : public engine::scene::Behaviour {
 public:
  TestAdView() { ReceiveUpdates(kUpdate); }
  using Inject = engine::di::Deps<engine::di::Optional<engine::sdk::IAdMediation>>;
  void Construct(std::shared_ptr<engine::sdk::IAdMediation> network);

  // Scene settings.
  engine::scene::Ref<engine::scene::RectTransform> cardRoot;
  engine::scene::Ref<engine::scene::Text> title;
  engine::scene::Ref<engine::scene::Text> countdown;
  engine::scene::Ref<engine::scene::Button> closeButton;
  /// The card's face: a tap on it is the ad's click.
  engine::scene::Ref<engine::scene::Button> cardButton;
  engine::scene::Ref<engine::scene::RectTransform> bannerRoot;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override { clicks_.Dispose(); }

 private:
  void ShowBanner();

  std::shared_ptr<engine::sdk::TestAdNetwork> network_;
  std::optional<engine::sdk::TestAdCard> shown_;
  engine::rx::CompositeDisposable clicks_;
};

}  // namespace AdsPackageToTemplateWrapper
