/*
 * Builds the leaderboard screen and two small leaderboard popups, and binds them under string ids
 * for the code that fills them. The screen is a stack of blocks, one for each state, that share
 * the same area and start hidden; other code activates those that apply and writes into the empty
 * texts. Creation order is drawing order, so the prestige bar, the teams panel and the result card
 * come after the blocks they must cover. Two timelines, one for arriving and one for leaving, move
 * the whole screen through one shared canvas group.
 */
#include "app/scene_description/leaderboard_menu.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/timeline.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "services/leaderboards/leaderboard_menu_view.h"
#include "services/leaderboards/prestige_bar_scene.h"
#include "app/scene_description/art.h"
#include "app/scene_description/leaderboard_teams.h"
#include "app/scene_description/popups.h"
#include "meta/popups/popup_exposers.h"
#include "shared/look/look.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

namespace {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;
using Leaderboard::LeaderboardRowView;

// The list is a fixed set of rows, not a scrolling one. The count also places the pinned row, so
// raising it pushes that row further down the block.
constexpr int kRowsInSight = 9;
// Local to this file: the rewards popup has a constant of the same name with another value.
constexpr float kRowHeight = 108;
// Measured from one row's centre to the next, so it includes the row's height and leaves a gap of
// 118 - 108 = 10.
constexpr float kRowStep = 118;

// The text starts empty, to be written through the exposer that holds it, and it ignores taps so
// that it does not take them from a button below.
Text& AddInk(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect, float scale) {
  Text& text = b.AddText(parent, name, rect, "", scale);
  text.SetColor(Palette::kInk);
  text.SetRaycastTarget(false);
  return text;
}

// Returns a small struct of addresses, while the objects themselves belong to the scene under
// parent. The layers go card, highlight, texts, button, and the row starts hidden with empty
// texts.
LeaderboardRowView AddRow(SceneBuilder& b, GameObject& parent, const std::string& name, float y) {
  LeaderboardRowView row;
  GameObject& root = b.Ui(name, parent, UiRect::At({0, y}, {900, kRowHeight}));
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPaper, Palette::kPanel, Look::kButtonRoundness);
  // The highlight is not switched off here, so code that shows a row has to set it for that row,
  // on or off.
  row.Highlight =
      &Look::AddPanel(b, root, "Highlight", UiRect::Stretch(), Palette::kGold, Palette::kPrimary, Look::kButtonRoundness)
           .GetGameObject();
  row.RankText = &AddInk(b, root, "Rank", UiRect::At({-380, 0}, {110, kRowHeight}), TypeScale::kHeading);
  row.NameText = &AddInk(b, root, "Name", UiRect::At({-60, 0}, {500, kRowHeight}), TypeScale::kBody);
  row.ScoreText = &AddInk(b, root, "Score", UiRect::At({260, 0}, {160, kRowHeight}), TypeScale::kHeading);
  row.RewardText = &AddInk(b, root, "Reward", UiRect::At({390, 0}, {110, kRowHeight}), TypeScale::kCaption);
  // Over the texts, drawn clear: the player's own row opens the profile.
  row.Button = &b.AddButton(root, "Button", UiRect::Stretch());
  if (auto* area = row.Button->GetGameObject().GetComponent<Image>()) area->SetColor(Look::Hex(0x000000, 0));
  row.Root = &root;
  root.SetActive(false);
  return row;
}

/// The menu's arrival or leave: the screen fades in from a little smaller, or out the other way.
class ScreenMove final : public PlayableBehaviour {
 public:
  // Holds Refs and not plain pointers, because the timeline can run long after the builder has
  // returned; each frame checks what they give before using it.
  ScreenMove(Ref<RectTransform> screen, Ref<CanvasGroup> group, bool arriving)
      : screen_(std::move(screen)), group_(std::move(group)), arriving_(arriving) {}
  // Sets both values from the playable's time alone, so any moment can be shown without the frames
  // before it. Halfway through an arrival shown is 0.5, which gives alpha 0.675 and scale 0.97. A
  // leave ends at alpha 0.35 and scale 0.94, not at nothing, so taking the screen out of sight is
  // a separate step.
  void ProcessFrame(engine::scene::Playable& playable, const FrameData&, Object*) override {
    const double duration = playable.GetDuration();
    // A duration of zero goes straight to the end state and avoids the division, and the clamp
    // keeps times outside the clip from overshooting.
    const double t = duration > 0 ? std::clamp(playable.GetTime() / duration, 0.0, 1.0) : 1.0;
    const float shown = static_cast<float>(arriving_ ? t : 1 - t);
    if (auto* group = group_.Get()) group->SetAlpha(0.35f + 0.65f * shown);
    const float scale = 0.94f + 0.06f * shown;
    if (auto* screen = screen_.Get()) screen->SetLocalScale({scale, scale, 1});
  }

