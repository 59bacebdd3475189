/*
 * Builds the shared popups, the grey layer behind them and the animations that show and hide
 * popups. ShowHide writes an animator controller as JSON and has it parsed; PopupAnimators keeps
 * three variants, which BuildSharedPopups hands to an exposer in the scene. The choice and
 * notification cards are each built once and bound under several ids, so different features share
 * the same objects. Two further helpers give a popup a back button that fades in and out by
 * timeline.
 */
#include "app/scene_description/popups.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/timeline.h"
#include "engine/scene/text.h"
#include "meta/popups/choice_popup.h"
#include "meta/popups/popup_exposers.h"
#include "meta/popups/streams/velmora_popup_presenter.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"
#include "ui/widgets/animator/animator_asset.h"

namespace Lettora::Scripts::Runtime::SceneDescription {
namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

// The grey layer's two opacities: the heavy one is the look's popup dim.
constexpr float kBackgroundAlphaHeavy = 0.55f;
// The lighter opacity is only handed to the exposer; the layer itself is built with the heavy one.
constexpr float kBackgroundAlphaLight = 0.3f;
// Shared by the choice and notification cards, whose children have fixed positions. The buttons
// reach down to y -270 and the card to -320, so a smaller height soon cuts into them.
constexpr Vector2 kCardSize{860, 640};

/// The show/hide controller the queue drives, with a show clip of `showSeconds`
/// from `fromScale` and `fromAlpha`, and a hide clip of `hideSeconds` that
/// fades out while shrinking to `toScale`. The states keep the names whose
/// entries the queue listens to.
std::shared_ptr<const AnimatorController> ShowHide(double showSeconds, double fromScale, double overshoot, double fromAlpha,
                                                   double hideSeconds, double toScale = 1) {
  using nlohmann::json;
  const auto constant = [](const char* property, double value) {
    return json{{"path", ""}, {"property", property}, {"curve", "constant"}, {"keys", {0, 0, value}}};
  };
  const auto scale = [&](const char* property) {
    // An overshoot of 1 or less means none: the scale goes straight from `fromScale` to 1.
    if (overshoot <= 1) {
      return json{{"path", ""}, {"property", property}, {"curve", "easeInOut"}, {"keys", {0, fromScale, showSeconds, 1}}};
    }
    // The peak comes at 70% of the clip. For the bump that gives scale 0.8 at 0 s, 1.05 at 0.21 s
    // and 1 at 0.3 s.
    return json{{"path", ""},
                {"property", property},
                {"curve", "easeInOut"},
                {"keys", {0, fromScale, showSeconds * 0.7, overshoot, showSeconds, 1}}};
  };
  // In these brace lists nlohmann makes an object when every element is a pair starting with a
  // string, and an array otherwise. Adding or dropping one level of braces changes the JSON's
  // shape and still compiles.
  const json show = {{"length", showSeconds},
                     {"curves",
                      {{{"path", ""}, {"property", "CanvasGroupAlpha"}, {"curve", "easeInOut"}, {"keys", {0, fromAlpha, showSeconds, 1}}},
                       scale("LocalScaleX"),
                       scale("LocalScaleY")}}};
  json hide = {{"length", hideSeconds},
               {"curves",
                {{{"path", ""}, {"property", "CanvasGroupAlpha"}, {"curve", "easeInOut"}, {"keys", {0, 1, hideSeconds, 0}}}}}};
  // With `toScale` 1 the hide clip has no scale curves and moves the opacity alone. The bump
  // passes 0.9, so it shrinks by a tenth during its 0.2 s fade.
  if (toScale != 1) {
    for (const char* property : {"LocalScaleX", "LocalScaleY"}) {
      hide["curves"].push_back({{"path", ""}, {"property", property}, {"curve", "easeInOut"}, {"keys", {0, 1, hideSeconds, toScale}}});
    }
  }
  // Sets scale as well as opacity, because ShowInstant can enter Shown without the show clip
  // having run.
  const json shown = {{"length", 0.0},
                      {"curves", {constant("CanvasGroupAlpha", 1), constant("LocalScaleX", 1), constant("LocalScaleY", 1)}}};
  // Sets no scale: nothing is visible at alpha 0, and the show clip starts from its own
  // `fromScale`.
  const json hidden = {{"length", 0.0}, {"curves", {constant("CanvasGroupAlpha", 0)}}};
  // The start state is separate from Hidden, so Hidden is entered only by a hide, even one that
  // arrives before any show. Show and Hide pass on when their clip has played in full (exitTime
  // 1). Show has no transition for the Hide trigger; only HideInstant cuts it short. With toSelf
  // false, an instant trigger does not re-enter the state it is already in.
  const json asset = {
      {"name", "ShowHide"},
      {"parameters",
       {{{"name", "Hide"}, {"type", "trigger"}},
        {{"name", "Show"}, {"type", "trigger"}},
        {{"name", "HideInstant"}, {"type", "trigger"}},
        {{"name", "ShowInstant"}, {"type", "trigger"}}}},
      {"layers",
       {{{"name", "Base Layer"},
         {"default", "HiddenStart"},
         {"states",
          {{{"name", "HiddenStart"}, {"clip", hidden}, {"transitions", {{{"to", "Show"}, {"when", {"Show"}}}, {{"to", "Hidden"}, {"when", {"Hide"}}}}}},
           {{"name", "Show"}, {"clip", show}, {"transitions", {{{"to", "Shown"}, {"exitTime", 1}}}}},
           {{"name", "Shown"}, {"clip", shown}, {"transitions", {{{"to", "Hide"}, {"when", {"Hide"}}}}}},
           {{"name", "Hide"}, {"clip", hide}, {"transitions", {{{"to", "Hidden"}, {"exitTime", 1}}}}},
           {{"name", "Hidden"}, {"clip", hidden}, {"transitions", {{{"to", "Show"}, {"when", {"Show"}}}}}}}},
         {"anyState",
          {{{"to", "Hidden"}, {"when", {"HideInstant"}}, {"toSelf", false}},
           {{"to", "Shown"}, {"when", {"ShowInstant"}}, {"toSelf", false}}}}}}}};
  return Kiv::AnimatorTools::ReadAnimatorController(asset);
}

// Makes an empty label to be filled in later; it ignores touches so that it never covers what lies
// under it.
Text& AddLabel(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect, float size) {
  Text& text = b.AddText(parent, name, rect, "", size);
  text.SetColor(Palette::kInk);
  text.SetRaycastTarget(false);
  return text;
}

// One card for every yes-or-no question. Texts start empty because they change with the question,
// which is also why the buttons are styled without a label key.
void BuildChoicePopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("ChoicePopup", popupRoot, UiRect::At({}, kCardSize));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  auto& choice = root.AddComponent<Popups::ChoicePopup>();
  choice.Root = &root;
  choice.titleTextfield = &AddLabel(b, root, "Title", UiRect::At({0, 230}, {760, 100}), TypeScale::kHeading);
  choice.descriptionTextfield = &AddLabel(b, root, "Description", UiRect::At({0, 80}, {760, 220}), TypeScale::kBody);
  choice.descriptionImageContainerRoot = &b.Ui("DescriptionImage", root, UiRect::At({0, -60}, {300, 100}));
  // The main answer on the right, as on every screen.
  ServedButton& decline = AddServedButton(b, root, "DeclineButton", "", {-190, -200}, {340, 140});
  Look::StyleButton(b, *decline.Button.Get(), Palette::kSecondary);
  ServedButton& accept = AddServedButton(b, root, "AcceptButton", "", {190, -200}, {340, 140});
  Look::StyleButton(b, *accept.Button.Get(), Palette::kPrimary);
  choice.AcceptButton = &accept;
  choice.DeclineButton = &decline;
  // Held by the component so that each question can name its own answers.
  choice.AcceptText = &b.AddText(accept.Button->GetGameObject(), "Text", UiRect::Stretch(), "", TypeScale::kHeading);
  choice.DeclineText = &b.AddText(decline.Button->GetGameObject(), "Text", UiRect::Stretch(), "", TypeScale::kHeading);
  for (Text* label : {choice.AcceptText.Get(), choice.DeclineText.Get()}) {
    label->SetColor(Palette::kPaper);
    label->SetRaycastTarget(false);
  }
  // Hidden as a whole until a question is asked; the ids below are bound to the inactive objects.
  root.SetActive(false);
  b.Bind("Popup/ChoicePopup", choice);
  // The ids the level reset, the quit question and the language confirmation knew their views by.
  for (const char* feature : {"Popup/ReinitSaveAskConfirm", "Popup/ApplicationQuit", "Popup/ConfirmChangeLanguage"}) {
    // All three features get the same root and buttons, so they cannot show different questions at
    // once, and a change made through one id is seen through the others.
    b.Bind(std::string(feature) + "/Root", root);
    b.Bind(std::string(feature) + "/AcceptButton", accept);
    b.Bind(std::string(feature) + "/DeclineButton", decline);
  }
  // The language confirmation also reaches the description through an id of its own; the other two
  // get no text binding here.
  b.Bind("Popup/ConfirmChangeLanguage/Text", *choice.descriptionTextfield.Get());
}

