/*
 * Turns the count and discount state into what the button shows, by two routes. Texts and plain
 * visibility are redrawn from `count` in LateUpdate through Apply, while animated changes go to a
 * timeline through PlayCount or the discount calls. A count timeline does not change the number
 * itself: its signal, received through the subscriptions Listen makes, calls UpdateBonus, so
 * Listen has to run before a timeline plays. Discount changes set while the button is hidden touch
 * no timeline; OnEnable later takes the look from the stored state.
 */
#include "board/bonus_buttons/in_game_button_bonus.h"

#include <stdexcept>

#include "engine/rx/basic_sources.h"
#include "engine/scene/transform.h"

namespace Lettora::Scripts::Runtime::Proto {

using engine::scene::PlayableDirector;
using engine::scene::PlayState;
using engine::scene::Ref;

namespace {

// Apply calls this each frame, so the transform is written only when the scale differs from the
// target. Comparing x is enough here because the three axes are set together.
void Show(const Ref<engine::scene::GameObject>& object, bool shown) {
  auto* o = object.Get();
  if (!o) return;
  const float scale = shown ? 1.0f : 0.0f;
  if (o->GetTransform().LocalScale().x != scale) o->GetTransform().SetLocalScale({scale, scale, scale});
}

void Write(const Ref<engine::scene::Text>& text, const std::string& value) {
  auto* t = text.Get();
  if (t && t->GetText() != value) t->SetText(value);
}

bool Playing(const Ref<PlayableDirector>& timeline) {
  auto* d = timeline.Get();
  return d && d->State() == PlayState::Playing;
}

void Activate(const Ref<engine::scene::GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}

}  // namespace

bool InGameButtonBonus::BubbleAnimating() const {
  return Playing(timelineUpdateRedBubble) || Playing(timelineAppearRedBubble) || Playing(timelineDisappearRedBubble);
}

void InGameButtonBonus::Apply() {
  // A playing bubble timeline drives the same scale, so writing it here would undo the animation
  // each frame. The texts below are still written: they keep the old count until the signal
  // applies the new one.
  if (!BubbleAnimating()) Show(redBubble, count.BadgeShown());
  Show(amountAndIcon, count.PriceShown());
  Write(redBubbleValue, count.CountText());
  Write(amount, count.PriceText());
}

void InGameButtonBonus::Listen() {
  // Both Start and Play come here, so the flag prevents double subscriptions, which would vibrate
  // twice per signal. It is set only once a receiver is found, so a later Play can try again.
  if (listening) return;
  auto* receiver = signalReceiver.Get();
  if (!receiver) return;
  listening = true;
  // A count timeline cut short (the button hidden while it plays) never sends its signal: the count it
  // carried is applied then, or the button would show the old count when shown again.
  for (const auto* timeline : {&timelineUpdateRedBubble, &timelineAppearRedBubble, &timelineDisappearRedBubble}) {
    if (auto* director = timeline->Get()) {
      signals.Add(director->Deactivated().Subscribe([this](PlayableDirector* d) {
        // Still Playing at deactivation means the timeline was cut short. With 1 shown and 0
        // pending, the 0 is applied here; if the signal already came, the two are equal and
        // nothing happens.
        if (d->State() == PlayState::Playing && count.Pending() != count.Shown()) UpdateBonus();
      }));
    }
  }
  if (incrementBonusAsset) {
    signals.Add(receiver->OnSignal(*incrementBonusAsset).Subscribe([this](engine::rx::Unit) {
      UpdateBonus();
      if (lightVibration) lightVibration->Vibrate();
    }));
  }
  if (playSingleBonusAsset) {
    signals.Add(receiver->OnSignal(*playSingleBonusAsset).Subscribe([this](engine::rx::Unit) {
      if (soundPlayer) soundPlayer(kSingleBonusSound);
    }));
  }
}

void InGameButtonBonus::Play(const Ref<PlayableDirector>& timeline) {
  auto* d = timeline.Get();
  if (!d) return;
  Listen();
  // From its start, also after it was moved to its end.
  d->Stop();
  d->Play();
}

// Shows the final pose without playing: the time is set to the duration, and Evaluate applies it
// at once instead of at a later frame.
void InGameButtonBonus::MoveToEnd(const Ref<PlayableDirector>& timeline) {
  auto* d = timeline.Get();
  if (!d) return;
  d->Stop();
  d->SetTime(d->Duration());
  d->Evaluate();
}

void InGameButtonBonus::PlayCount(BonusCountTimeline timeline) {
  const Ref<PlayableDirector>* director = nullptr;
  switch (timeline) {
    case BonusCountTimeline::None: return;
    case BonusCountTimeline::Update: director = &timelineUpdateRedBubble; break;
    case BonusCountTimeline::Appear: director = &timelineAppearRedBubble; break;
    case BonusCountTimeline::Disappear: director = &timelineDisappearRedBubble; break;
  }
  // A scene without that timeline (or with it switched off) gets the count at once: no signal would come.
  if (!director->Get() || !director->Get()->IsActiveAndEnabled()) {
    UpdateBonus();
    return;
  }
  for (const auto* other : {&timelineUpdateRedBubble, &timelineAppearRedBubble, &timelineDisappearRedBubble}) {
    // The other bubble timelines drive the same scale, so they are stopped before this one starts.
    // The comparison is by address of the member, not by director.
    if (other != director && other->Get()) other->Get()->Stop();
  }
  Play(*director);
}

void InGameButtonBonus::SetBonusAmount(int32_t value, bool animate) {
  PlayCount(count.SetBonusAmount(value, animate, IsActiveAndEnabled()));
}

void InGameButtonBonus::PlayUpdateTimeline() { PlayCount(count.PlayUpdateTimeline()); }

void InGameButtonBonus::ApplyDiscount(bool discount, engine::core::DateTime endTime, int32_t value) {
  count.SetDiscount(discount, value);
  if (auto* timer = timerDiscountScript.Get()) timer->SetTimer(endTime);
}

void InGameButtonBonus::InitDiscount(bool discount, engine::core::DateTime endTime, int32_t value) {
  ApplyDiscount(discount, endTime, value);
  if (IsActiveAndEnabled()) MoveToEnd(discount ? timelineSetDiscount : timelineRemoveDiscount);
}

void InGameButtonBonus::SetDiscount(bool discount, engine::core::DateTime endTime, int32_t value, bool animate) {
  // Read before ApplyDiscount overwrites it, as the choice below depends on whether there was a
  // discount to lose.
  const bool had = count.Discounted();
  ApplyDiscount(discount, endTime, value);
  // Only a gain can wait for an animation; a lost discount is handled now even when `animate` is
  // true.
  toAnimateDiscount = discount && animate;
  if (!IsActiveAndEnabled() || toAnimateDiscount) return;
  if (discount) {
    MoveToEnd(timelineSetDiscount);
  } else if (had) {
    Play(timelineRemoveDiscount);
  } else {
    // Nothing was lost: playing the removal would pop an absent badge in and out.
    MoveToEnd(timelineRemoveDiscount);
  }
}

void InGameButtonBonus::PlayDiscountTimeline() {
  Play(count.Discounted() ? timelineSetDiscount : timelineRemoveDiscount);
  toAnimateDiscount = false;
}

void InGameButtonBonus::OnEnable() {
  // With an animation pending, the look from before it; otherwise the look of the discount now.
  const bool setLook = toAnimateDiscount ? !count.Discounted() : count.Discounted();
  MoveToEnd(setLook ? timelineSetDiscount : timelineRemoveDiscount);
}

void InGameButtonBonus::SetIconDailyPuzzle(bool isDailyPuzzleIcon) {
  Activate(dailyPuzzleIcon, isDailyPuzzleIcon);
  Activate(highlightColorCircle, isDailyPuzzleIcon);
  Activate(classicIconContainer, !isDailyPuzzleIcon);
}

Common::Component::Runtime::IButton* InGameButtonBonus::Pressable() const {
  auto* target = dynamic_cast<Common::Component::Runtime::IButton*>(button.Get());
  // This class is an IButton too, so a reference to itself would pass the cast and make the
  // forwarding methods call themselves without end.
  return target == this ? nullptr : target;
}

engine::rx::Observable<engine::rx::Unit> InGameButtonBonus::OnClickAsObservable() {
  auto* target = Pressable();
  // Without a pressable part the stream never emits, so subscribers need no null check.
  return target ? target->OnClickAsObservable() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> InGameButtonBonus::OnClickStartedAsObservable() {
  auto* target = Pressable();
  return target ? target->OnClickStartedAsObservable() : engine::rx::Never<engine::rx::Unit>();
}

void InGameButtonBonus::SetInteractable(bool value) {
  if (auto* target = Pressable()) target->SetInteractable(value);
}

engine::tasks::Task<> InGameButtonBonus::OnClickAsync(engine::tasks::CancellationToken token) {
  auto* target = Pressable();
  // Thrown at the call itself, before a task exists, rather than leaving the caller to wait for a
  // click that cannot come.
  if (!target) throw std::logic_error("InGameButtonBonus: no pressable part to wait on");
  return target->OnClickAsync(std::move(token));
}

}  // namespace Lettora::Scripts::Runtime::Proto
