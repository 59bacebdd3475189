/*
 * Builds the options menu as a tree of scene objects and binds the views to string ids, so that
 * other code can find them; no tap is handled here. Each switch is a served button carrying a
 * preference component with two timelines, one per look. Playing either runs a SwitchMove, which
 * starts from the current state of the lit track and the knob. The languages panel is laid exactly
 * over the menu's language button and starts hidden and untouchable. Creation order matters
 * throughout, because later siblings lie over earlier ones.
 */
#include "app/scene_description/options_menu.h"
#include "app/scene_description/settings_views.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "app/scene_description/art.h"
#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "meta/languages/languages_panel.h"
#include "meta/preferences/user_preferences.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

namespace {

constexpr double kSwitchSeconds = 0.2;
// Distance of the knob from the track's centre at either end, so a full move covers 80. The knob
// is 64 wide in a track of 160: at 40 its edge reaches 72, which leaves a margin of 8. Change the
// three sizes together.
constexpr float kKnobTravel = 40;

// A switch's move to one look: the knob slides to its side and the lit track
// fades in (on) or out (off), from wherever the last move left them.
class SwitchMove final : public PlayableBehaviour {
 public:
  SwitchMove(Ref<CanvasGroup> lit, Ref<GameObject> knob, bool on) : lit_(std::move(lit)), knob_(std::move(knob)), on_(on) {}
  // Reads the start values when the graph starts, not when the row is built, so a switch reversed
  // halfway does not jump. If "Off" starts at alpha 0.6 and x 8, its midpoint is alpha 0.3 and x
  // -16.
  void OnGraphStart(engine::scene::Playable&) override {
    if (auto* lit = lit_.Get()) fromAlpha_ = lit->Alpha();
    if (auto* knob = knob_.Get()) fromX_ = knob->GetTransform().LocalPosition().x;
  }
  void ProcessFrame(engine::scene::Playable& playable, const FrameData&, Object*) override {
    const double duration = playable.GetDuration();
    // A duration of zero would divide by zero, so it counts as finished and gives the end look at
    // once. The clamp keeps a time past the end from pushing the knob beyond its stop.
    const float t = duration > 0 ? static_cast<float>(std::clamp(playable.GetTime() / duration, 0.0, 1.0)) : 1.0f;
    const float alpha = on_ ? 1.0f : 0.0f;
    const float x = on_ ? kKnobTravel : -kKnobTravel;
    if (auto* lit = lit_.Get()) lit->SetAlpha(fromAlpha_ + (alpha - fromAlpha_) * t);
    if (auto* knob = knob_.Get()) {
      // Reads the whole position back and replaces x alone, so y and z stay as the layout set
      // them.
      Vector3 at = knob->GetTransform().LocalPosition();
      at.x = fromX_ + (x - fromX_) * t;
      knob->GetTransform().SetLocalPosition(at);
    }
  }

 private:
  // Both targets are fetched and tested at each use: if one is gone, its half of the move is
  // skipped and the other still runs.
  Ref<CanvasGroup> lit_;
  Ref<GameObject> knob_;
  bool on_;
  // These defaults are the off look, the same one AddSwitchRow builds; OnGraphStart replaces them
  // for each target it finds.
  float fromAlpha_ = 0;
  float fromX_ = -kKnobTravel;
};

// Makes a one-clip timeline on a child object of `parent` and returns its director without playing
// it. The clip writes alpha and position straight to the objects and nothing restores them, so the
// look it reached remains after the end.
PlayableDirector& AddSwitchTimeline(SceneBuilder& b, GameObject& parent, const std::string& name, Ref<CanvasGroup> lit,
                                    Ref<GameObject> knob, bool on) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(kSwitchSeconds);
  // The captures are by value because the asset outlives this call. Each playable gets a
  // SwitchMove of its own, so start values are not shared between runs.
  asset->AddTrack("Clips").AddClip(0, kSwitchSeconds, std::make_shared<LambdaPlayableAsset>([lit, knob, on](engine::scene::Playable&) {
    return std::make_unique<SwitchMove>(lit, knob, on);
  }));
  auto& director = b.Object(name, &parent).AddComponent<PlayableDirector>();
  director.SetPlayOnAwake(false);
  director.SetExtrapolationMode(DirectorWrapMode::None);
  director.SetPlayableAsset(asset);
  return director;
}