// One card with a message and a single button, serving both the general notification and the level
// reset's confirmation.
void BuildNotificationPopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("Notification", popupRoot, UiRect::At({}, kCardSize));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Text& main = AddLabel(b, root, "MainText", UiRect::At({0, 110}, {760, 300}), TypeScale::kBody);
  ServedButton& ok = AddServedButton(b, root, "OkButton", "Popup/CloseButton", {0, -200}, {340, 140});
  Look::StyleButton(b, *ok.Button.Get(), Palette::kPrimary);
  Text& label = b.AddText(ok.Button->GetGameObject(), "Text", UiRect::Stretch(), "", TypeScale::kHeading);
  label.SetColor(Palette::kPaper);
  label.SetRaycastTarget(false);
  root.SetActive(false);
  b.Bind("Popup/Notification/Root", root);
  b.Bind("Popup/Notification/MainText", main);
  b.Bind("Popup/Notification/ButtonText", label);
  b.Bind("Popup/ReinitSaveConfirm/Root", root);
  // The button already has the id Popup/CloseButton from its creation, so the same object answers
  // to both.
  b.Bind("Popup/ReinitSaveConfirm/OkButton", ok);
}

}  // namespace

const PopupAnimatorControllers& PopupAnimators() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and popups share the controllers. The entries are matched to the struct's fields by position:
  // keep their order.
  static const PopupAnimatorControllers kControllers{
      ShowHide(0.3, 0.8, 1.05, 0, 0.2, 0.9),  // bump: grows a little past its size, then settles; shrinks as it goes
      ShowHide(0.4, 1, 1, 0, 0.3),       // fade: the opacity alone
      ShowHide(0, 1, 1, 1, 0),           // instant
  };
  return kControllers;
}

