/*
 * Adds the leaderboard, profile, language and reminder parts to whichever menu is being built.
 * BuildSocialMenuContent picks by the menu's name: the home and options contents are made here,
 * and the leaderboard and profile menus are handed to their own builders. Buttons, rows and panels
 * are bound to string ids, through which controllers and tests reach them. Parts that depend on
 * the player's state or on a tap start inactive.
 */
#include "sample/app/sample_social_scene.h"

#include <string>
#include <utility>

#include "sample/features/leaderboard/sample_leaderboard_scene.h"
#include "sample/features/profile/sample_profile_scene.h"
#include "sample/menus/languages_panel.h"
#include "shared/look/look.h"
#include "sample/root/game_screen_scene.h"
#include "ui/widgets/images/packaged_picture.h"

namespace SampleGame::Scripts::SceneDescription {

using namespace engine::scene;

namespace {

/// A home screen button, bound under "SplashMenu/<name>".
void AddHomeButton(SceneBuilder& b, GameObject& root, const std::string& name, const std::string& label, engine::core::Vector2 at,
                   std::string icon) {
  Button& button = Game::AddSampleButton(b, root, name, label, UiRect::At(at, {400, 120}), 36);
  Misc::AddPictureBeforeLabel(b, button.GetGameObject(), std::move(icon), 72);
  b.Bind("SplashMenu/" + name, button);
}

/// The Languages button, the full-screen catcher of taps outside the panel, and the panel unfolding under
/// the button with one button per other language (made beforehand: the sample has six languages).
void BuildLanguagesPanel(SceneBuilder& b, GameObject& root) {
  namespace look = Lettora::Scripts::Runtime::Look;
  namespace panel = LanguagesPanel;
  constexpr float kButtonY = 150;
  constexpr int kOtherLanguages = 5;
  Button& open = Game::AddSampleButton(b, root, "LanguagesButton", "Languages", UiRect::At({0, kButtonY}, {420, 120}), 36);
  b.Bind("OptionsMenu/LanguagesButton", open);
  // Made after the Languages button and before the panel. It therefore covers the menu's earlier
  // content and catches taps there, while the panel's own buttons stay above it and remain
  // tappable.
  Button& interceptor = b.AddButton(root, "ClickInterceptor", UiRect::At({}, {1080, 1920}));
  interceptor.TargetGraphic()->SetColor({0, 0, 0, 0.35f});
  interceptor.GetGameObject().SetActive(false);
  b.Bind("OptionsMenu/ClickInterceptor", interceptor);
  // The pivot is at the top edge, so the panel hangs down from y = 150 - 70 = 80. The button's
  // lower edge is at 150 - 60 = 90, which leaves a gap of 10. The height starts at 0, the folded
  // state.
  GameObject& panelRoot = b.Ui("LanguagePanel", root, UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, kButtonY - 70}, {560, 0}});
  b.AddImage(panelRoot, "Background", UiRect::Stretch(), {}, look::Palette::kPanel).SetRaycastTarget(false);
  auto& buttons = panelRoot.AddComponent<panel::LanguagePanelButtons>();
  for (int i = 0; i < kOtherLanguages; ++i) {
    // All five holders start at the same spot at the panel's top; spacing them out is left to the
    // code that unfolds the panel.
    GameObject& holder = b.Ui("Language" + std::to_string(i), panelRoot, UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {540, 104}});
    auto& script = holder.AddComponent<panel::LanguagePanelButtonScript>();
    script.rectTransform = holder.GetRectTransform();
    script.button = &Game::AddSampleButton(b, holder, "Button", "", UiRect::At({}, {520, 92}), 36);
    // The label is created empty, and this pointer lets the language's name be filled in later.
    script.text = script.button->GetGameObject().GetComponentInChildren<Text>(true);
    holder.SetActive(false);
    // Made keeps creation order, so its index i is the object named "Language" plus i.
    buttons.Made.push_back(&script);
  }
  panelRoot.SetActive(false);
  b.Bind("LanguagePanel/Root", *panelRoot.GetRectTransform());
  b.Bind("LanguagePanel/Buttons", buttons);
}

/// The reminders switch, in a row shown only once a daily reward has been collected.
void BuildRemindersSwitch(SceneBuilder& b, GameObject& root) {
  // The row, not the button, is what gets hidden and shown, which is why it has an id of its own.
  GameObject& row = b.Ui("ToggleDailyRewardNotificationsButtonRoot", root, UiRect::At({0, 600}, {420, 120}));
  Button& button = Game::AddSampleButton(b, row, "ToggleDailyRewardNotificationsButton", "Reminders", UiRect::Stretch(), 36);
  auto& served = button.GetGameObject().AddComponent<Game::SampleServedButton>();
  served.Button = &button;
  row.SetActive(false);
  // One id, two types: the served component and the plain button are both found under it.
  b.Bind("OptionsMenu/ToggleDailyRewardNotificationsButton", served);
  b.Bind("OptionsMenu/ToggleDailyRewardNotificationsButton", button);
  b.Bind("OptionsMenu/ToggleDailyRewardNotificationsButtonRoot", row);
}

}  // namespace

// The name must match exactly; any other menu gets nothing added and no error.
void BuildSocialMenuContent(SceneBuilder& b, GameObject& root, std::string_view menu) {
  if (menu == "SplashMenu") {
    // Both buttons are 400 wide and centred at -225 and 225, which leaves 50 between them.
    AddHomeButton(b, root, "OpenLeaderboardButton", "Ranking", {-225, 465}, "icons/ranking");
    AddHomeButton(b, root, "OpenProfileButton", "Profile", {225, 465}, "icons/profile");
  } else if (menu == "LeaderboardMenu") {
    Runtime::GameServices::Leaderboard::Scene::BuildLeaderboardMenu(b, root);
  } else if (menu == "OptionsMenu") {
    // Built before the languages panel so that the tap catcher also covers the reminders row while
    // the panel is open.
    BuildRemindersSwitch(b, root);
    BuildLanguagesPanel(b, root);
  } else if (menu == "ProfileMenu") {
    Runtime::Profile::Scene::BuildProfileMenu(b, root);
  }
}

}  // namespace SampleGame::Scripts::SceneDescription
