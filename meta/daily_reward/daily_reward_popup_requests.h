#pragma once
/// What the daily wheel asks of the popup queue: its popup when the home
/// screen asks for it, again when the rewarded-ad error popup that
/// interrupted a spin starts to close, and when the player leaves the premium
/// wheel it opened by its back button (never while it is already open), and
/// its close at the end of a visit; the popup asking to allow its reminder
/// after the first visit; and the moments the home screen could open it by
/// itself.

#include <memory>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "foundations/streams/hot_streams.h"
#include "foundations/streams/observable_contract.h"
#include "meta/daily_reward/daily_reward_controllers.h"
#include "meta/daily_reward/daily_reward_signals.h"
#include "meta/popups/streams/popup_streams.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::DailyReward {

/// The home screen's request for the wheel, as the composition root relays it (the home screen lies above this feature).
struct WantToShowDailyRewardPopupFromHome {
  bool operator==(const WantToShowDailyRewardPopupFromHome&) const = default;
};

class DailyRewardPopupRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  using FromHome = Common::IObservable<WantToShowDailyRewardPopupFromHome>;
  using BackFromPremium = Common::IObservable<PremiumDailyRewardLeftToClassic>;
  using Inject = engine::di::Deps<engine::di::Lazy<FromHome>, engine::di::Lazy<PopupController>, engine::di::Optional<BackFromPremium>>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  DailyRewardPopupRequests(engine::di::LazyRef<FromHome> home, engine::di::LazyRef<PopupController> popups,
                           std::shared_ptr<BackFromPremium> backFromPremium = nullptr)
      : home(std::move(home)), popups(std::move(popups)), backFromPremium(std::move(backFromPremium)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  engine::di::LazyRef<FromHome> home;
  engine::di::LazyRef<PopupController> popups;
  std::shared_ptr<BackFromPremium> backFromPremium;
};

/// The popup that asks to allow the daily reward's reminder, once the wheel
/// of the player's first visit has closed ("DailyReward_ConsumedCount" is
/// raised as the visit ends, so later visits find 2 or more).
class DailyRewardAskNotificationsRequests final : public Popups::Streams::IFeaturePopupRequests {
 public:
  using PopupController = ::Popups::IPopupController<Popups::PopupType>;
  using Inject = engine::di::Deps<IEveryDailyRewardConsumedStream, engine::di::Lazy<PopupController>, engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupRequests>;
  DailyRewardAskNotificationsRequests(std::shared_ptr<IEveryDailyRewardConsumedStream> visits, engine::di::LazyRef<PopupController> popups,
                                      std::shared_ptr<engine::io::IPreferences> preferences)
      : visits(std::move(visits)), popups(std::move(popups)), preferences(std::move(preferences)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) override;

 private:
  std::shared_ptr<IEveryDailyRewardConsumedStream> visits;
  engine::di::LazyRef<PopupController> popups;
  std::shared_ptr<engine::io::IPreferences> preferences;
};

/// Each time the home screen is open while the configuration asks for the
/// wheel to open by itself ("daily_bonus_display_automatically", off by
/// default) and the period's free spin waits; silent until the
/// configuration's start-up step has answered. The home screen reads the
/// switch itself, so nothing listens to this yet.
class IWantToShowDailyRewardPopupAutomaticallyStream : public virtual Common::IObservable<engine::rx::Unit> {};

class WantToShowDailyRewardPopupAutomaticallyStream final : public Common::AbstractHotStream<engine::rx::Unit>,
                                                            public IWantToShowDailyRewardPopupAutomaticallyStream {
 public:
  using Initialized = Common::IObservable<DailyRewardInitializedInfo>;
  using Inject = engine::di::Deps<Initialized, ::Transitions::ICurrentMenuStateStream, DailyRewardConfigurationController,
                                  DailyRewardAvailableController>;
  using Interfaces = engine::di::Interfaces<IWantToShowDailyRewardPopupAutomaticallyStream>;
  WantToShowDailyRewardPopupAutomaticallyStream(std::shared_ptr<Initialized> initialized,
                                                std::shared_ptr<::Transitions::ICurrentMenuStateStream> menus,
                                                std::shared_ptr<DailyRewardConfigurationController> configuration,
                                                std::shared_ptr<DailyRewardAvailableController> available)
      : initialized(std::move(initialized)), menus(std::move(menus)), configuration(std::move(configuration)), available(std::move(available)) {}

 protected:
  engine::rx::Observable<engine::rx::Unit> Describe() override;

 private:
  std::shared_ptr<Initialized> initialized;
  std::shared_ptr<::Transitions::ICurrentMenuStateStream> menus;
  std::shared_ptr<DailyRewardConfigurationController> configuration;
  std::shared_ptr<DailyRewardAvailableController> available;
};

class DailyRewardPopupHides final : public Popups::Streams::IFeaturePopupHides {
 public:
  using Inject = engine::di::Deps<IEveryDailyRewardConsumedStream>;
  using Interfaces = engine::di::Interfaces<Popups::Streams::IFeaturePopupHides>;
  explicit DailyRewardPopupHides(std::shared_ptr<IEveryDailyRewardConsumedStream> visits) : visits(std::move(visits)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> observer) override;

 private:
  std::shared_ptr<IEveryDailyRewardConsumedStream> visits;
};

}  // namespace Lettora::Scripts::Runtime::DailyReward
