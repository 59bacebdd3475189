/*
 * Gates how the player may leave a popup and passes an accepted back action to the close relay.
 * HandleBack subscribes to the back sources, to the ends of the appear timelines and to the
 * popup's own states. These handlers share canBack and appearing: Opened starts a delay, the delay
 * plays the timelines, and their end opens the gate that ClosePopup or a Closing state shuts
 * again. The kind and the exposer must be set before HandleBack runs, because it reads both at
 * once. The banner variant adds a looping bump and particles driven by the same states.
 */
#include "meta/popups/popup_with_back_button.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/rx/basic_sources.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/take_until.h"
#include "engine/rx/timer.h"
#include "engine/rx/where.h"

namespace Lettora::Scripts::Runtime::Popups {

using ::Popups::PopupState;
using ::Popups::PopupTransitionState;
using engine::rx::Unit;

namespace {

engine::rx::Observable<Unit> StoppedOf(engine::scene::PlayableDirector* timeline) {
  // A missing timeline gives a stream without events, so HandleBack can build its merge the same
  // way and that control never opens the gate by itself.
  if (!timeline) return engine::rx::Never<Unit>();
  return timeline->Stopped() | engine::rx::Select([](engine::scene::PlayableDirector*) { return Unit{}; });
}

// Rewinds without playing: Evaluate applies the pose of time 0, which setting the time alone does
// not do.
void Restart(engine::scene::PlayableDirector* timeline) {
  if (!timeline) return;
  timeline->SetTime(0);
  timeline->Evaluate();
}

void SetButtonEnabled(engine::scene::Button* button, bool enabled) {
  if (button) button->SetInteractable(enabled);
}

}  // namespace

engine::rx::Observable<PopupState<PopupType>> PopupWithBackButtonAbstractController::OwnStates() const {
  // The kind is copied when the stream is built, so a later change of myPopupType does not reach
  // subscriptions already made.
  const PopupType kind = myPopupType;
  return deps.popupCurrentStateStream->AsObservable() |
         engine::rx::Where([kind](const PopupState<PopupType>& state) { return state.CustomInfo == kind; });
}

void PopupWithBackButtonAbstractController::HandleBack() {
  PopupWithBackButtonExposer& exposer = *popupWithBackButtonExposer;
  if (exposer.BackButton) exposer.BackButton->SetInteractable(false);
  SetButtonEnabled(exposer.TapToContinueButton.Get(), false);

  std::vector<engine::rx::Observable<Unit>> backs{deps.wantToBackStream->AsObservable()};
  if (exposer.BackButton) backs.push_back(exposer.BackButton->OnClickAsObservable());
  if (exposer.TapToContinueButton) backs.push_back(exposer.TapToContinueButton->OnClick());
  // CanBack is asked at each event, so an override takes part, and a back action that comes too
  // early is dropped, not kept for later.
  Disposable.Add((engine::rx::Merge(std::move(backs)) | engine::rx::Where([this](Unit) { return CanBack(); }))
                     .Subscribe([this](Unit) { ClosePopup(); }));

  auto backAppeared = StoppedOf(exposer.BackButtonAppearTimeline.Get()) |
                      engine::rx::Where([this](Unit) { return useBackButton; });
  auto tapAppeared = StoppedOf(exposer.TapToContinueAppearTimeline.Get()) |
                     engine::rx::Where([this](Unit) { return useTapToContinue; });
  // The first appear timeline to end enables both controls in use. If they last 0.5 s and 0.8 s,
  // back is allowed at 0.5 s, and the second end finds appearing false and changes nothing.
  Disposable.Add(engine::rx::Merge(backAppeared, tapAppeared).Subscribe([this](Unit) {
    if (!appearing) return;
    appearing = false;
    canBack = true;
    if (useBackButton && popupWithBackButtonExposer->BackButton) popupWithBackButtonExposer->BackButton->SetInteractable(true);
    if (useTapToContinue) SetButtonEnabled(popupWithBackButtonExposer->TapToContinueButton.Get(), true);
  }));

  ForceResetBackButtons();
  HandleShowHideBackButtons();
}

void PopupWithBackButtonAbstractController::ForceResetBackButtons() {
  Disposable.Add(OwnStates().Subscribe([this](const PopupState<PopupType>& state) {
    if (state.TransitionState != PopupTransitionState::Opening) return;
    PopupWithBackButtonExposer& exposer = *popupWithBackButtonExposer;
    // For each control the disappear timeline is rewound first, so where both timelines move the
    // same property, the first frame of the appearance is what stays.
    Restart(exposer.BackButtonDisappearTimeline.Get());
    Restart(exposer.BackButtonAppearTimeline.Get());
    Restart(exposer.TapToContinueDisappearTimeline.Get());
    Restart(exposer.TapToContinueAppearTimeline.Get());
    canBack = false;
    appearing = false;
  }));
}

void PopupWithBackButtonAbstractController::HandleShowHideBackButtons() {
  Disposable.Add(OwnStates().Subscribe([this](const PopupState<PopupType>& state) {
    PopupWithBackButtonExposer& exposer = *popupWithBackButtonExposer;
    if (state.TransitionState == PopupTransitionState::Closing) {
      // Both flags fall before the Stop calls below: a stopped timeline raises the signal
      // HandleBack listens to, and with appearing still true that would enable the controls of a
      // closing popup.
      canBack = false;
      appearing = false;
      if (useBackButton) {
        if (exposer.BackButton) exposer.BackButton->SetInteractable(false);
        if (exposer.BackButtonAppearTimeline) exposer.BackButtonAppearTimeline->Stop();
        if (exposer.BackButtonDisappearTimeline) exposer.BackButtonDisappearTimeline->Play();
      }
      if (useTapToContinue) {
        SetButtonEnabled(exposer.TapToContinueButton.Get(), false);
        if (exposer.TapToContinueAppearTimeline) exposer.TapToContinueAppearTimeline->Stop();
        if (exposer.TapToContinueDisappearTimeline) exposer.TapToContinueDisappearTimeline->Play();
      }
      return;
    }
    if (state.TransitionState != PopupTransitionState::Opened) return;
    // A new opening cuts the appearance an earlier one left pending.
    cancelBackAppearSubject.OnNext();
    // Dividing by 1000.0 keeps the fraction: 1500 gives 1.5 seconds.
    const double delay = exposer.TimeBeforeBackAppearInMilliseconds / 1000.0;
    // The cancel signal above is sent before this timer subscribes, so it ends an older timer and
    // not this one.
    Disposable.Add((engine::rx::Timer(engine::core::Seconds(delay), *deps.scheduler) |
                    engine::rx::TakeUntil(cancelBackAppearSubject.AsObservable()))
                       .Subscribe([this](int64_t) {
                         PopupWithBackButtonExposer& parts = *popupWithBackButtonExposer;
                         // Set before Play, because the end of a timeline counts only while this
                         // is true.
                         appearing = useBackButton || useTapToContinue;
                         if (useBackButton && parts.BackButtonAppearTimeline) parts.BackButtonAppearTimeline->Play();
                         if (useTapToContinue && parts.TapToContinueAppearTimeline) parts.TapToContinueAppearTimeline->Play();
                       }));
  }));
}

// Shuts the gate before telling the relay, so the base CanBack filters out a second click or back
// key. This only asks for the close; the disappear timelines wait for the Closing state.
void PopupWithBackButtonAbstractController::ClosePopup() {
  canBack = false;
  PopupWithBackButtonExposer& exposer = *popupWithBackButtonExposer;
  if (useBackButton && exposer.BackButton) exposer.BackButton->SetInteractable(false);
  if (useTapToContinue) SetButtonEnabled(exposer.TapToContinueButton.Get(), false);
  deps.backButtonPopupController->ClosePopup(myPopupType);
}

// Back handling is set up before the banner check, so without a banner exposer the popup loses
// just the bump and the particles. HandleBack works on popupWithBackButtonExposer, a separate
// pointer that must be set as well.
void PopupBannerAbstractController::InitializeController() {
  SetUpBackOptions();
  HandleBack();
  if (!bannerPopupExposer) {
    engine::core::Log::Warning("The exposer is not an BannerPopupExposer !");
    return;
  }
  BannerPopupExposer& banner = *bannerPopupExposer;
  if (banner.UseBump && banner.ButtonBumpTimeline) {
    Disposable.Add(OwnStates().Subscribe([this](const PopupState<PopupType>& state) {
      engine::scene::PlayableDirector* bump = bannerPopupExposer->ButtonBumpTimeline.Get();
      if (!bump) return;
      switch (state.TransitionState) {
        case PopupTransitionState::Opening:
          bump->SetTime(0);
          bump->Evaluate();
          break;
        case PopupTransitionState::Closing:
          // The loop is ended through the wrap mode rather than Stop, so the running bump is not
          // cut in the middle.
          bump->SetExtrapolationMode(engine::scene::DirectorWrapMode::None);
          break;
        case PopupTransitionState::Opened:
          // Loop has to be set again at each opening, as a click or the previous closing left the
          // mode at None.
          bump->SetExtrapolationMode(engine::scene::DirectorWrapMode::Loop);
          bump->Play();
          break;
        case PopupTransitionState::Closed:
          break;
      }
    }));
    if (banner.Button) {
      // A click on the banner ends the bumping until the next Opened state; it does not close the
      // popup here.
      Disposable.Add(banner.Button->OnClickAsObservable().Subscribe([this](Unit) {
        if (auto* bump = bannerPopupExposer->ButtonBumpTimeline.Get()) {
          bump->SetExtrapolationMode(engine::scene::DirectorWrapMode::None);
        }
      }));
    }
  }
  if (banner.ParticleSystem) {
    // The particles do not depend on UseBump, and the Opening and Closed states leave them as they
    // are.
    Disposable.Add(OwnStates().Subscribe([this](const PopupState<PopupType>& state) {
      engine::scene::ParticleSystem* particles = bannerPopupExposer->ParticleSystem.Get();
      if (!particles) return;
      if (state.TransitionState == PopupTransitionState::Closing) particles->Stop(true);
      if (state.TransitionState == PopupTransitionState::Opened) particles->Play(true);
    }));
  }
}

}  // namespace Lettora::Scripts::Runtime::Popups