void BuildPopupBackground(SceneBuilder& b) {
  Canvas& canvas = b.AddCanvas("PopupBackground", {.sortingOrder = 9});
  GameObject& root = b.Ui("Background", canvas.GetGameObject(), UiRect::Stretch());
  auto& exposer = root.AddComponent<Popups::BackgroundPopupExposer>();
  exposer.Root = &root;
  // The dim on screen is the image's alpha times this group's. The image holds the strength and
  // the group the fade: at group alpha 0.5 the heavy layer shows as 0.275.
  exposer.CanvasGroup = &b.AddCanvasGroup(root, 0);
  // Wider than the design so no menu shows at the sides of a wide window; it also takes the taps.
  exposer.GreyBackGroundImage = &b.AddImage(root, "Grey", UiRect::At({}, {4000, 4000}), {}, Look::Hex(0x000000, kBackgroundAlphaHeavy));
  exposer.BackgroundAlphaHeavy = kBackgroundAlphaHeavy;
  exposer.BackgroundAlphaLight = kBackgroundAlphaLight;
  root.SetActive(false);
  b.Bind("Popup/Background", exposer);
}

void BuildSharedPopups(SceneBuilder& b, GameObject& popupRoot) {
  BuildChoicePopup(b, popupRoot);
  BuildNotificationPopup(b, popupRoot);
  // Puts the shared controllers into the scene under one id, so that code working from bindings
  // can reach them without calling PopupAnimators.
  auto& animators = popupRoot.AddComponent<Popups::PopupAnimatorsExposer>();
  animators.PopupBump = PopupAnimators().bump;
  animators.PopupFade = PopupAnimators().fade;
  animators.PopupInstant = PopupAnimators().instant;
  b.Bind("Popup/Animators", animators);
}

