#pragma once
/// The banner: shown at the bottom of the screen in the menus whose switch is
/// on (never while loading, never once the ad removal is bought), loaded only
/// once the player has completed "ad_banner_min_level_completed_to_fetch"
/// levels in this run or an earlier part of it. The visibility follows a
/// change of menu once it is finished; during the change it keeps the
/// previous menu's.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "monetisation/ads/ads_wrapper.h"
#include "monetisation/ads/interstitial_pacing.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/safearea/safe_area.h"

namespace engine::sdk {
class IAdMediation;
}
namespace DefaultConfig::Runtime {
class IConfigValuesService;
}

namespace AdsPackageToTemplateWrapper {

/// The configuration switch of a menu's banner; none for a menu that never has one.
std::optional<std::string_view> BannerSwitchOf(Transitions::MenuType menu);

/// A game's own banner switches, when they differ from BannerSwitchOf's.
struct BannerSwitches {
  std::function<std::optional<std::string_view>(Transitions::MenuType)> of;
};

class BannerController final : public Common::AbstractController, public Common::Component::IBannerVisibilityStream {
 public:
  using Inject = engine::di::Deps<engine::sdk::IAdMediation, Transitions::ICurrentMenuStateController,
                                  ::DefaultConfig::Runtime::IConfigValuesService,
                                  Lettora::Scripts::Runtime::Ads::IInterstitialPacingFacts,
                                  engine::di::Optional<BannerSwitches>>;
  using Interfaces = engine::di::Interfaces<Common::Component::IBannerVisibilityStream>;

  BannerController(std::shared_ptr<engine::sdk::IAdMediation> network,
                   std::shared_ptr<Transitions::ICurrentMenuStateController> menus,
                   std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                   std::shared_ptr<Lettora::Scripts::Runtime::Ads::IInterstitialPacingFacts> facts,
                   std::shared_ptr<BannerSwitches> switches = nullptr, AdUnitIds units = {});

  /// The banner is wanted on screen (the safe area keeps its room while it is).
  const engine::rx::IReadOnlyReactiveProperty<bool>& BannerVisible() const { return visible_; }
  /// The banner on screen: its value now, then its changes.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<bool> observer) override;

 protected:
  void InitializeController() override;

 private:
  void Update();

  std::shared_ptr<engine::sdk::IAdMediation> network_;
  std::shared_ptr<Transitions::ICurrentMenuStateController> menus_;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_;
  std::shared_ptr<Lettora::Scripts::Runtime::Ads::IInterstitialPacingFacts> facts_;
  std::shared_ptr<BannerSwitches> switches_;
  AdUnitIds units_;
  engine::rx::ReactiveProperty<bool> visible_{false};
  Transitions::MenuType shownMenu_ = Transitions::MenuType::LoadingMenu;
  bool fetchedThisSession_ = false;
  bool created_ = false;
  bool onScreen_ = false;
  engine::rx::ReactiveProperty<bool> shown_{false};
};

}  // namespace AdsPackageToTemplateWrapper
