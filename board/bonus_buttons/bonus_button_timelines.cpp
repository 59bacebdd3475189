/*
 * Builds a bonus button's timelines in code, each as a director object under the button.
 * AddBonusButtonTimelines makes sure the button has a signal receiver and signal assets, then
 * calls AddTimeline once per timeline with its scale steps and signal times. While a timeline
 * plays, ScaleBehaviour sets the bound object's scale, and the count timelines raise the signals
 * through the button's receiver. The directors do not start by themselves; the button keeps
 * pointers to them.
 */
#include "board/bonus_buttons/bonus_button_timelines.h"

#include <string>
#include <utility>

#include "board/bonus_buttons/in_game_button_bonus.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Lettora::Scripts::Runtime::Proto {

using namespace engine::scene;

namespace {

// Accepts a game object or a component as the bound target and does nothing for any other or a
// null one.
class ScaleBehaviour final : public PlayableBehaviour {
 public:
  ScaleBehaviour(float from, float to) : from(from), to(to) {}
  void ProcessFrame(Playable& playable, const FrameData&, Object* playerData) override {
    GameObject* object = dynamic_cast<GameObject*>(playerData);
    if (!object) {
      if (auto* component = dynamic_cast<Component*>(playerData)) object = &component->GetGameObject();
    }
    if (!object) return;
    const double duration = playable.GetDuration();
    // A clip of zero length goes straight to its end scale, which also avoids a division by zero.
    // Otherwise the scale follows time: halfway from 1.0 to 1.3 it is 1.15.
    const float t = duration > 0 ? static_cast<float>(playable.GetTime() / duration) : 1.0f;
    const float s = engine::core::Lerp(from, to, t);
    object->GetTransform().SetLocalScale({s, s, s});
  }

 private:
  float from, to;
};

// Times are in seconds from the start of the timeline; `seconds` is a length, not an end time.
struct Step {
  double start, seconds;
  float from, to;
};

// Each track is made only when it has something to drive, and is then bound to its target: the
// scale track to `animated`, the signal track to the receiver. The pointers stay null for tracks
// that were not made, so no binding is set for them.
PlayableDirector& AddTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, double seconds,
                              GameObject* animated, std::initializer_list<Step> steps, SignalReceiver& receiver,
                              std::initializer_list<std::pair<double, std::shared_ptr<const SignalAsset>>> signals) {
  auto asset = std::make_shared<TimelineAsset>(name);
  // The length is set explicitly, so a timeline with neither clips nor signals still lasts
  // `seconds`.
  asset->SetFixedDuration(seconds);
  TrackAsset* scale = nullptr;
  if (animated) {
    scale = &asset->AddTrack("Scale");
    for (const Step& step : steps) {
      scale->AddClip(step.start, step.seconds, std::make_shared<ScaleClipAsset>(step.from, step.to));
    }
  }
  TrackAsset* marks = nullptr;
  if (signals.size() > 0) {
    marks = &asset->AddTrack("Signals");
    for (const auto& [time, signal] : signals) marks->AddSignal(time, signal);
  }
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  if (scale) director.SetGenericBinding(*scale, animated);
  if (marks) director.SetGenericBinding(*marks, &receiver);
  return director;
}

}  // namespace

// The scales are copied, so changing the asset later does not affect a behaviour already made.
std::unique_ptr<PlayableBehaviour> ScaleClipAsset::CreateBehaviour(Playable&) {
  return std::make_unique<ScaleBehaviour>(from, to);
}

void AddBonusButtonTimelines(SceneBuilder& b, InGameButtonBonus& bonus, GameObject* discountBadge) {
  using namespace BonusButtonTimelineLayout;
  GameObject& button = bonus.GetGameObject();
  // A receiver or signal asset already on the button is kept, so reactions registered on it still
  // match the signals raised here.
  SignalReceiver* receiver = bonus.signalReceiver.Get();
  if (!receiver) {
    receiver = &button.AddComponent<SignalReceiver>();
    bonus.signalReceiver = receiver;
  }
  if (!bonus.incrementBonusAsset) bonus.incrementBonusAsset = std::make_shared<SignalAsset>("IncrementBonus");
  if (!bonus.playSingleBonusAsset) bonus.playSingleBonusAsset = std::make_shared<SignalAsset>("PlaySingleBonus");
  // The count timelines share these same objects, so one reaction per signal on the receiver
  // serves them all.
  const auto increment = bonus.incrementBonusAsset;
  const auto sound = bonus.playSingleBonusAsset;
  GameObject* bubble = bonus.redBubble.Get();
  // With 0.3 seconds in total, the pulse grows until 0.15 and shrinks until 0.3, and the count
  // changes at 0.15.
  const double half = kCountSeconds / 2;
  // The count changes at the top of a short pulse; a new badge pops in with
  // its count; a badge going away shrinks and shows the price as it ends.
  bonus.timelineUpdateRedBubble = &AddTimeline(b, button, "TimelineUpdateRedBubble", kCountSeconds, bubble,
                                               {{0, half, 1.0f, 1.3f}, {half, half, 1.3f, 1.0f}}, *receiver,
                                               {{half, increment}, {half, sound}});
  // The signals sit at time 0, while the bubble's scale is 0, so the new number is in place before
  // the badge can be seen.
  bonus.timelineAppearRedBubble = &AddTimeline(b, button, "TimelineAppearRedBubble", kCountSeconds, bubble,
                                               {{0, kCountSeconds, 0.0f, 1.0f}}, *receiver, {{0, increment}, {0, sound}});
  // The count signal comes at 0.27 of 0.3 seconds, when the bubble is down to a scale of 0.1. It
  // is needed because SetBonusAmount returns Disappear with the old count still on display. No
  // sound is raised.
  bonus.timelineDisappearRedBubble = &AddTimeline(b, button, "TimelineDisappearRedBubble", kCountSeconds, bubble,
                                                  {{0, kCountSeconds, 1.0f, 0.0f}}, *receiver,
                                                  {{kCountSeconds * 0.9, increment}});
  // The discount timelines raise no signals, so they get no signal track and leave the count
  // alone.
  bonus.timelineSetDiscount = &AddTimeline(b, button, "TimelineSetDiscount", kDiscountSeconds, discountBadge,
                                           {{0, kDiscountSeconds, 0.0f, 1.0f}}, *receiver, {});
  bonus.timelineRemoveDiscount = &AddTimeline(b, button, "TimelineRemoveDiscount", kDiscountSeconds, discountBadge,
                                              {{0, kDiscountSeconds, 1.0f, 0.0f}}, *receiver, {});
}

}  // namespace Lettora::Scripts::Runtime::Proto
