/*
 * Two controllers share the rating request. One waits for the configuration signal, then follows
 * the account's finished-levels count and publishes whether a request is due. The other waits for
 * the texts signal, then turns button clicks and closed rating popups into accepted or refused
 * notifications. They never call each other: the due state is worked out from values read from the
 * account, and the answers leave as observables. Both subscribe in InitializeController, so
 * nothing is followed before that call.
 */
#pragma once
/// The rating request: whether it is due, and the player's answer.
///
/// Due, recomputed at each change of the finished-levels count once the
/// configuration values are ready:
///
/// | last answer          | due when                                    |
/// |----------------------|---------------------------------------------|
/// | an acceptance        | never                                       |
/// | none (count 0 kept)  | finished >= "rate_application_min_end_game_count" |
/// | a refusal at N       | finished - N >= "rate_application_reminder_frequency" |
///
/// Answers, once the texts are loaded: the options menu's rate button always
/// accepts; a rating popup closed with Accept accepts, closed any other way
/// refuses. Accepting opens the store page through the URL opener.
#include <memory>
#include <string>
#include <utility>

#include "shared/account/user_account_contracts.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "platform/config/config_values.h"
#include "platform/localisation/localization_manager.h"
#include "platform/localisation/localization_startup.h"
#include "platform/net/open_url_service.h"
#include "sample/menus/popup_type.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::RateApplication {

using Popups::Entities::PopupType;
using SamplePopupController = ::Popups::IPopupController<PopupType>;

// Picks out kinds 5, 6 and 7. A new rating kind has to be added here too, or closing its popup
// gives neither an acceptance nor a refusal.
struct RateApplicationPopupHelper {
  static constexpr bool IsRateApplicationPopup(PopupType type) {
    return type == PopupType::RateApplicationAfterEndGameRetry || type == PopupType::RateApplicationAfterEndGameSplash ||
           type == PopupType::RateApplicationAfterEndGameNext;
  }
};

/// The store page when the text table has no address of its own.
inline constexpr const char* kStorePageFallback = "https://play.google.com/store/apps/details?id=com.brovikworks.omnibase";

// Publishes the due state as a reactive value. The account's answer values are read when a count
// arrives, not subscribed to, so a new answer shows in the result at the next count.
class RateApplicationPopupShouldBeShownController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>,
                                  ::DefaultConfig::Runtime::IConfigValuesService, ::User::IUserAccountAndPreferencesController>;

  RateApplicationPopupShouldBeShownController(
      std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> configReady,
      std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values,
      std::shared_ptr<::User::IUserAccountAndPreferencesController> account)
      : configReady(std::move(configReady)), values(std::move(values)), account(std::move(account)) {}

  // The reference points at a member, so it is valid only while this controller lives.
  const engine::rx::IReadOnlyReactiveProperty<bool>& RateApplicationShouldBeShown() const { return rateApplicationShouldBeShown; }
  bool IsDue() const { return rateApplicationShouldBeShown.Value(); }

 protected:
  void InitializeController() override {
    Disposable.Add(configReady->Subscribe([this](const ::DefaultConfig::Runtime::ConfigValuesInitializedInfo&) {
      // A repeated configuration signal stops here; without the flag each one would add another
      // subscription to the count.
      if (following) return;
      following = true;
      // This inner subscription starts only after the configuration is ready, because Due reads
      // both thresholds from it. The lambda holds a plain this, so the subscription must not
      // outlive the controller.
      Disposable.Add(account->TotalSessionsCompleted().Subscribe(
          [this](const ::User::TotalSessionsCompleted& total) { rateApplicationShouldBeShown.SetValue(Due(total.GamesCount)); }));
    }));
  }

 private:
  bool Due(int total) const {
    // An earlier acceptance wins over both thresholds, whatever the count is.
    if (account->RateApplicationClicked().Value().Toggled) return false;
    const int last = account->RateApplicationLastSubmittedSession().Value().GamesCountIndex;
    // Zero stands for no kept refusal, so the whole count is compared: with a minimum of 5, a
    // total of 4 is not due and 5 is.
    if (last == 0) return total >= values->GetIntValue("rate_application_min_end_game_count");
    // After a refusal only the levels finished since then count: refused at 5 with a frequency of
    // 3, a total of 7 gives 2 and is not due, 8 gives 3 and is.
    return total - last >= values->GetIntValue("rate_application_reminder_frequency");
  }

  std::shared_ptr<Common::IObservable<::DefaultConfig::Runtime::ConfigValuesInitializedInfo>> configReady;
  std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> values;
  std::shared_ptr<::User::IUserAccountAndPreferencesController> account;
  // Starts false, so a reader that asks before the configuration is ready is told that no request
  // is due.
  engine::rx::ReactiveProperty<bool> rateApplicationShouldBeShown{false};
  bool following = false;
};

