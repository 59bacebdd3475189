#include "app/scene_description/leaderboard_teams.h"

#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scroll_rect.h"
#include "services/leaderboards/team_lists_menu.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

// Named: the folder compiles its files together in CI, beside other lists of rows.
namespace teams_scene {

using namespace engine::scene;
using Leaderboard::Teams::TeamRowExposer;
using Leaderboard::Teams::TeamRowsAdapter;
using Look::Palette;
using Look::TypeScale;

constexpr float kRowHeight = 96;
constexpr float kRowSpacing = 10;
constexpr float kRowStep = kRowHeight + kRowSpacing;
/// Past a row's edges by more than the spacing, so that the pinned row's shadow covers the row it lies on.
constexpr float kShadowReach = 16;

Text& AddInk(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect, float scale) {
  Text& text = b.AddText(parent, name, rect, "", scale);
  text.SetColor(Palette::kInk);
  text.SetRaycastTarget(false);
  return text;
}

std::shared_ptr<Prefab> RowTemplate() {
  return std::make_shared<Prefab>("TeamRow", true, [](SceneBuilder& builder, GameObject& row) {
    UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRowHeight}}.ApplyTo(*row.GetRectTransform());
    auto& exposer = row.AddComponent<TeamRowExposer>();
    // The pinned row floats over the rows that scroll beneath it: its shadow shades what it covers.
    Image& shadow = builder.AddImage(row, "Shadow", UiRect::Stretch(-kShadowReach), {}, Look::Hex(0x000000, 0.4f));
    shadow.SetRaycastTarget(false);
    exposer.Shadow = &shadow.GetGameObject();
    exposer.Shadow->SetActive(false);
    Look::AddPanel(builder, row, "Card", UiRect::Stretch(), Palette::kPaper, Palette::kPanel, Look::kButtonRoundness);
    exposer.Highlight =
        &Look::AddPanel(builder, row, "Highlight", UiRect::Stretch(), Palette::kGold, Palette::kPrimary, Look::kButtonRoundness)
             .GetGameObject();
    exposer.RankText = &AddInk(builder, row, "Rank", UiRect::At({-380, 0}, {110, kRowHeight}), TypeScale::kHeading);
    exposer.NameText = &AddInk(builder, row, "Name", UiRect::At({-40, 0}, {540, kRowHeight}), TypeScale::kBody);
    exposer.ValueText = &AddInk(builder, row, "Value", UiRect::At({340, 0}, {220, kRowHeight}), TypeScale::kBody);
  });
}

/// A recycling list of team rows, bound as "LeaderboardMenu/Teams/<name>".
void AddList(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect) {
  ScrollRect& scroll = AddScrollView(b, parent, name, rect, 0);
  scroll.SetHorizontal(false);
  // Off while the adapter is added: an enabled adapter starts at once and needs its scroll view first.
  scroll.GetGameObject().SetActive(false);
  auto& list = scroll.GetGameObject().AddComponent<TeamRowsAdapter>();
  list.Parameters.Scroll = &scroll;
  list.Parameters.DefaultItemSize = kRowHeight;
  list.Parameters.Spacing = kRowSpacing;
  // Its tab's root, off until the panel shows it, holds it back from here on.
  scroll.GetGameObject().SetActive(true);
  b.Bind("LeaderboardMenu/Teams/" + name, list);
}

constexpr float kTabHeight = 110;

/// A tab and its mark, a gold strip along its foot while its list shows.
Button& AddTab(SceneBuilder& b, GameObject& parent, const std::string& name, float x, const std::string& key,
               GameObject*& mark) {
  Button& button = b.AddButton(parent, name, UiRect::At({x, 545}, {300, kTabHeight}));
  Look::StyleButton(b, button, Palette::kSecondary, key, TypeScale::kBody);
  Image& strip = b.AddImage(button.GetGameObject(), "ActiveMark", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {-40, 12}}, {},
                            Palette::kGold);
  strip.SetRaycastTarget(false);
  mark = &strip.GetGameObject();
  mark->SetActive(false);
  return button;
}

