#pragma once
/// The rating request after a level: when it is due, the rating popup (a row
/// of stars, a rate button, a back button) and what its closing reason means.
///
/// | popup ends by                         | closing reason | outcome                          |
/// |---------------------------------------|----------------|----------------------------------|
/// | rate, stars below the threshold       | Decline (4)    | accepted, no store               |
/// | rate, stars at or above the threshold | Accept (2)     | store review, then accepted      |
/// | back button, back key, anything else  | that reason    | refused                          |
///
/// The store review falls back to the store page when either of its steps
/// fails; the rating still counts as accepted. The account keeps the outcome
/// (shared/account: "rate_application_clicked"), and an acceptance ends the
/// requests for good; a refusal keeps the reminders. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/sdk/store_review.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/popups/end_game_popups.h"
#include "meta/popups/streams/popup_streams.h"
#include "meta/settings/settings_links.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_startup.h"
#include "platform/net/open_url_service.h"
#include "game/ingame/burger_menu.h"
#include "shared/account/user_account_contracts.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Settings {

using Popups::PopupType;

enum class VisualState : int32_t { Active = 0, Inactive = 1 };

/// A star of the row: lit (Active) up to the chosen score.
struct RateStarButtonExposer {
  engine::scene::Ref<engine::scene::Button> button;
  engine::scene::Ref<engine::scene::Image> visualState;
  void SetVisualState(VisualState state);
};

/// The rate button: dimmed (Inactive) and not interactable until a star is chosen.
struct RateButtonExposer {
  engine::scene::Ref<engine::scene::Button> button;
  engine::scene::Ref<engine::scene::Image> visualState;
  engine::scene::Ref<engine::scene::Text> visualStateColor;
  void SetVisualState(VisualState state);
};

class RatePopupScript : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Button> BackButton;
  engine::scene::Ref<engine::scene::PlayableDirector> AppearTimeline;
  engine::scene::Ref<engine::scene::PlayableDirector> DisappearTimeline;
  RateButtonExposer RateButton;
  std::vector<RateStarButtonExposer> Stars;
};

inline const engine::core::Color kStarLit{1.0f, 0.78f, 0.2f, 1.0f};
inline const engine::core::Color kStarUnlit{0.55f, 0.57f, 0.62f, 1.0f};

/// Due at "rate_application_min_end_game_count" and every
/// "rate_application_reminder_frequency" levels after it, until accepted; a
/// frequency of 0 (or below) makes only the first index due.
class RateApplicationPopupShouldBeShownController final : public Popups::IRateApplicationPopupShouldBeShownController {
 public:
  using Inject = engine::di::Deps<User::IUserAccountAndPreferencesController, ::DefaultConfig::Runtime::IConfigValuesService>;
  using Interfaces = engine::di::Interfaces<Popups::IRateApplicationPopupShouldBeShownController>;

  RateApplicationPopupShouldBeShownController(std::shared_ptr<User::IUserAccountAndPreferencesController> user,
                                              std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config)
      : user_(std::move(user)), config_(std::move(config)) {}

  bool ShouldBeShown(int32_t levelIndex) override;

 private:
  std::shared_ptr<User::IUserAccountAndPreferencesController> user_;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_;
};

