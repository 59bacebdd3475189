/*
 * Runs the popup by feeding outside signals to a state machine and doing the visible work when the
 * machine changes state. A grant first fills the view and is remembered, then a show request goes
 * out; the view becoming active starts the machine. From there, timeline stops, the button, the
 * popup queue's reports and rewarded-video results arrive as events, and OnState answers with
 * timelines or requests. The hide request and the video placement are taken from the remembered
 * grant.
 */
#include "meta/economy/discounts/timed_discount_popup.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/delay_frame.h"
#include "engine/scene/game_object.h"

namespace Lettora::Scripts::Runtime::TimedDiscounts {

using ::Rewardables::RewardableSource;
using Ads::RewardedAdSourceType;
using Popups::PopupType;
using State = TimedDiscountPopupState;
using Event = TimedDiscountPopupEvent;

// Closing is reached both from Open and from RewardAnimation, so the hide request is made in one
// place, on entering Closing.
void TimedDiscountPopupStateMachine::InitDictionaryTransition() {
  AddLongTransition(State::Closed, Event::WantToOpen, State::Opening, Event::OpenComplete, State::Open);
  AddInstantTransition(State::Open, Event::WantToClose, State::Closing);
  AddInstantTransition(State::Open, Event::WantToShowRewardedVideo, State::WaitForEndRewardedVideo);
  AddInstantTransition(State::WaitForEndRewardedVideo, Event::RewardedVideoSkip, State::Open);
  AddInstantTransition(State::WaitForEndRewardedVideo, Event::RewardedVideoError, State::Open);
  AddInstantTransition(State::WaitForEndRewardedVideo, Event::RewardedVideoComplete, State::RewardAnimation);
  AddInstantTransition(State::RewardAnimation, Event::RewardAnimationComplete, State::Closing);
  AddInstantTransition(State::Closing, Event::CloseComplete, State::Closed);
}

namespace {

// Shared by FillView and the placement choice in OnState, both of which accept only the four hint
// kinds.
[[noreturn]] void TypeOutOfRange() { throw std::out_of_range("argument out of range: Type"); }

// A null component is skipped, so a view may leave a reference empty. The whole game object is
// switched, not just the component.
void Show(engine::scene::Component* component, bool visible) {
  if (component) component->GetGameObject().SetActive(visible);
}
void Play(engine::scene::Ref<engine::scene::PlayableDirector>& director) {
  if (auto* d = director.Get()) d->Play();
}
void Stop(engine::scene::Ref<engine::scene::PlayableDirector>& director) {
  if (auto* d = director.Get()) d->Stop();
}
/// Stopped and back at its start (a director that never played has no graph to stop).
void Rewind(engine::scene::Ref<engine::scene::PlayableDirector>& director) {
  if (auto* d = director.Get()) {
    d->Stop();
    d->SetTime(0);
  }
}

}  // namespace

// Only stores the dependencies; nothing is subscribed or resolved until InitializeController runs.
TimedDiscountPopupController::TimedDiscountPopupController(
    std::shared_ptr<TimedDiscountPopupExposer> exposer, std::shared_ptr<RewardedResults> adRewardedResultStream,
    engine::di::LazyRef<PopupController> popupController, std::shared_ptr<INewTimedDiscountStream> newTimedDiscountStream,
    std::shared_ptr<::Localization::ILocalizationManager> localizationManager,
    std::shared_ptr<::DefaultConfig::Runtime::IConfigValuesService> configValuesService,
    std::shared_ptr<ITimedDiscountLocalizationService> timedDiscountLocalizationService,
    std::shared_ptr<engine::rx::MainThreadScheduler> scheduler)
    : timedDiscountPopupExposer(std::move(exposer)),
      adRewardedResultStream(std::move(adRewardedResultStream)),
      popupController(std::move(popupController)),
      newTimedDiscountStream(std::move(newTimedDiscountStream)),
      localizationManager(std::move(localizationManager)),
      configValuesService(std::move(configValuesService)),
      timedDiscountLocalizationService(std::move(timedDiscountLocalizationService)),
      scheduler(std::move(scheduler)) {}

bool TimedDiscountPopupController::Shows(RewardableSource source) {
  return source == RewardableSource::DailyReward || source == RewardableSource::Mission ||
         source == RewardableSource::DailyPuzzle;
}

void TimedDiscountPopupController::InitializeController() {
  // The lambdas here hold a bare this, so the subscriptions are kept in Disposable and must not
  // outlive the controller.
  Disposable.Add(newTimedDiscountStream->AsObservable().Subscribe([this](const NewTimedDiscount& granted) {
    if (!Shows(granted.Source)) return;
    // Filling comes before the request, so the texts and the remembered discount are ready when
    // the popup opens. It throws for an ad-free kind, and then no request is sent.
    FillView(granted);
    requestShowPopup.OnNext({granted.Discount});
  }));
  Disposable.Add((timedDiscountPopupExposer->Enabled() | engine::rx::DelayFrame(1, *scheduler))
                     .Subscribe([this](engine::rx::Unit) { HandleEvent(Event::WantToOpen); }));
  Disposable.Add(stateMachine.AsObservable().Subscribe([this](State state) { OnState(state); }));
  // The queue is resolved here rather than in the constructor, and may be absent. Its reports are
  // what start the bump and complete the closing.
  if (auto popups = popupController.Get()) {
    Disposable.Add(popups->CurrentPopupState().AsObservable().Subscribe(
        [this](const ::Popups::PopupState<PopupType>& state) { OnPopupState(state); }));
  }
  auto& view = *timedDiscountPopupExposer;
  // The opening lasts as long as the bump: this class raises OpenComplete only when that timeline
  // stops.
  if (auto* bump = view.timelineBonusBump.Get()) {
    Disposable.Add(bump->Stopped().Subscribe(
        [this](engine::scene::PlayableDirector*) { HandleEvent(Event::OpenComplete); }));
  }
  if (auto* bonus = view.timelineRewardedBonus.Get()) {
    Disposable.Add(bonus->Stopped().Subscribe(
        [this](engine::scene::PlayableDirector*) { HandleEvent(Event::RewardAnimationComplete); }));
  }
  // Whatever its name suggests, this button collects: its click closes the popup, and FillView
  // gives it the collect text.
  if (view.buttonAd) {
    Disposable.Add(view.buttonAd->OnClickAsObservable().Subscribe(
        [this](engine::rx::Unit) { HandleEvent(Event::WantToClose); }));
  }
  if (adRewardedResultStream) {
    Disposable.Add(adRewardedResultStream->AsObservable().Subscribe(
        [this](const Common::Application::AdRewardedResult<RewardedAdSourceType>& result) { OnRewardedResult(result); }));
  }
}

void TimedDiscountPopupController::FillView(const NewTimedDiscount& granted) {
  auto& view = *timedDiscountPopupExposer;
  const TimedDiscountType kind = KindOf(granted.Discount);
  struct KindView {
    TimedDiscountType kind;
    engine::scene::Image* image;
    engine::scene::Text* duration;
  };
  // The references are resolved once here, and any of them may be null; later steps check before
  // use.
  const KindView kinds[] = {
      {TimedDiscountType::BonusWordStarBoost, view.imageStarBoost.Get(), view.textDurationStarBoost.Get()},
      {TimedDiscountType::RevealLetter, view.imageRevealLetter.Get(), view.textDurationRevealLetter.Get()},
      {TimedDiscountType::RevealWord, view.imageRevealWord.Get(), view.textDurationRevealWord.Get()},
      {TimedDiscountType::Shuffle, view.imageShuffle.Get(), view.textDurationShuffle.Get()},
  };
  const KindView* shown = nullptr;
  for (const auto& row : kinds) {
    if (row.kind == kind) shown = &row;
  }
  // Thrown before any field or text is changed, so an unsupported kind leaves the previous content
  // as it was.
  if (!shown) TypeOutOfRange();
  // Kept for later states: the kind chooses the video placement, and the source goes into the hide
  // request.
  timedDiscount = granted.Discount;
  rewardableSource = granted.Source;
  // The bare number, formatted for the language; 15 minutes make the fallback read "*15 min*".
  const std::vector<std::string> minutes{localizationManager->GetNumberStringFormat(granted.Discount.Duration)};
  if (shown->duration) shown->duration->SetText(localizationManager->Get("TimedDiscount_Popup_PlusMinutes", "*{0} min*", minutes));
  if (auto* text = view.textAdButton.Get()) text->SetText(localizationManager->Get("TimedDiscount_Popup_Button", "*COLLECTER*"));
  const auto [title, description] = timedDiscountLocalizationService->GetLocalizationText(granted.Discount);
  if (auto* text = view.textTitle.Get()) text->SetText(title);
  if (auto* text = view.textDescription.Get()) text->SetText(description);
  // Every row is visited, so the image and minutes of a kind shown earlier are hidden as the new
  // ones appear.
  for (const auto& row : kinds) {
    Show(row.image, &row == shown);
    Show(row.duration, &row == shown);
  }
}

void TimedDiscountPopupController::OnState(State state) {
  auto& view = *timedDiscountPopupExposer;
  switch (state) {
    case State::Opening: {
      // Both timelines may have run in an earlier opening, so each is put back to its start before
      // this one.
      Rewind(view.timelineBonusBump);
      Rewind(view.timelineRewardedBonus);
      ShowRewardedAdButton(true, true);
      // The queue may have reported it opened before the frame the view waits: the bump is not missed.
      const auto popups = popupController.Get();
      // A report about another popup, or one not yet Opened, is dropped by OnPopupState; the bump
      // then starts from the queue subscription instead.
      if (popups) OnPopupState(popups->CurrentPopupState().Value());
      break;
    }
    case State::Open:
      if (auto* particles = view.particleSystem.Get()) particles->Play(true);
      break;
    case State::WaitForEndRewardedVideo: {
      RewardedAdSourceType placement{};
      // Each kind has its own placement, by which the result is later recognised. FillView stores
      // no other kind, so the default only guards that rule.
      switch (KindOf(timedDiscount)) {
        case TimedDiscountType::BonusWordStarBoost: placement = RewardedAdSourceType::BonusWordStarBoostUpgrade; break;
        case TimedDiscountType::RevealLetter: placement = RewardedAdSourceType::RevealLetterDiscountUpgrade; break;
        case TimedDiscountType::RevealWord: placement = RewardedAdSourceType::RevealWordDiscountUpgrade; break;
        case TimedDiscountType::Shuffle: placement = RewardedAdSourceType::ShuffleDiscountUpgrade; break;
        default: TypeOutOfRange();
      }
      requestRewardedTimedDiscountUpgrade.OnNext({placement});
      break;
    }
    // When this timeline stops, RewardAnimationComplete moves the machine on to Closing.
    case State::RewardAnimation: Play(view.timelineRewardedBonus); break;
    // The machine stays in Closing until the queue reports the popup Closed.
    case State::Closing: requestHidePopup.OnNext({rewardableSource}); break;
    case State::Closed: break;
  }
}

void TimedDiscountPopupController::OnPopupState(const ::Popups::PopupState<PopupType>& state) {
  // The queue reports on every kind of popup, so the others are ignored here.
  if (state.CustomInfo != PopupType::TimedDiscount) return;
  // The state test drops an Opened report that comes while the view still waits its frame; OnState
  // reads the queue's value again on entering Opening.
  if (state.TransitionState == ::Popups::PopupTransitionState::Opened && CurrentState() == State::Opening) {
    Play(timedDiscountPopupExposer->timelineBonusBump);
  } else if (state.TransitionState == ::Popups::PopupTransitionState::Closed && CurrentState() == State::Closing) {
    HandleEvent(Event::CloseComplete);
  }
}

void TimedDiscountPopupController::OnRewardedResult(
    const Common::Application::AdRewardedResult<RewardedAdSourceType>& result) {
  // Must come first, as RewardedExtensionKey throws for a placement that is not an extension.
  if (!IsRewardedExtension(result.SourceInfo)) return;
  using Type = Common::Application::AdRewardedResultType;
  switch (result.ResultType) {
    case Type::Completed: {
      HandleEvent(Event::RewardedVideoComplete);
      const char* key = RewardedExtensionKey(result.SourceInfo);
      // Same key and same 15-minute default as the extension granted by the stream, so the text
      // matches the minutes added. Without a configured value it reads "*+15 min*" in the
      // fallback.
      const int32_t minutes =
          configValuesService && configValuesService->HasIntValue(key) ? configValuesService->GetIntValue(key) : 15;
      if (auto* text = timedDiscountPopupExposer->textRewardedExtension.Get()) {
        text->SetText(localizationManager->Get("TimedDiscount_Popup_PlusMinutes", "*+{0} min*",
                                               {localizationManager->GetNumberStringFormat(minutes)}));
      }
      break;
    }
    case Type::Error: HandleEvent(Event::RewardedVideoError); break;
    case Type::Skipped: HandleEvent(Event::RewardedVideoSkip); break;
  }
}

// With instant, the button's look is set by rewinding the opposite timeline to its start;
// otherwise the matching transition is played. OnState uses the instant, visible form on each
// opening.
void TimedDiscountPopupController::ShowRewardedAdButton(bool visible, bool instant) {
  auto& view = *timedDiscountPopupExposer;
  if (instant && visible) {
    Stop(view.timelineAdsBumpLoop);
    Rewind(view.timelineAdsToNoAds);
    Stop(view.timelineSpinner);
  } else if (instant) {
    Rewind(view.timelineNoAdsToAds);
    Play(view.timelineSpinner);
  } else if (visible) {
    Stop(view.timelineAdsBumpLoop);
    Stop(view.timelineSpinner);
    Stop(view.timelineAdsToNoAds);
    Play(view.timelineNoAdsToAds);
  } else {
    Stop(view.timelineAdsBumpLoop);
    Stop(view.timelineNoAdsToAds);
    Play(view.timelineSpinner);
    Play(view.timelineAdsToNoAds);
  }
  // Applies to all four cases: the button takes clicks only while it is shown as visible.
  if (view.buttonAd) view.buttonAd->SetInteractable(visible);
}

}  // namespace Lettora::Scripts::Runtime::TimedDiscounts
