/*
 * Picks the fixed data of one presentation popup by its exposer id, turns it into the unlock line
 * on the popup, and translates the home screen's signals into popup requests. The controller looks
 * its feature up once, in its constructor, and writes the line when loading completes. The request
 * stream works independently of the controllers: what they share is the popup kind, which has to
 * agree for a request to reach the matching popup.
 */
#include "game/home/splash_menu_presentation_popups.h"

#include <stdexcept>
#include <string>

#include "engine/rx/first.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/scene/text.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::Menus::Splash {

namespace {
using Keys = Lettora::Scripts::Runtime::DefaultConfig::DefaultConfigKeys;

// Besides its texts, each entry holds a pointer to the member of SplashMenuBuiltMenus that belongs
// to the feature, so one function can test a different flag per popup.
const PresentationFeature kDailyPuzzlePresentation{Popups::PopupType::DailyPuzzlePresentation, Keys::DailyPuzzleMinLevel,
                                                   "DailyPuzzle_Presentation_Popup_Subtitle",
                                                   "*Passer level {0} to unlock*", &SplashMenuBuiltMenus::dailyPuzzle};
const PresentationFeature kProfilePresentation{Popups::PopupType::ProfilePresentation, Keys::ProfileUnlockLevel,
                                               "Profile_Presentation_Popup_Subtitle", "*Pass level {0} to unlock*",
                                               &SplashMenuBuiltMenus::profile};
const PresentationFeature kLeaderboardPresentation{Popups::PopupType::LeaderboardPresentation,
                                                   "game_service_leaderboard_unlock_min_level_completed",
                                                   "Leaderboard_Presentation_Popup_Subtitle", "*Pass level {0} to unlock*",
                                                   &SplashMenuBuiltMenus::leaderboard};
}  // namespace

// Returns a reference to a constant that lives as long as the program. The controller's
// constructor calls this, so an id without a branch here throws while the controller is being
// built, before any popup is shown.
const PresentationFeature& PresentationFeatureOf(std::string_view exposerId) {
  if (exposerId == "Popup/DailyPuzzlePresentation/Exposer") return kDailyPuzzlePresentation;
  if (exposerId == "Popup/ProfilePresentation/Exposer") return kProfilePresentation;
  if (exposerId == "Popup/LeaderboardPresentation/Exposer") return kLeaderboardPresentation;
  throw std::logic_error("No presentation popup is bound under " + std::string(exposerId));
}

std::string PresentationUnlockLine(const PresentationFeature& feature, ::Localization::ILocalizationManager& l,
                                   const ::DefaultConfig::Runtime::IConfigValuesService& config,
                                   const std::shared_ptr<SplashMenuBuiltMenus>& builtMenus) {
  // Tested first, so the level is neither read nor formatted for a feature without its menu.
  if (!Built(builtMenus, feature.menu)) return l.Get("SplashMenu_Feature_Coming", "*Coming in a later version*");
  const std::string level = l.GetNumberStringFormat(static_cast<double>(config.GetIntValue(feature.levelKey)));
  // The level is the sole argument and belongs to the {0} in the text: 12 turns "*Pass level {0}
  // to unlock*" into "*Pass level 12 to unlock*".
  return l.Get(feature.subtitleKey, feature.subtitleFallback, {level});
}

template <engine::di::FixedString ExposerId>
void SplashMenuPresentationPopupController<ExposerId>::InitializeController() {
  AbstractPresentationPopupController::InitializeController();
  // First ends the subscription after one event, so the line is written once and later config
  // changes do not alter it. Disposable holds the subscription because the callback uses this.
  Disposable.Add((own.loadingCompletedStream->AsObservable() | engine::rx::First()).Subscribe([this](const engine::rx::Unit&) {
    // Looked up when loading completes, not at initialization; without an exposer or text the
    // popup keeps its line as it was.
    auto* unlock = own.popupExposer ? own.popupExposer->UnlockText.Get() : nullptr;
    if (unlock) {
      unlock->SetText(PresentationUnlockLine(feature, *own.localizationManager, *own.configValuesService, own.builtMenus));
    }
  }));
}

engine::rx::Disposable SplashMenuPresentationPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) {
  using Request = ::Popups::WantToShowPopup<Popups::PopupType>;
  // Builds a selector that ignores the signal's empty value and returns a request with the
  // captured kind.
  const auto as = [](Popups::PopupType kind) { return [kind](const auto&) { return Request{kind}; }; };
  // The lazy references are resolved here, at subscription, and not in the constructor, which
  // would need the home screen's controller too early.
  return engine::rx::Merge(daily.Get()->AsObservable() | engine::rx::Select(as(Popups::PopupType::DailyPuzzlePresentation)),
                           profile.Get()->AsObservable() | engine::rx::Select(as(Popups::PopupType::ProfilePresentation)),
                           leaderboard.Get()->AsObservable() |
                               engine::rx::Select(as(Popups::PopupType::LeaderboardPresentation)))
      .SubscribeObserver(std::move(observer));
}

// InitializeController is defined in this file, so the header's extern declarations rely on these
// instantiations. A further popup needs a line here, one in the header and a branch in
// PresentationFeatureOf.
template class SplashMenuPresentationPopupController<"Popup/DailyPuzzlePresentation/Exposer">;
template class SplashMenuPresentationPopupController<"Popup/ProfilePresentation/Exposer">;
template class SplashMenuPresentationPopupController<"Popup/LeaderboardPresentation/Exposer">;

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
