/*
 * Drives the look and text of the button that opens the daily wheel. OnStatus shows or hides the
 * root and, while the wheel is open, subscribes to availability updates. Each update, like each
 * regained focus, runs Check, which sets the lit or dim look and then writes the free-spin text or
 * starts a one-second countdown. The countdown runs on a local number of seconds, so it follows
 * the real clock again only when Check recomputes it.
 */
#include "meta/daily_reward/daily_reward_button.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/composite_format.h"
#include "engine/core/culture.h"
#include "engine/core/date_time.h"
#include "engine/rx/timer.h"
#include "engine/rx/where.h"

namespace Lettora::Scripts::Runtime::DailyReward {

void SimpleShakingBoxExposer::SetShaking(bool shaking) {
  auto* shake = ShakeAnimation.Get();
  if (!shake) return;
  // Without its loop the running pass ends by itself, so the box never stops mid-swing.
  shake->SetExtrapolationMode(shaking ? engine::scene::DirectorWrapMode::Loop : engine::scene::DirectorWrapMode::None);
  // A shake already playing gets no second Play, so repeated lit updates only renew its loop mode.
  if (shaking && shake->State() != engine::scene::PlayState::Playing) shake->Play();
}

void SplashMenuOpenDailyRewardPopupButtonExposer::SetLit(bool lit) {
  if (auto* image = ButtonImage.Get()) image->SetColor(lit ? DefaultColor : DisabledColor);
  if (auto* box = Box.Get()) {
    if (auto* group = box->CanvasGroup.Get()) group->SetAlpha(lit ? 1.0f : 0.7f);
    box->SetShaking(lit);
  }
  if (auto* shine = Shine.Get()) {
    shine->SetExtrapolationMode(engine::scene::DirectorWrapMode::Loop);
    if (!lit) {
      // Unlike the box's shake, the shine is cut off at once when the button goes dim.
      shine->Stop();
    } else if (shine->State() != engine::scene::PlayState::Playing) {
      shine->Play();
    }
  }
}

void SplashMenuOpenDailyRewardPopupButtonExposer::SetInteractable(bool value) {
  SetLit(value);
  ButtonWrapper::SetInteractable(value);
}

void SplashMenuOpenDailyRewardPopupButtonExposer::Start() {
  if (!Button) return;
  // The handler captures this, so OnDestroy has to drop the subscription before the component goes
  // away.
  clicks = Button->OnClick().Subscribe([this](const engine::rx::Unit&) {
    auto* sound = ClickSound.Get();
    if (sound && sound->Enabled()) sound->Play();
  });
}

void SplashMenuOpenDailyRewardPopupButtonExposer::OnDestroy() { clicks.Dispose(); }

// Rounds down to whole seconds and treats negative time as 0. For 3725.9 the total is 3725, giving
// 1 hour and 62 % 60 = 2 minutes, and the 5 seconds left are not shown. Hours do not wrap at 24.
DailyRewardButtonCountdown CountdownOf(double remainingSeconds) {
  const int64_t total = static_cast<int64_t>(std::floor(std::max(0.0, remainingSeconds)));
  const int64_t hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
  if (hours >= 1) return {"Daily_Reward_Button_RemainingTime_1", {hours, minutes}};
  if (total < 60) return {"Daily_Reward_Button_RemainingTime_3", {seconds}};
  return {"Daily_Reward_Button_RemainingTime_2", {minutes, seconds}};
}

void DailyRewardSplashButtonController::InitializeController() {
  // focusChecks holds one subscription, so a repeated localization signal replaces the focus
  // listener instead of adding a second.
  Disposable.Add(localizationReady->Subscribe([this](const ::Localization::LocalizationInitializedInfo&) {
    focusChecks.Set((focus->AsObservable() | engine::rx::Where([](const Common::Application::ApplicationFocus& f) { return f.AppHasFocus; }))
                        .Subscribe([this](const Common::Application::ApplicationFocus&) { Check(); }));
  }));
  Disposable.Add(status->Available().AsObservable().Subscribe([this](bool open) { OnStatus(open); }));
  Disposable.Add(engine::rx::Disposable::Create([this] {
    focusChecks.Dispose();
    availability.Dispose();
    countdown.Dispose();
  }));
}

void DailyRewardSplashButtonController::OnStatus(bool open) {
  // Both old subscriptions go first: a closed wheel keeps no countdown running, and a repeated
  // open status does not stack listeners.
  availability.Set(engine::rx::Disposable::Empty());
  countdown.Set(engine::rx::Disposable::Empty());
  if (!exposer) return;
  if (auto* root = exposer->RootCanvasGroup.Get()) {
    root->SetAlpha(open ? 1.0f : 0.0f);
    root->SetInteractable(open);
    root->SetBlocksRaycasts(open);
  }
  if (open) availability.Set(available->AvailabilityUpdate().AsObservable().Subscribe([this](const RewardAvailabilityUpdate&) { Check(); }));
}

void DailyRewardSplashButtonController::Check() {
  // Focus can return while the wheel is closed, because the focus listener does not depend on the
  // status.
  if (!exposer || !status->Available().Value()) return;
  const RewardAvailabilityUpdate& update = available->AvailabilityUpdate().Value();
  exposer->SetLit(update.Available);
  countdown.Set(engine::rx::Disposable::Empty());
  if (update.Available) {
    // With the key cleared, the next countdown looks its format up again even if it starts with
    // the same key as the last one.
    formatKey = {};
    if (auto* text = exposer->Text.Get()) text->SetText(localization->Get("Daily_Reward_Button_Reward_Available"));
    return;
  }
  const engine::core::DateTime now = engine::core::DateTime::UtcNow(*clocks);
  remainingSeconds = static_cast<double>(update.NextDateRewardAvailable.Ticks() - now.Ticks()) / engine::core::kTicksPerSecond;
  WriteCountdown();
  // The first tick comes a second later, hence the write just before. At zero it goes on writing 0
  // until the next Check or status change replaces it.
  countdown.Set(engine::rx::Interval(engine::core::Seconds(1), scheduler->Unscaled()).Subscribe([this](int64_t) {
    remainingSeconds = std::max(0.0, remainingSeconds - 1);
    WriteCountdown();
  }));
}

// Uses exposer unchecked: it is reached from Check and from the countdown Check starts, both past
// the null test.
void DailyRewardSplashButtonController::WriteCountdown() {
  auto* text = exposer->Text.Get();
  if (!text) return;
  const DailyRewardButtonCountdown shown = CountdownOf(remainingSeconds);
  if (shown.key != formatKey) {
    // The keys are string literals, so the stored view stays valid after the countdown value is
    // gone.
    formatKey = shown.key;
    format = localization->Get(shown.key);
  }
  std::vector<engine::core::FormatArg> args(shown.parameters.begin(), shown.parameters.end());
  text->SetText(engine::core::FormatComposite(engine::core::Culture::Current(), format, args));
}

}  // namespace Lettora::Scripts::Runtime::DailyReward