// One row: its name, and at its right the switch, served under `id` both as
// the button and as its look.
void AddSwitchRow(SceneBuilder& b, GameObject& content, const std::string& name, const std::string& id,
                  const std::string& labelKey, float y, std::string_view icon = {}) {
  // The label leaves room at its left for the row's icon, so the rows' words line up with or without one.
  Look::AddLocalisedText(b, content, name + "Label", UiRect::At({-70, y}, {440, 100}), labelKey, TypeScale::kBody,
                         Palette::kInk);
  // With no icon the place stays empty. The icon ends at x -304 and the label begins at -290,
  // ending at 150, short of the switch's left edge at 170.
  if (!icon.empty()) Art::AddPicture(b, content, name + "Icon", UiRect::At({-340, y}, {72, 72}), icon);
  ServedButton& served = AddServedButton(b, content, name, id, {250, y}, {160, 80});
  GameObject& track = served.GetGameObject();
  Look::AddPanel(b, track, "Track", UiRect::Stretch(), Palette::kDusk, Palette::kDusk, Look::kButtonRoundness);
  GameObject& litHolder = b.Ui("Lit", track, UiRect::Stretch());
  // Alpha 0 here and the knob at -kKnobTravel below together make the off look, so the row is
  // consistent before either timeline has played.
  CanvasGroup& lit = b.AddCanvasGroup(litHolder, 0);
  // The lit layer covers the whole track, and would otherwise take the taps meant for the button
  // under it.
  lit.SetBlocksRaycasts(false);
  Look::AddPanel(b, litHolder, "Face", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary, Look::kButtonRoundness);
  GameObject& knob = b.Ui("Knob", track, UiRect::At({-kKnobTravel, 0}, {64, 64}));
  Look::AddPanel(b, knob, "Face", UiRect::Stretch(), Palette::kPaper, Palette::kPaper, Look::kButtonRoundness);
  auto& look = track.AddComponent<User::Preferences::ButtonOptionUserPreference>();
  look.button = served.Button.Get();
  // Both timelines drive the same group and knob, so the two looks cannot drift apart.
  look.active = &AddSwitchTimeline(b, track, "On", &lit, &knob, true);
  look.desactive = &AddSwitchTimeline(b, track, "Off", &lit, &knob, false);
  b.Bind(id, look);
}


// Height of the language button and also the step between the panel's rows; the panel's offsets
// derive from it.
constexpr float kLanguageRowHeight = 120;

// A language button's label and its arrow, both served under the options
// menu's ids so the panel sets the label and turns the arrow.
ServedButton& AddLanguageButton(SceneBuilder& b, GameObject& parent, const std::string& name, const std::string& id,
                                Vector2 at) {
  // Called once for the menu and once for the panel's top row. `id` differs between the two, but
  // the text and arrow ids are the same, so both copies are bound under them.
  ServedButton& button = AddServedButton(b, parent, name, id, at, {600, kLanguageRowHeight});
  Look::StyleButton(b, *button.Button.Get(), Palette::kSecondary);
  Text& label = b.AddText(button.GetGameObject(), "Text", UiRect::Stretch(), "", TypeScale::kHeading);
  label.SetColor(Palette::kPaper);
  // The label stretches over the whole button, so it must let touches through to it.
  label.SetRaycastTarget(false);
  b.Bind("PauseMenu/LanguageButton/Text", label);
  Text& arrow = b.AddText(button.GetGameObject(), "Arrow", UiRect::At({250, 0}, {60, 60}), ">", TypeScale::kHeading);
  arrow.SetColor(Palette::kPaper);
  arrow.SetRaycastTarget(false);
  b.Bind("PauseMenu/LanguageButton/Arrow", *arrow.GetGameObject().GetRectTransform());
  return button;
}