/// Opens the rating popup and runs it: its show requests and its hides go to
/// the router; the back key closes it too (the router leaves rating kinds to it).
class RateTheGamePopupController final : public Common::AbstractController,
                                         public Popups::IRateTheGamePopupController,
                                         public Popups::Streams::IFeaturePopupRequests,
                                         public Popups::Streams::IFeaturePopupHides {
 public:
  enum class PopupAction : int32_t { Back = 0, Submit = 1, EditScore = 2 };

  // Lazy: the popup queue reads the router, which reads these requests.
  using Inject = engine::di::Deps<engine::di::Id<"Popup/RateApplication", RatePopupScript>, ::DefaultConfig::Runtime::IConfigValuesService,
                                  engine::di::Lazy<::Popups::IPopupController<PopupType>>,
                                  engine::di::Optional<::Transitions::IWantToBackStream>>;
  using Interfaces = engine::di::Interfaces<Popups::IRateTheGamePopupController, Popups::Streams::IFeaturePopupRequests,
                                            Popups::Streams::IFeaturePopupHides>;

  RateTheGamePopupController(std::shared_ptr<RatePopupScript> popup, std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config,
                             engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups,
                             std::shared_ptr<::Transitions::IWantToBackStream> backKey = nullptr);

  void Open(PopupType type) override;
  int32_t MinScoreForNativeRating() const;
  int32_t Score() const { return score_; }

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToShowPopup<PopupType>> o) override {
    return requests_.AsObservable().SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Popups::WantToHidePopup> o) override {
    return hides_.AsObservable().SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  void OnState(const ::Popups::PopupState<PopupType>& state);
  void Reset();
  void StartLife();
  void Act(PopupAction action, int32_t star = 0);
  void ShowScore();

  std::shared_ptr<RatePopupScript> popup_;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> config_;
  engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups_;
  std::shared_ptr<::Transitions::IWantToBackStream> backKey_;
  engine::rx::Subject<::Popups::WantToShowPopup<PopupType>> requests_;
  engine::rx::Subject<::Popups::WantToHidePopup> hides_;
  /// The waits of the current popup life; cleared when it ends.
  engine::rx::CompositeDisposable life_;
  int32_t score_ = 0;
};

class IRateApplicationController {
 public:
  virtual ~IRateApplicationController() = default;
  /// true: the store's review (falling back to the store page); false: accepted, then the store page.
  virtual void HandleAcceptToRateApplication(bool showNativeRatingPopup) = 0;
};

/// The outcome of each rating popup, and the store review it may ask for.
class RateApplicationController final : public Common::AbstractController,
                                        public IRateApplicationController,
                                        public virtual Common::IObservable<User::RateApplicationAccepted>,
                                        public virtual Common::IObservable<User::RateApplicationRefused> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<::Localization::LocalizationInitializedInfo>,
                                  engine::di::Lazy<::Popups::IPopupController<PopupType>>, engine::sdk::IStoreReview,
                                  Common::Web::IOpenUrlService, SettingsLinks,
                                  engine::di::Optional<Common::IObservable<InGame::WantToRateApplicationFromBurgerMenu>>>;
  using Interfaces =
      engine::di::Interfaces<IRateApplicationController, Common::IObservable<User::RateApplicationAccepted>,
                             Common::IObservable<User::RateApplicationRefused>>;

  RateApplicationController(std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> loaded,
                            engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups,
                            std::shared_ptr<engine::sdk::IStoreReview> review,
                            std::shared_ptr<Common::Web::IOpenUrlService> opener, std::shared_ptr<SettingsLinks> links,
                            std::shared_ptr<Common::IObservable<InGame::WantToRateApplicationFromBurgerMenu>> fromBurgerMenu =
                                nullptr);

  void HandleAcceptToRateApplication(bool showNativeRatingPopup) override;

  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::RateApplicationAccepted> o) override {
    return accepted_.AsObservable().SubscribeObserver(std::move(o));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<User::RateApplicationRefused> o) override {
    return refused_.AsObservable().SubscribeObserver(std::move(o));
  }

 protected:
  void InitializeController() override;

 private:
  void OnState(const ::Popups::PopupState<PopupType>& state);
  void AskStoreReview();
  void OpenStorePage();

  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> loaded_;
  engine::di::LazyRef<::Popups::IPopupController<PopupType>> popups_;
  std::shared_ptr<engine::sdk::IStoreReview> review_;
  std::shared_ptr<Common::Web::IOpenUrlService> opener_;
  std::shared_ptr<SettingsLinks> links_;
  std::shared_ptr<Common::IObservable<InGame::WantToRateApplicationFromBurgerMenu>> fromBurgerMenu_;
  engine::rx::Subject<User::RateApplicationAccepted> accepted_;
  engine::rx::Subject<User::RateApplicationRefused> refused_;
  engine::rx::SerialDisposable popupStates_;
  /// Cleared at disposal, so a review answer that comes late reaches nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Lettora::Scripts::Runtime::Settings