// Gathers the answers from two sources, the button and the popup queue, and offers each outcome as
// its own observable type.
class RateApplicationController final : public Common::AbstractController,
                                        public virtual Common::IObservable<::User::RateApplicationAccepted>,
                                        public virtual Common::IObservable<::User::RateApplicationRefused> {
 public:
  using Button = Common::Component::Runtime::IButton;
  using Inject = engine::di::Deps<Common::IObservable<::Localization::LocalizationInitializedInfo>, ::Localization::ILocalizationManager,
                                  engine::di::Id<"OptionsMenu/RateApplicationButton", Button>, SamplePopupController,
                                  Common::Web::IOpenUrlService>;
  using Interfaces =
      engine::di::Interfaces<Common::IObservable<::User::RateApplicationAccepted>, Common::IObservable<::User::RateApplicationRefused>>;

  RateApplicationController(std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> textsReady,
                            std::shared_ptr<::Localization::ILocalizationManager> texts, std::shared_ptr<Button> rateButton,
                            std::shared_ptr<SamplePopupController> popups, std::shared_ptr<Common::Web::IOpenUrlService> opener)
      : textsReady(std::move(textsReady)),
        texts(std::move(texts)),
        rateButton(std::move(rateButton)),
        popups(std::move(popups)),
        opener(std::move(opener)) {}

  // The observer's type selects the overload, which passes it to the matching subject.
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::User::RateApplicationAccepted> observer) override {
    return accepted.SubscribeObserver(std::move(observer));
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::User::RateApplicationRefused> observer) override {
    return refused.SubscribeObserver(std::move(observer));
  }

  void HandleAcceptToRateApplication() {
    // The acceptance goes out before the store page is opened, so observers are notified ahead of
    // the call to the opener. The page address comes from the text table, which is why clicks are
    // followed only once the texts are ready.
    accepted.OnNext({});
    opener->OpenUrl(texts->Get("RateApplication_Android_URL", kStorePageFallback));
  }

 protected:
  void InitializeController() override {
    Disposable.Add(textsReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
      // Guards against a second texts signal, which would otherwise subscribe again and make one
      // click accept twice.
      if (answering) return;
      answering = true;
      Disposable.Add(rateButton->OnClickAsObservable().Subscribe([this](engine::rx::Unit) { HandleAcceptToRateApplication(); }));
      Disposable.Add(popups->CurrentPopupState().Subscribe([this](const ::Popups::PopupState<PopupType>& state) {
        // Only the final Closed state of a rating kind counts as an answer; opening, opened and
        // closing states pass without one, so each popup is not answered several times on its way
        // out.
        if (!RateApplicationPopupHelper::IsRateApplicationPopup(state.CustomInfo) ||
            state.TransitionState != ::Popups::PopupTransitionState::Closed)
          return;
        if (state.ClosingReason == ::Popups::PopupClosingReason::Accept) {
          HandleAcceptToRateApplication();
        } else {
          // Every reason other than Accept ends here, so a popup that is merely dismissed also
          // counts as a refusal.
          refused.OnNext({});
        }
      }));
    }));
  }

 private:
  std::shared_ptr<Common::IObservable<::Localization::LocalizationInitializedInfo>> textsReady;
  std::shared_ptr<::Localization::ILocalizationManager> texts;
  std::shared_ptr<Button> rateButton;
  std::shared_ptr<SamplePopupController> popups;
  std::shared_ptr<Common::Web::IOpenUrlService> opener;
  engine::rx::Subject<::User::RateApplicationAccepted> accepted;
  engine::rx::Subject<::User::RateApplicationRefused> refused;
  // Set once at the first texts signal and never cleared.
  bool answering = false;
};

}  // namespace SampleGame::Scripts::RateApplication