 private:
  Ref<RectTransform> screen_;
  Ref<CanvasGroup> group_;
  bool arriving_;
};

// Makes a timeline with one clip that lasts its full length, and a director of its own to play it.
// Both directors of the menu drive the same scale and alpha, so they should not run together.
PlayableDirector& AddScreenTimeline(SceneBuilder& b, GameObject& screen, CanvasGroup& group, const std::string& name,
                                    bool arriving, double seconds) {
  auto asset = std::make_shared<TimelineAsset>(name);
  asset->SetFixedDuration(seconds);
  // The lambda runs later, when the playable is made, so it copies these Refs and the flag instead
  // of holding on to this function's parameters.
  Ref<RectTransform> rect = screen.GetRectTransform();
  Ref<CanvasGroup> fade = &group;
  asset->AddTrack("Screen").AddClip(0, seconds, std::make_shared<LambdaPlayableAsset>([rect, fade, arriving](engine::scene::Playable&) {
    return std::make_unique<ScreenMove>(rect, fade, arriving);
  }));
  // The director sits on a child object named after the timeline, which keeps the arriving and the
  // leaving one apart under the same screen.
  auto& director = b.Object(name, &screen).AddComponent<PlayableDirector>();
  // Playing is left to the code that opens or closes the menu; otherwise both directors could
  // start as the screen wakes.
  director.SetPlayOnAwake(false);
  // Holds the last frame, so the screen keeps its final scale and alpha when the time runs out.
  director.SetExtrapolationMode(DirectorWrapMode::Hold);
  director.SetPlayableAsset(asset);
  return director;
}

Button& AddMenuButton(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect, Look::Color fill,
                      const std::string& key) {
  Button& button = b.AddButton(parent, name, rect);
  Look::StyleButton(b, button, fill, key);
  return button;
}

}  // namespace