void BuildPanel(SceneBuilder& b, GameObject& screen) {
  auto& panel = screen.AddComponent<Leaderboard::Teams::TeamListsPanelExposer>();
  // Beside the period's time left, clear of the foreground's counters at the top right.
  panel.OpenButton = &b.AddButton(screen, "TeamsButton", UiRect::At({400, 655}, {200, 80}));
  Look::StyleButton(b, *panel.OpenButton, Palette::kSecondary, "Leaderboard_Teams_Button", TypeScale::kBody);

  GameObject& root = b.Ui("TeamsRoot", screen, UiRect::Stretch());
  // Off before the lists are made under it: they wait for the panel's first showing.
  root.SetActive(false);
  panel.Root = &root;
  b.AddImage(root, "Dim", UiRect::Stretch(), {}, Look::Hex(0x000000, 0.6f));
  // Under the coin and star counters of the top right.
  GameObject& card = b.Ui("Card", root, UiRect::At({0, -90}, {1020, 1540}));
  Look::AddPanel(b, card, "Face", UiRect::Stretch(), Palette::kNight, Palette::kDusk);
  // The title and the tabs stay left of and under the coin and star counters of the top right.
  Look::AddLocalisedText(b, card, "Title", UiRect::At({0, 695}, {400, 110}), "Leaderboard_Teams_Title", TypeScale::kTitle);
  panel.CloseButton = &b.AddButton(card, "CloseButton", UiRect::At({-420, 695}, {130, 120}));
  Look::StyleButton(b, *panel.CloseButton, Palette::kPrimary, {});
  b.AddText(panel.CloseButton->GetGameObject(), "Arrow", UiRect::Stretch(), "<", TypeScale::kHeading).SetColor(Palette::kPaper);
  panel.GroupTab = &AddTab(b, card, "GroupTab", -320, "Leaderboard_Teams_Group", panel.GroupTabMark);
  panel.TopTab = &AddTab(b, card, "TopTab", 0, "Leaderboard_Teams_Top", panel.TopTabMark);
  panel.MembersTab = &AddTab(b, card, "MembersTab", 320, "Leaderboard_Teams_Members", panel.MembersTabMark);

  GameObject& group = b.Ui("GroupRoot", card, UiRect::At({0, -150}, {980, 1260}));
  panel.GroupRoot = &group;
  AddList(b, group, "GroupTeams", UiRect::At({0, 259}, {960, 7 * kRowStep}));
  Look::AddLocalisedText(b, group, "TeamCaption", UiRect::At({0, -160}, {900, 70}), "Leaderboard_Teams_Your_Team",
                         TypeScale::kBody);
  AddList(b, group, "GroupMembers", UiRect::At({0, -412}, {960, 4 * kRowStep}));

  // Whole rows in sight: a row cut by the list's edge would cut its words.
  GameObject& top = b.Ui("TopRoot", card, UiRect::At({0, -150}, {980, 1260}));
  panel.TopRoot = &top;
  AddList(b, top, "TopTeams", UiRect::At({0, 0}, {960, 11 * kRowStep}));

  GameObject& members = b.Ui("MembersRoot", card, UiRect::At({0, -150}, {980, 1260}));
  panel.MembersRoot = &members;
  AddList(b, members, "Members", UiRect::At({0, 0}, {960, 11 * kRowStep}));

  GameObject& notice = b.Ui("NoticeRoot", card, UiRect::At({0, -150}, {900, 500}));
  panel.NoticeRoot = &notice;
  Look::AddPanel(b, notice, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  panel.NoticeText = &AddInk(b, notice, "Notice", UiRect::At({0, 0}, {800, 400}), TypeScale::kBody);

  for (GameObject* block : {panel.GroupRoot, panel.TopRoot, panel.MembersRoot, panel.NoticeRoot}) block->SetActive(false);
  auto& rowTemplate = b.Ui("TeamRowTemplate", screen).AddComponent<Leaderboard::Teams::TeamRowTemplate>();
  rowTemplate.Template = RowTemplate();
  b.Bind("LeaderboardMenu/Teams", panel);
  b.Bind("LeaderboardMenu/Teams/RowTemplate", rowTemplate);
}

}  // namespace teams_scene

void BuildLeaderboardTeamsPanel(engine::scene::SceneBuilder& b, engine::scene::GameObject& screen) {
  teams_scene::BuildPanel(b, screen);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