namespace {

// Fades between two fixed values. Unlike a move that reads its start from the scene, it jumps to
// `from_` when started in the middle of another fade.
class CanvasGroupFade final : public engine::scene::PlayableBehaviour {
 public:
  CanvasGroupFade(engine::scene::Ref<engine::scene::CanvasGroup> group, float from, float to)
      : group_(std::move(group)), from_(from), to_(to) {}
  void ProcessFrame(engine::scene::Playable& playable, const engine::scene::FrameData&, engine::scene::Object*) override {
    const double duration = playable.GetDuration();
    // A clip without length counts as finished, which avoids the division and sets `to_` directly.
    const float t = duration > 0 ? static_cast<float>(std::clamp(playable.GetTime() / duration, 0.0, 1.0)) : 1.0f;
    if (auto* group = group_.Get()) group->SetAlpha(from_ + (to_ - from_) * t);
  }

 private:
  engine::scene::Ref<engine::scene::CanvasGroup> group_;
  float from_, to_;
};

}  // namespace

// Makes the fade on its own child object and returns the director unplayed; the caller sets the
// group's first alpha, since nothing changes it before the director runs.
engine::scene::PlayableDirector& AddCanvasGroupFade(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                                    const std::string& name, engine::scene::Ref<engine::scene::CanvasGroup> group,
                                                    float from, float to) {
  using namespace engine::scene;
  constexpr double kSeconds = 0.3;
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(kSeconds);
  // Captured by value, as the asset lives on after this function returns; every playable gets a
  // fresh fade.
  asset->AddTrack("Clips").AddClip(0, kSeconds, std::make_shared<LambdaPlayableAsset>([group, from, to](Playable&) {
    return std::make_unique<CanvasGroupFade>(group, from, to);
  }));
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  return director;
}

// Adds the exposer to the popup's root and the button below it. The button starts at alpha 0,
// matching the first value of the appear timeline, so it does not flash when that begins.
Popups::PopupWithBackButtonExposer& AddFadingBackButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& root, float y,
                                                        const std::string& labelKey) {
  using namespace engine::scene;
  auto& back = root.AddComponent<Popups::PopupWithBackButtonExposer>();
  Button& button = b.AddButton(root, "BackButton", UiRect::At({0, y}, {360, 130}));
  Look::StyleButton(b, button, Look::Palette::kPrimary, labelKey);
  // The exposer takes this wrapper and not the plain button, so it is added on the button's own
  // object and pointed at it.
  auto& wrapper = button.GetGameObject().AddComponent<Popups::PopupButton>();
  wrapper.Button = &button;
  CanvasGroup& fade = b.AddCanvasGroup(button.GetGameObject(), 0);
  back.BackButton = &wrapper;
  // Two directors work on one group in opposite directions; each starts from the value at which
  // the other ends.
  back.BackButtonAppearTimeline = &AddCanvasGroupFade(b, root, "BackAppear", &fade, 0, 1);
  back.BackButtonDisappearTimeline = &AddCanvasGroupFade(b, root, "BackDisappear", &fade, 1, 0);
  // In milliseconds, while the timelines count in seconds: this is a wait of 0.3 s, as long as the
  // fade itself.
  back.TimeBeforeBackAppearInMilliseconds = 300;
  return back;
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