// Creates the blocks from back to front, gathers their addresses in the menu's exposer, hides the
// blocks and binds the exposer last, when its fields are set.
void BuildLeaderboardMenu(SceneBuilder& b, GameObject& root) {
  GameObject& screen = b.Ui("Leaderboard", root, UiRect::Stretch());
  auto& menu = screen.AddComponent<Leaderboard::LeaderboardMenuExposer>();
  Look::AddBackdrop(b, screen);
  // One group for the whole screen: all that is built below it, the result card included, fades
  // with the two timelines.
  CanvasGroup& group = b.AddCanvasGroup(screen);
  menu.EnableLeaderboardPlayable = &AddScreenTimeline(b, screen, group, "EnableLeaderboardPlayable", true, 0.3);
  menu.CloseLeaderboardPlayable = &AddScreenTimeline(b, screen, group, "CloseLeaderboardPlayable", false, 0.25);
  Look::AddLocalisedText(b, screen, "Title", UiRect::At({0, 820}, {760, 120}), "Leaderboard_Menu_Title", TypeScale::kTitle);
  menu.LeaderboardMenuQuitButton =
      &AddMenuButton(b, screen, "LeaderboardMenuQuitButton", UiRect::At({-430, 820}, {130, 130}), Palette::kPrimary, {});
  // The quit button was given an empty text key, so its arrow is added here as a plain text that
  // needs no translation.
  b.AddText(menu.LeaderboardMenuQuitButton->GetGameObject(), "Arrow", UiRect::Stretch(), "<", TypeScale::kHeading)
      .SetColor(Palette::kPaper);

  GameObject& remaining = b.Ui("RemainingTimeRoot", screen, UiRect::At({0, 690}, {900, 90}));
  menu.RemainingTimeRoot = &remaining;
  menu.LeaderboardPeriodEndText = &AddInk(b, remaining, "LeaderboardPeriodEndText", UiRect::Stretch(), TypeScale::kBody);
  menu.LeaderboardPeriodEndText->SetColor(Palette::kPaper);  // over the backdrop, not a card

  GameObject& active = b.Ui("ActivePeriodRoot", screen, UiRect::At({0, -40}, {960, 1300}));
  menu.ActivePeriodRoot = &active;
  // Row 0 stands at 580 and row 8 at 580 - 8 × 118 = -364. The pinned row lands at 580 - 1062 - 30
  // = -512, which leaves 40 between the two cards instead of the usual 10.
  for (int i = 0; i < kRowsInSight; ++i)
    menu.Rows.push_back(AddRow(b, active, "Row" + std::to_string(i), 580.0f - kRowStep * static_cast<float>(i)));
  // Under the rows in sight, apart from them.
  menu.PinnedRow = AddRow(b, active, "PinnedRow", 580.0f - kRowStep * kRowsInSight - 30);

  // This block and the next two lie around the screen's centre, over the list's area, so they
  // stand for states that exclude each other.
  GameObject& notPlayed = b.Ui("UserHasNotPlayedThisPeriodRoot", screen, UiRect::At({0, 0}, {900, 700}));
  menu.UserHasNotPlayedThisPeriodRoot = &notPlayed;
  Look::AddPanel(b, notPlayed, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, notPlayed, "Invitation", UiRect::At({0, 140}, {800, 260}), "Leaderboard_Menu_Not_Played",
                         TypeScale::kBody, Palette::kInk);
  menu.UserHasNotPlayedThisPeriodPlayButton =
      &AddMenuButton(b, notPlayed, "PlayButton", UiRect::At({0, -200}, {480, 160}), Palette::kPrimary, "Leaderboard_Menu_Play");

  GameObject& noPeriod = b.Ui("NoCurrentPeriodRoot", screen, UiRect::At({0, 0}, {900, 600}));
  menu.NoCurrentPeriodRoot = &noPeriod;
  Look::AddPanel(b, noPeriod, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, noPeriod, "NextPeriod", UiRect::At({0, 120}, {800, 200}), "Leaderboard_Menu_Next_Period",
                         TypeScale::kBody, Palette::kInk);
  menu.NextLeaderboardPeriodText = &AddInk(b, noPeriod, "NextLeaderboardPeriodText", UiRect::At({0, -100}, {800, 140}),
                                           TypeScale::kTitle);

  GameObject& unavailable = b.Ui("UnavailableRoot", screen, UiRect::At({0, 0}, {900, 600}));
  menu.UnavailableRoot = &unavailable;
  Look::AddPanel(b, unavailable, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, unavailable, "Notice", UiRect::At({0, 0}, {800, 400}), "Leaderboard_Menu_Unavailable",
                         TypeScale::kBody, Palette::kInk);

  // Under the list, over the other states' blocks.
  menu.PrestigePointsProgressExposer = &Leaderboard::BuildPrestigeBar(b, screen, {{0, -760}, 900, 3.5f});
  // Gives the bar an id of its own besides the menu's field, for code that needs the bar without
  // the menu. The bar is not among the blocks hidden at the end of this function.
  b.Bind("LeaderboardMenu/LeaderboardSeasonPrestigePoint", *menu.PrestigePointsProgressExposer);

  // Over the lists; the result card, when one shows at the opening, comes over it.
  BuildLeaderboardTeamsPanel(b, screen);

  GameObject& result = b.Ui("ResultRoot", screen, UiRect::Stretch());
  menu.ResultRoot = &result;
  // The dim belongs to the result's root, so showing or hiding that one object handles the dim and
  // the card together.
  b.AddImage(result, "Dim", UiRect::Stretch(), {}, Look::Hex(0x000000, 0.55f));
  GameObject& card = b.Ui("Card", result, UiRect::At({0, 0}, {860, 860}));
  Look::AddPanel(b, card, "Face", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, card, "Title", UiRect::At({0, 300}, {780, 120}), "Leaderboard_Result_Title", TypeScale::kTitle,
                         Palette::kInk);
  menu.ResultRankText = &AddInk(b, card, "Rank", UiRect::At({0, 110}, {780, 140}), TypeScale::kHeading);
  menu.ResultRewardText = &AddInk(b, card, "Rewards", UiRect::At({0, -40}, {780, 160}), TypeScale::kBody);
  // The season's balance, counted up by the collect: a trophy and its number.
  GameObject& prestige = b.Ui("Prestige", card, UiRect::At({0, -160}, {360, 90}));
  // The trophy ends at -74 and the number's box starts at -70, so a larger picture would run into
  // the number.
  Art::AddPicture(b, prestige, "Trophy", UiRect::At({-110, 0}, {72, 72}), Art::kRankingIconSprite, Palette::kGold);
  menu.ResultPrestigeText = &AddInk(b, prestige, "Value", UiRect::At({40, 0}, {220, 90}), TypeScale::kHeading);
  menu.ResultCloseButton =
      &AddMenuButton(b, card, "ResultCloseButton", UiRect::At({0, -320}, {420, 150}), Palette::kSuccess, "Leaderboard_Result_Collect");

  // Reads the fields set above, so it has to come after the last of them. A new state block needs
  // adding to this list, or it will be in sight from the start.
  for (GameObject* block : {menu.RemainingTimeRoot, menu.ActivePeriodRoot, menu.UserHasNotPlayedThisPeriodRoot,
                            menu.NoCurrentPeriodRoot, menu.UnavailableRoot, menu.ResultRoot})
    block->SetActive(false);
  b.Bind("LeaderboardMenu", menu);
}

