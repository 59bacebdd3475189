/*
 * Two classes split the work and hold no reference to each other: one turns the home screen's
 * press into a popup request, the other runs the popup itself. The kind DailyRewardPresentation is
 * what links them, so both must name the same one. The controller leaves the shared behaviour to
 * its base and adds only the kind, the exposer and the unlock text.
 */
#pragma once
/// The daily wheel's presentation popup (DailyRewardPresentation, 61), which a
/// press on the home screen's wheel button shows while the wheel is still
/// locked: the shared presentation popup, its unlock line naming the level of
/// "daily_bonus_min_level_to_show" once loading has completed.

#include <memory>

#include "engine/di/inject.h"
#include "foundations/streams/observable_contract.h"
#include "meta/popups/popup_close_relays.h"
#include "meta/popups/popup_exposers.h"
#include "meta/popups/presentation_popup.h"
#include "meta/popups/streams/popup_streams.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "platform/net/open_url_service.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::DailyReward {

/// The home screen's request for the presentation popup, as the composition root relays it.
struct WantToShowDailyRewardPresentationFromHome {
  // There are no fields, so any two requests are equal: the press itself is the whole message.
  bool operator==(const WantToShowDailyRewardPresentationFromHome&) const = default;
};

// Inject names the constructor's parameters in the same order; a dependency added to one has to be
// added to the other at the same place. The first five go to the base, and the last three stay
// here. The localisation manager is among those moved away, so this class reads it back through
// deps.
class DailyRewardPresentationPopupController final : public Popups::AbstractPresentationPopupController {
 public:
  using Base = Popups::AbstractPresentationPopupController;
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  using Exposer = engine::di::Id<"Popup/DailyRewardPresentation/Exposer", Popups::PresentationPopupExposer>;
  using Inject = engine::di::Deps<Popups::PresentationPopupCloseController, ::Transitions::IWantToBackStream, PopupController,
                                  Common::Web::IOpenUrlService, ::Localization::ILocalizationManager, Exposer,
                                  ::DefaultConfig::Runtime::IConfigValuesService, ::Loading::ILoadingCompletedStream>;
  DailyRewardPresentationPopupController(std::shared_ptr<Popups::PresentationPopupCloseController> close,
                                         std::shared_ptr<::Transitions::IWantToBackStream> back, std::shared_ptr<PopupController> popups,
                                         std::shared_ptr<Common::Web::IOpenUrlService> urls,
                                         std::shared_ptr<::Localization::ILocalizationManager> localization,
                                         std::shared_ptr<Popups::PresentationPopupExposer> exposer,
                                         std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                                         std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted)
      : Base({std::move(close), std::move(back), std::move(popups), std::move(urls), std::move(localization)}),
        exposer(std::move(exposer)),
        config(std::move(config)),
        loadingCompleted(std::move(loadingCompleted)) {}

  /// The unlock line: the level that opens the wheel, as a number of the language.
  static std::string UnlockLine(::Localization::ILocalizationManager& l, const ::DefaultConfig::Runtime::IConfigValuesService& config);

 protected:
  // Only assigns the base's fields; it subscribes to nothing.
  void Setup() override;
  // Runs the base's version first, then waits for the first loading signal to write the line.
  void InitializeController() override;

 private:
  // May be null; this class checks it before use. After Setup the base shares ownership of it.
  std::shared_ptr<Popups::PresentationPopupExposer> exposer;
  // Read when loading completes, not at construction, so values that arrive in between still
  // count.
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
};

// Each signal from the home screen becomes one popup request, with no check here of the wheel's
// lock or of the popup on show.
class DailyRewardPresentationPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using FromHome = Common::IObservable<WantToShowDailyRewardPresentationFromHome>;
  using Inject = engine::di::Deps<engine::di::Lazy<FromHome>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  explicit DailyRewardPresentationPopupRequests(engine::di::LazyRef<FromHome> home) : home(std::move(home)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  // Lazy, so building this object does not yet need the home screen's source to exist.
  engine::di::LazyRef<FromHome> home;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
