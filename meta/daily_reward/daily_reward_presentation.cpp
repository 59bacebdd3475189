/*
 * Turns a home screen press into a request for the presentation popup, and fills in that popup's
 * unlock line after loading.
 */
#include "meta/daily_reward/daily_reward_presentation.h"

#include <string>

#include "engine/core/log.h"
#include "engine/rx/first.h"
#include "engine/rx/select.h"
#include "engine/scene/text.h"
#include "shared/config_values/default_config_keys.h"

namespace Lettora::Scripts::Runtime::DailyReward {

std::string DailyRewardPresentationPopupController::UnlockLine(::Localization::ILocalizationManager& l,
                                                               const ::DefaultConfig::Runtime::IConfigValuesService& values) {
  // The level is read at each call, then formatted as text before it fills {0}, so 1200 appears as
  // "1,200" in en_US.
  const int32_t level = values.GetIntValue(DefaultConfig::DefaultConfigKeys::DailyRewardMinLevelToShow);
  return l.Get("DailyReward_Presentation_Popup_Subtitle", "*Passer level {0} to unlock*",
               {l.GetNumberStringFormat(static_cast<double>(level))});
}

// Hands the base its popup kind and the same exposer this class keeps for the unlock line.
void DailyRewardPresentationPopupController::Setup() {
  myPopupType = Popups::PopupType::DailyRewardPresentation;
  presentationPopupExposer = exposer;
}

void DailyRewardPresentationPopupController::InitializeController() {
  AbstractPresentationPopupController::InitializeController();
  // First ends the subscription after one signal, so the line is written once and a later change
  // of level does not rewrite it. The callback uses this, which is why the subscription goes into
  // Disposable.
  Disposable.Add((loadingCompleted->AsObservable() | engine::rx::First()).Subscribe([this](const engine::rx::Unit&) {
    // A missing exposer or text field is skipped, leaving the popup without a written line.
    if (auto* unlock = exposer ? exposer->UnlockText.Get() : nullptr) unlock->SetText(UnlockLine(*deps.localizationManager, *config));
  }));
}

engine::rx::Disposable DailyRewardPresentationPopupRequests::SubscribeObserver(
    engine::rx::ObserverPtr<::Popups::WantToShowPopup<Popups::PopupType>> observer) {
  // The lazy source is resolved here, at subscription, not at construction. The lambda captures
  // nothing, so it does not depend on this object.
  return (home.Get()->AsObservable() | engine::rx::Select([](const WantToShowDailyRewardPresentationFromHome&) {
            engine::core::Log::Info("[DailyReward] presentation asked");
            return ::Popups::WantToShowPopup<Popups::PopupType>{Popups::PopupType::DailyRewardPresentation};
          }))
      .SubscribeObserver(std::move(observer));
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