namespace {

/// A card with a title and a text, closed by a tap anywhere once its hint has appeared.
void AddTapToContinuePopup(SceneBuilder& b, GameObject& popupRoot, const std::string& name, const std::string& titleKey,
                           const std::string& textKey, const std::string& viewId) {
  // The card is 860 by 700 while the dim and the tap area measure 1080 by 1920, which is what
  // makes a tap beside the card count.
  GameObject& root = b.Ui(name, popupRoot, UiRect::At({}, {860, 700}));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 230}, {780, 110}), titleKey, TypeScale::kTitle, Palette::kInk);
  Look::AddLocalisedText(b, root, "Text", UiRect::At({0, 20}, {760, 260}), textKey, TypeScale::kBody, Palette::kInk);
  auto& back = root.AddComponent<Popups::PopupWithBackButtonExposer>();
  // Added after the card's texts so that it lies over them, and made clear through its colour
  // below.
  Button& tap = b.AddButton(root, "TapToContinue", UiRect::At({}, {1080, 1920}));
  if (auto* image = tap.GetGameObject().GetComponent<Image>()) image->SetColor(Look::Hex(0x000000, 0));
  back.TapToContinueButton = &tap;
  GameObject& hint = b.Ui("TapToContinueHint", root, UiRect::At({0, -270}, {780, 60}));
  back.TapToContinueText =
      &Look::AddLocalisedText(b, hint, "Text", UiRect::Stretch(), "Tap_To_Continue", TypeScale::kCaption, Palette::kInk);
  // Starts at 0, the value the appearing fade begins with, and serves the disappearing fade as
  // well.
  CanvasGroup& fade = b.AddCanvasGroup(hint, 0);
  back.TapToContinueAppearTimeline = &AddCanvasGroupFade(b, root, "TapAppear", &fade, 0, 1);
  back.TapToContinueDisappearTimeline = &AddCanvasGroupFade(b, root, "TapDisappear", &fade, 1, 0);
  back.TimeBeforeBackAppearInMilliseconds = 500;
  root.SetActive(false);
  // The view id is passed in whole because it does not follow the pattern of the root's id:
  // "LeaderboardNoSeasonPopUp" stands beside "Popup/LeaderboardNoSeason/Root". Note the different
  // spelling of the word popup in the two.
  b.Bind(viewId, back);
  b.Bind("Popup/" + name + "/Root", root);
}

}  // namespace

// The two cards differ only in name, text keys and view id, so a change to AddTapToContinuePopup
// reaches both.
void BuildLeaderboardPopups(SceneBuilder& b, GameObject& popupRoot) {
  AddTapToContinuePopup(b, popupRoot, "LeaderboardNoSeason", "Leaderboard_NoSeason_Popup_Title",
                        "Leaderboard_NoSeason_Popup_Text", "LeaderboardNoSeasonPopUp");
  AddTapToContinuePopup(b, popupRoot, "LeaderboardNewPeriodPresentation", "Leaderboard_NewPeriod_Popup_Title",
                        "Leaderboard_NewPeriod_Popup_Text", "LeaderboardNewPeriodPresentationPopUp");
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