// The panel that unfolds from the language button: a tap outside it (the
// interceptor, over the rest of the menu) or on its own top row closes it.
void AddLanguagesPanel(SceneBuilder& b, GameObject& content) {
  Button& interceptor = b.AddButton(content, "ClickInterceptor", UiRect::Stretch());
  // The image is made transparent and not removed, so the button still covers the content without
  // showing.
  if (auto* image = interceptor.GetGameObject().GetComponent<Image>()) image->SetColor({0, 0, 0, 0});
  CanvasGroup& interceptorGroup = b.AddCanvasGroup(interceptor.GetGameObject());
  // The panel starts closed. Were the interceptor to block touches now, it would cover the
  // switches and buttons made before it.
  interceptorGroup.SetBlocksRaycasts(false);
  interceptorGroup.SetInteractable(false);
  b.Bind("PauseMenu/ClickInterceptor", interceptor);
  b.Bind("PauseMenu/ClickInterceptor", interceptorGroup);

  // Pivot at the top and height 0: the panel's centre and top edge coincide at y 50. The main
  // button, 60 below, is therefore centred at -10, exactly over the menu's own language button.
  const UiRect top{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 50}, {600, 0}};
  GameObject& panel = b.Ui("LanguagePanel", content, top);
  CanvasGroup& panelGroup = b.AddCanvasGroup(panel, 0);
  panelGroup.SetBlocksRaycasts(false);
  panelGroup.SetInteractable(false);
  b.Bind("LanguagePanel/Root", *panel.GetRectTransform());
  b.Bind("LanguagePanel/Root", panelGroup);
  // The top pivot makes it grow downwards once it is given a height. It begins 76 below the
  // panel's top, so its first 44 units lie behind the main button, which ends at 120.
  GameObject& background = b.Ui("Background", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -76}, {640, 0}});
  Look::AddPanel(b, background, "Face", UiRect::Stretch(), Palette::kPanel, Palette::kTile);
  b.Bind("LanguagePanel/Background", *background.GetRectTransform());
  GameObject& container = b.Ui("Container", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, -kLanguageRowHeight}, {600, 0}});
  b.Bind("LanguagePanel/Container", *container.GetRectTransform());
  AddLanguageButton(b, panel, "MainButton", "LanguagePanel/MainButton", {0, -kLanguageRowHeight / 2});
  // One row per other language: three with the game's four languages.
  for (int i = 0; i < 3; ++i) {
    // The centres fall at -180, -300 and -420. Rows are 10 lower than the step, so the first
    // begins at -125, 5 below the main button, and neighbours are 10 apart.
    const float y = -kLanguageRowHeight * 1.5f - kLanguageRowHeight * static_cast<float>(i);
    ServedButton& row = AddServedButton(b, panel, "Language" + std::to_string(i), "LanguagePanel/Language/" + std::to_string(i),
                                        {0, y}, {560, kLanguageRowHeight - 10});
    Look::StyleButton(b, *row.Button.Get(), Palette::kSecondary);
    auto& script = row.GetGameObject().AddComponent<Localization::LanguagePanelButtonScript>();
    script.button = &row;
    Text& label = b.AddText(row.GetGameObject(), "Text", UiRect::Stretch(), "", TypeScale::kHeading);
    label.SetColor(Palette::kPaper);
    label.SetRaycastTarget(false);
    script.text = &label;
    // Each row has its own group, starting at alpha 0, so rows can be faded in separately from the
    // panel.
    script.canvas = &b.AddCanvasGroup(row.GetGameObject(), 0);
    b.Bind("LanguagePanel/Buttons", script);
  }
}
}  // namespace

void BuildOptionsMenu(SceneBuilder& b, GameObject& root) {
  // No backdrop of its own: the menus' grey background lies under it.
  GameObject& content = b.Ui("SubContainer", root, UiRect::Stretch());
  // This group covers what hangs from `content`. The back button and the settings buttons hang
  // from `root`, so fading the group leaves them as they are.
  b.Bind("OptionsMenu/SubContainer/CanvasGroup", b.AddCanvasGroup(content));
  Look::AddLocalisedText(b, content, "Title", UiRect::At({0, 800}, {900, 140}), "Options_Title", TypeScale::kTitle);
  // Only a picture: the rows are its siblings, not its children, so it must be made before them to
  // lie underneath. It spans y -590 to 710, between the back button and the title.
  Look::AddPanel(b, content, "Card", UiRect::At({0, 60}, {820, 1300}), Palette::kPanel, Palette::kPanel);
  AddSwitchRow(b, content, "ToggleMusicButton", "OptionsMenu/ToggleMusicButton", "Options_Music", 600,
               Art::kMusicIconSprite);
  AddSwitchRow(b, content, "ToggleSoundEffectsButton", "OptionsMenu/ToggleSoundEffectsButton", "Options_SoundEffects",
               480, Art::kSoundIconSprite);
  AddSwitchRow(b, content, "ToggleVibrationsButton", "OptionsMenu/ToggleVibrationsButton", "Options_Vibrations", 360,
               Art::kVibrationIconSprite);
  // Its label and switch under one root, which shows once the player has a reason to be reminded.
  GameObject& notifications = b.Ui("NotificationsRow", content, UiRect::Stretch());
  // This root stretches over the content, so y 240 means the same as for the other rows: one step
  // of 120 below the vibrations.
  b.Bind("PauseMenu/ToggleDailyRewardNotificationsButtonRoot", notifications);
  AddSwitchRow(b, notifications, "ToggleDailyRewardNotificationsButton", "OptionsMenu/ToggleDailyRewardNotificationsButton",
               "Options_Notifications", 240);
  Look::AddLocalisedText(b, content, "LanguageTitle", UiRect::At({0, 110}, {760, 100}), "Options_Language",
                         TypeScale::kHeading, Palette::kInk);
  ServedButton& language = AddLanguageButton(b, content, "LanguageButton", "PauseMenu/LanguageButtonRoot", {0, -10});
  b.Bind("PauseMenu/LanguageButtonRoot", *language.GetGameObject().GetRectTransform());
  ServedButton& help = AddServedButton(b, content, "HelpButton", "OptionsMenu/HelpButton", {0, -330}, {600, 120});
  Look::StyleButton(b, *help.Button.Get(), Palette::kSecondary, "Options_Help");
  // Room below the help button for the menu's other pages (rating, privacy, contact, sharing, version).
  AddLanguagesPanel(b, content);
  ServedButton& back = AddServedButton(b, root, "BackButton", "OptionsMenu/BackButton", {0, -700}, {500, 160});
  Look::StyleButton(b, *back.Button.Get(), Palette::kPrimary, "Options_Back");
  AddSettingsButtons(b, root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
