/*
 * Works out whether the banner is wanted, may be loaded and is on screen, all in Update. That runs
 * on a finished menu change and when the network reports it is initialised, so a purchase or new
 * progress takes effect at the next such moment. The wish is kept in visible_ even while the
 * network cannot act on it, whereas shown_ changes only together with a show or hide request. Once
 * created, the banner is only shown and hidden.
 */
#include "monetisation/ads/banner_controller.h"

#include <utility>

#include "engine/sdk/ad_mediation.h"
#include "platform/config/config_values.h"

namespace AdsPackageToTemplateWrapper {

using Transitions::MenuType;

std::optional<std::string_view> BannerSwitchOf(MenuType menu) {
  switch (menu) {
    case MenuType::SplashMenu: return "ad_banner_splash_enabled";
    case MenuType::LevelMenu: return "ad_banner_levels_enabled";
    case MenuType::OptionMenu: return "ad_banner_options_enabled";
    case MenuType::InGameMenu: return "ad_banner_ingame_enabled";
    case MenuType::PauseMenu: return "ad_banner_pause_enabled";
    case MenuType::EndGameMenu: return "ad_banner_endgame_enabled";
    case MenuType::AdvertisementMenu: return "ad_banner_rewarded_enabled";
    case MenuType::ShopMenu: return "ad_banner_shop_enabled";
    case MenuType::ThemeMenu: return "ad_banner_theme_enabled";
    case MenuType::QuizMenu: return "ad_banner_quiz_enabled";
    case MenuType::DailyPuzzleMenu: return "ad_banner_daily_puzzle_enabled";
    case MenuType::LeaderboardMenu: return "ad_banner_leaderboard_enabled";
    case MenuType::ProfileMenu: return "ad_banner_profile_enabled";
    case MenuType::CollectionMenu: return "ad_banner_collection_enabled";
    // The achievements menu is never opened; it has no banner rather than an error.
    case MenuType::LoadingMenu:
    case MenuType::AchievementsMenu: return std::nullopt;
  }
  return std::nullopt;
}

BannerController::BannerController(std::shared_ptr<engine::sdk::IAdMediation> network,
                                   std::shared_ptr<Transitions::ICurrentMenuStateController> menus,
                                   std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                   std::shared_ptr<Lettora::Scripts::Runtime::Ads::IInterstitialPacingFacts> facts,
                                   std::shared_ptr<BannerSwitches> switches, AdUnitIds units)
    : network_(std::move(network)),
      menus_(std::move(menus)),
      config_(std::move(config)),
      facts_(std::move(facts)),
      switches_(std::move(switches)),
      units_(std::move(units)) {}

void BannerController::InitializeController() {
  Disposable.Add(menus_->CurrentMenuState().Subscribe([this](const Transitions::MenuState& state) {
    // An unfinished change leaves shownMenu_ alone, so an Update caused by the network in the
    // middle of it still uses the previous menu.
    if (state.TransitionState != Transitions::TransitionState::Done) return;
    shownMenu_ = state.Current;
    Update();
  }));
  Disposable.Add(network_->Initialized().Subscribe([this](engine::rx::Unit) { Update(); }));
}

engine::rx::Disposable BannerController::SubscribeObserver(engine::rx::ObserverPtr<bool> observer) {
  return shown_.SubscribeObserver(std::move(observer));
}

void BannerController::Update() {
  constexpr std::string_view kFetchLevel = "ad_banner_min_level_completed_to_fetch";
  // Before the configuration values are ready nothing is known: no banner.
  if (!config_->HasIntValue(kFetchLevel)) return;
  const bool removed = facts_->AdsRemoved();
  // A game's own function replaces the built-in table entirely: when it returns no key, the menu
  // has no banner and the table is not consulted.
  const auto key = switches_ && switches_->of ? switches_->of(shownMenu_) : BannerSwitchOf(shownMenu_);
  visible_.SetValue(!removed && key && config_->GetBoolValue(*key));
  // The furthest level completed is the level index of the last level won.
  if (!removed && facts_->LastLevelIndex() >= config_->GetIntValue(kFetchLevel)) {
    // This is never set back, so progress that later reads lower does not withdraw the permission.
    // The ad removal still does, through fetchAllowed.
    fetchedThisSession_ = true;
  }
  const bool fetchAllowed = fetchedThisSession_ && !removed;
  // Comes after the wish and the permission are updated, so both are current when the network's
  // initialisation runs Update again.
  if (!network_->IsInitialized()) return;
  // Creation also waits for a menu that wants the banner. With the level reached in a menu whose
  // switch is off, nothing is created until a later menu has its switch on.
  if (!created_ && fetchAllowed && visible_.Value()) {
    created_ = true;
    network_->CreateBanner(units_.banner, engine::sdk::BannerPosition::BottomCenter);
  }
  if (!created_) return;
  const bool show = visible_.Value();
  // Moving between two menus that both show the banner stops here, so the network gets no repeated
  // request.
  if (show == onScreen_) return;
  onScreen_ = show;
  shown_.SetValue(show);
  if (show) {
    network_->ShowBanner(units_.banner);
  } else {
    network_->HideBanner(units_.banner);
  }
}

}  // namespace AdsPackageToTemplateWrapper
