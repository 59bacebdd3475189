/*
 * Turns a return of the application's focus into an interstitial request, listening only once a
 * loading has completed and leaving the final word to the pacing.
 */
#include "monetisation/ads/come_back_interstitial.h"

#include "engine/rx/delay_frame.h"
#include "engine/rx/select.h"
#include "engine/rx/switch.h"
#include "platform/config/config_values.h"

namespace Lettora::Scripts::Runtime::Ads {

namespace {
constexpr std::string_view kComeBackSwitch = "ad_interstitial_when_come_back_on_application";
constexpr std::string_view kComeBackDelay = "ad_interstitial_min_delay_for_come_back_on_application";
}  // namespace

void ComeBackInterstitialController::InitializeController() {
  // Each loading's watch replaces the one before it (a reload loads again).
  (loadingCompleted_->AsObservable() | engine::rx::Select([this](engine::rx::Unit) {
     // Without the Switch below, a second loading would leave two watches running and one return
     // would call OnFocus twice.
     return focus_->AsObservable() | engine::rx::DelayFrame(1, *scheduler_);
   }) |
   engine::rx::Switch())
      .Subscribe([this](const Common::Application::ApplicationFocus& focus) { OnFocus(focus); })
      .AddTo(Disposable);
}

void ComeBackInterstitialController::OnFocus(const Common::Application::ApplicationFocus& focus) {
  if (!config_->GetBoolValue(kComeBackSwitch) || !focus.AppHasFocus) return;
  // With a delay of 30, a return after 30000 ms asks for nothing and one after 31000 ms does.
  if (!(focus.DurationUnfocus / 1000 > config_->GetIntValue(kComeBackDelay))) return;
  if (pacing_->CanShowInterstitial()) wanted_.OnNext({});
}

}  // namespace Lettora::Scripts::Runtime::Ads
