/*
 * Builds the scene objects for the rewards icon, the rewards popup and three daily mission cards,
 * and wires them up without any game logic. The builders create objects, store their addresses in
 * exposer components and bind those under string ids, which is how other code reaches them. The
 * popup stacks its sections in one column, and its builder also makes the mission cards, which
 * reuse the popup's mission view. Creation order matters throughout: later siblings are drawn over
 * earlier ones, and sections run down the column in the order they are added. Cards start
 * inactive, and so do the sections apart from the mission's.
 */
#include "app/scene_description/ingame_rewards_popup.h"

#include "app/scene_description/popup_parts.h"
#include "app/scene_description/popups.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/director.h"
#include "engine/scene/graphic.h"
#include "engine/scene/layout.h"
#include "engine/scene/prefab.h"
#include "engine/scene/text.h"
#include "engine/scene/timeline.h"
#include "game/ingame/header/ingame_rewards_popup.h"
#include "meta/popups/popup_exposers.h"
#include "shared/look/look.h"
#include "shared/utils/transform_helper.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;
namespace ig = Lettora::Scripts::Runtime::InGame;

namespace {

// The base of the popup's widths: frames are 40 narrower (920) and rows 80 narrower (880), so a
// row keeps 20 free on each side of its frame. The dim behind a card is 1080 wide, 60 more than
// the card on each side.
constexpr float kCardWidth = 960;
// A tight fit for a title above a row. From the frame's centre the top edge is at 95, the title
// runs from 87 down to 43, and the text of a row placed at -20 tops out at -20 + 30 + 30 = 40.
// Changing the height or the row's offset moves one against the other.
constexpr float kRowHeight = 190;
// Half of it is 165, which holds the banner's top at 130 + 28 = 158. The mission cards use the
// same height for their view, so the offsets in AddMissionView suit both places.
constexpr float kMissionHeight = 330;
const TwoFillBarLook kRewardsBar{Look::Hex(0xCFC6B4), Look::Hex(0xF2B84B), Palette::kPrimary, Palette::kInk, TypeScale::kCaption};

/// A section's row: its text, its bar and a collect button that stays hidden until a section shows it.
ig::InGameRewardsPopupSectionContentExposer& AddRow(SceneBuilder& b, GameObject& parent, float y) {
  // Text and bar share one span, from -430 to 250, and the button takes 270 to 430, so widening
  // either side soon closes the gap of 20.
  GameObject& root = b.Ui("Row", parent, UiRect::At({0, y}, {kCardWidth - 80, 130}));
  auto& row = root.AddComponent<ig::InGameRewardsPopupSectionContentExposer>();
  row.ContentCanvasGroup = &b.AddCanvasGroup(root);
  row.Text = &AddLine(b, root, "Text", UiRect::At({-90, 30}, {680, 60}), TypeScale::kCaption);
  // AddTwoFillBar returns the bar and hands its fill image back through the last argument, so fill
  // may be read only after that call.
  Image* fill = nullptr;
  row.ProgressBar = &AddTwoFillBar(b, root, UiRect::At({-90, -30}, {680, 40}), kRewardsBar, &fill);
  row.ProgressBarImage = fill;
  Button& button = b.AddButton(root, "CollectButton", UiRect::At({350, 0}, {160, 90}));
  Look::StyleButton(b, button, Palette::kSuccess, "InGame_Rewards_Popup_Collect", TypeScale::kCaption);
  // The row exposes the wrapper and not the button itself, so the wrapper has to be given its
  // button here.
  auto& wrapper = button.GetGameObject().AddComponent<Common::Component::Runtime::ButtonWrapper>();
  wrapper.Button = &button;
  row.CollectButton = &wrapper;
  // The button is put out of sight by its group's alpha and out of use by SetInteractable below.
  // These are two separate settings, so code that shows the button has to change both.
  row.CollectButtonCanvasGroup = &b.AddCanvasGroup(button.GetGameObject(), 0);
  button.SetInteractable(false);
  return row;
}

/// A frame in the sections' column: a light card with its title.
GameObject& AddFrame(SceneBuilder& b, GameObject& column, const std::string& name, const std::string& titleKey, float height) {
  GameObject& frame = b.Ui(name, column, UiRect::At({}, {kCardWidth - 40, height}));
  // The column's layout group does not stretch its children in height, so this preferred height is
  // what gives the frame its size there.
  frame.AddComponent<LayoutElement>().SetPreferredHeight(height);
  Look::AddPanel(b, frame, "Background", UiRect::Stretch(), Look::Hex(0xF3EEE3), Look::Hex(0xE6DECF));
  auto& exposer = frame.AddComponent<ig::InGameRewardsSectionExposer>();
  exposer.CanvasGroup = &b.AddCanvasGroup(frame);
  // An empty key means no title object, and TopTitleText is then left as the component sets it up.
  // The mission section uses this, since its view brings a banner of its own.
  if (!titleKey.empty()) {
    // Anchored to the frame's top edge over its full width: it starts 8 below the edge, is 44 high
    // and, with the -40, stays 20 clear of each side.
    exposer.TopTitleText = &Look::AddLocalisedText(b, frame, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-40, 44}}, titleKey,
                                                   TypeScale::kCaption, Palette::kSecondary);
  }
  return frame;
}

// Makes a titled frame with one row, and derives both ids from the name. "NextGoal" gives
// "Popups/InGameRewardsPopup/NextGoalSectionExposer", which carries the frame object, and
// "Popups/InGameRewardsPopup/NextGoal/ContentExposer", which carries the row. Renaming a section
// therefore changes what other code must look up.
void AddSimpleSection(SceneBuilder& b, GameObject& column, const std::string& name, const std::string& titleKey) {
  GameObject& frame = AddFrame(b, column, name, titleKey, kRowHeight);
  ig::InGameRewardsPopupSectionContentExposer& row = AddRow(b, frame, -20);
  frame.SetActive(false);
  b.Bind("Popups/InGameRewardsPopup/" + name + "SectionExposer", frame);
  b.Bind("Popups/InGameRewardsPopup/" + name + "/ContentExposer", row);
}

// Unlike the simple sections this one has no fixed frame: it starts empty, and rows made from the
// template go into the same object that carries the section's exposer.
void AddAchievementsSection(SceneBuilder& b, GameObject& column) {
  GameObject& root = b.Ui("Achievements", column, UiRect::At({}, {kCardWidth - 40, 10}));
  auto& group = root.AddComponent<VerticalLayoutGroup>();
  group.SetSpacing(10);
  group.SetChildForceExpandHeight(false);
  // The height of 10 above is only a start, as the fitter takes the height from the rows. Two rows
  // come to 190 + 10 + 190 = 390.
  root.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  auto& section = root.AddComponent<ig::InGameRewardsAchievementSectionExposer>();
  section.ContentsContainer = &root;
  // The lambda captures nothing and works with the builder it is passed, so the template can be
  // kept and used after this function has returned.
  section.RowTemplate = std::make_shared<Prefab>("AchievementRow", true, [](SceneBuilder& rb, GameObject& row) {
    // A row from the template gets no rectangle from a frame builder, so it sets its own size, and
    // the layout element repeats the height for the layout group.
    row.GetRectTransform()->SetSizeDelta({kCardWidth - 40, kRowHeight});
    row.AddComponent<LayoutElement>().SetPreferredHeight(kRowHeight);
    Look::AddPanel(rb, row, "Background", UiRect::Stretch(), Look::Hex(0xFFF4D6), Look::Hex(0xF6E3B0));
    auto& content = row.AddComponent<ig::InGameRewardsAchievementsSectionContentExposer>();
    content.ContentCanvasGroup = &rb.AddCanvasGroup(row);
    auto& frame = row.AddComponent<ig::InGameRewardsSectionExposer>();
    frame.TopTitleText = &AddLine(rb, row, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-40, 44}}, TypeScale::kCaption, Palette::kSecondary);
    // Ties the row's parts together: the title's exposer sits on the row object itself, the text,
    // bar and button on the child that AddRow makes.
    content.SectionExposer = &frame;
    content.ContentExposer = &AddRow(rb, row, -20);
  });
  root.SetActive(false);
  b.Bind("Popups/InGameRewardsPopup/Achievements/SectionExposer", section);
}

// Lays two pictures over each other, the gift in sight and the opened one at alpha 0, so a step
// changes its look by fading the two groups. The pictures stretch with the root, which lets one
// look serve both the 44 wide steps and the 64 wide final one.
ig::MissionStepRewardExposer& AddMarkerLook(SceneBuilder& b, GameObject& root) {
  auto& marker = root.AddComponent<ig::MissionStepRewardExposer>();
  GameObject& reward = b.Ui("Reward", root, UiRect::Stretch());
  Look::AddPanel(b, reward, "Gift", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary, 0.5f);
  marker.RewardIconCanvasGroup = &b.AddCanvasGroup(reward);
  GameObject& opened = b.Ui("Opened", root, UiRect::Stretch());
  Look::AddPanel(b, opened, "Open", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess, 0.5f);
  marker.OpenedIconCanvasGroup = &b.AddCanvasGroup(opened, 0);
  marker.StepAmountText = &AddLine(b, root, "Amount", UiRect::At({0, -48}, {120, 40}), TypeScale::kCaption);
  return marker;
}

/// The mission's banner, description, countdown, bar with its markers, and last step, on `frame`.
ig::InGameRewardsMissionSectionExposer& AddMissionView(SceneBuilder& b, GameObject& frame) {
  auto& mission = frame.AddComponent<ig::InGameRewardsMissionSectionExposer>();
  mission.BannerTitleText = &AddLine(b, frame, "Banner", UiRect::At({0, 130}, {kCardWidth - 120, 56}), TypeScale::kBody, Palette::kSecondary);
  mission.MissionDayDescriptionText = &AddLine(b, frame, "Description", UiRect::At({0, 72}, {kCardWidth - 120, 50}), TypeScale::kCaption);
  mission.EndMissionText = &AddLine(b, frame, "EndMission", UiRect::At({0, 28}, {kCardWidth - 120, 40}), TypeScale::kCaption, Palette::kHidden);
  Image* fill = nullptr;
  // The bar runs from -390 to 310, and the final step's marker starts at 328, just past its right
  // end. The steps' container below has the same rectangle as the bar, so a position in it is also
  // a position along the bar; move or resize both together.
  mission.ProgressBar = &AddTwoFillBar(b, frame, UiRect::At({-40, -50}, {700, 44}), kRewardsBar, &fill);
  mission.ProgressBarImage = fill;
  // The markers stand along the bar at each step's share of the total.
  mission.StepComponentsContainer = &b.Ui("Steps", frame, UiRect::At({-40, -50}, {700, 44}));
  mission.StepTemplate = std::make_shared<Prefab>("Step", true, [](SceneBuilder& sb, GameObject& root) {
    root.GetRectTransform()->SetSizeDelta({44, 44});
    AddMarkerLook(sb, root);
  });
  // The final step is a fixed object and not an instance of the template, so it exists whatever
  // the number of steps in between.
  GameObject& last = b.Ui("FinalStep", frame, UiRect::At({360, -50}, {64, 64}));
  mission.FinalMissionStepExposer = &AddMarkerLook(b, last);
  mission.LastStepText = &AddLine(b, frame, "LastStep", UiRect::At({360, -110}, {140, 40}), TypeScale::kCaption);
  return mission;
}

// Passes the frame back through container, because the popup's exposer needs the object while the
// id carries only the mission's exposer. The frame is left active here, unlike the other sections.
void AddMissionSection(SceneBuilder& b, GameObject& column, GameObject*& container) {
  GameObject& frame = AddFrame(b, column, "Mission", "", kMissionHeight);
  container = &frame;
  b.Bind("Popups/InGameRewardsPopup/Mission/ContentExposer", AddMissionView(b, frame));
}

/// A card of its own on the popup layer, hidden until the queue shows it.
GameObject& AddMissionPopupCard(SceneBuilder& b, GameObject& popupRoot, const std::string& name, float height) {
  // The dim is a child of the card, so it comes and goes with it, and it is added first so that it
  // lies behind the background. Callers bind the card's exposer themselves, as "Popup/<name>".
  GameObject& root = b.Ui(name, popupRoot, UiRect::At({}, {kCardWidth, height}));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  root.SetActive(false);
  b.Bind("Popup/" + name + "/Root", root);
  return root;
}

/// The whole screen as the tap that closes the popup, with its hint fading in.
Popups::PopupWithBackButtonExposer& AddTapToContinue(SceneBuilder& b, GameObject& root, float hintY) {
  auto& back = root.AddComponent<Popups::PopupWithBackButtonExposer>();
  // Covers 1080 by 1920, beyond the card's own edges. It lies over whatever the card already
  // holds, so callers add their texts first.
  Button& tap = b.AddButton(root, "TapToContinue", UiRect::At({}, {1080, 1920}));
  // The image is made clear through its colour and stays in place as the button's area.
  if (auto* image = tap.GetGameObject().GetComponent<Image>()) image->SetColor(Look::Hex(0x000000, 0));
  back.TapToContinueButton = &tap;
  GameObject& hint = b.Ui("TapToContinueHint", root, UiRect::At({0, hintY}, {800, 60}));
  back.TapToContinueText = &Look::AddLocalisedText(b, hint, "Text", UiRect::Stretch(), "Tap_To_Continue", TypeScale::kCaption, Palette::kInk);
  // Both timelines drive this one group. It starts at 0, where the appearing fade begins, so the
  // hint does not flash up before that fade plays.
  CanvasGroup& fade = b.AddCanvasGroup(hint, 0);
  back.TapToContinueAppearTimeline = &AddCanvasGroupFade(b, root, "TapAppear", &fade, 0, 1);
  back.TapToContinueDisappearTimeline = &AddCanvasGroupFade(b, root, "TapDisappear", &fade, 1, 0);
  back.TimeBeforeBackAppearInMilliseconds = 500;
  return back;
}

// Builds the presentation card, then two cards that share one exposer type and the mission view
// and differ in how they close.
void BuildMissionPopups(SceneBuilder& b, GameObject& popupRoot) {
  {
    GameObject& root = AddMissionPopupCard(b, popupRoot, "DailyMissionPresentation", 900);
    auto& presentation = root.AddComponent<ig::DailyMissionPresentationPopupExposer>();
    Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 360}, {800, 90}), "Missions_Presentation_Title", TypeScale::kTitle, Palette::kInk);
    presentation.BannerText = &AddLine(b, root, "Banner", UiRect::At({0, 250}, {820, 70}), TypeScale::kHeading, Palette::kSecondary);
    // One picture per mission type: a badge with the type's number of dots.
    for (size_t i = 0; i < presentation.TypeRoots.size(); ++i) {
      // The pictures all stand on the same spot and start inactive, so just one should be active
      // at a time. Object names count from 1 while TypeRoots counts from 0.
      GameObject& type = b.Ui("Type" + std::to_string(i + 1), root, UiRect::At({0, 40}, {300, 200}));
      Look::AddPanel(b, type, "Badge", UiRect::Stretch(), Palette::kPrimary, Palette::kGold);
      for (size_t dot = 0; dot <= i; ++dot) {
        // Centres the dots on the badge: for i = 2 they stand at -44, 0 and 44, for i = 1 at -22
        // and 22. The casts come before the subtraction because the unsigned indices would wrap
        // below zero. Seven dots span 294 of the badge's 300; an eighth would stick out.
        const float x = (static_cast<float>(dot) - static_cast<float>(i) / 2) * 44;
        Look::AddPanel(b, type, "Dot", UiRect::At({x, 0}, {30, 30}), Palette::kPaper, Palette::kPaper, 1);
      }
      type.SetActive(false);
      presentation.TypeRoots[i] = &type;
    }
    presentation.DescriptionText = &AddLine(b, root, "Description", UiRect::At({0, -150}, {820, 120}), TypeScale::kBody);
    presentation.PopupWithBackButtonExposer = &AddTapToContinue(b, root, -380);
    b.Bind("Popup/DailyMissionPresentation", presentation);
  }
  // Each name serves as object name and as part of both ids, and it also picks the branch below.
  for (const char* name : {"DailyMissionRewardCollection", "DailyMissionCurrentState"}) {
    GameObject& root = AddMissionPopupCard(b, popupRoot, name, 700);
    auto& popup = root.AddComponent<ig::DailyMissionRewardCollectionPopupExposer>();
    GameObject& view = b.Ui("Mission", root, UiRect::At({0, 40}, {kCardWidth - 40, kMissionHeight}));
    popup.MissionSectionExposer = &AddMissionView(b, view);
    // Made a string first, since comparing the character pointers would compare addresses and not
    // the text.
    if (std::string(name) == "DailyMissionCurrentState") {
      popup.PopupWithBackButtonExposer = &AddTapToContinue(b, root, -280);
    } else {
      // This card gets the component alone, without a tap area, hint or timelines, so closing it
      // cannot rely on those fields.
      popup.PopupWithBackButtonExposer = &root.AddComponent<Popups::PopupWithBackButtonExposer>();
      Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 270}, {800, 80}), "Missions_Reward_Title", TypeScale::kHeading, Palette::kInk);
    }
    b.Bind(std::string("Popup/") + name, popup);
  }
}

}  // namespace

// Puts the icon and its "+N" text side by side under the in-game root, then binds the icon, the
// text and its timeline under separate ids.
void BuildInGameHeaderRewardsIcon(SceneBuilder& b, GameObject& inGameRoot) {
  GameObject& root = b.Ui("RewardsIcon", inGameRoot, UiRect::At({-140, 860}, {120, 120}));
  auto& icon = root.AddComponent<ig::InGameHeaderRewardsIconExposer>();
  icon.Root = &root;
  icon.BoxCanvasGroup = &b.AddCanvasGroup(root);
  Button& button = b.AddButton(root, "Button", UiRect::Stretch());
  Look::StyleButton(b, button, Palette::kSecondary);
  auto& wrapper = button.GetGameObject().AddComponent<Common::Component::Runtime::ButtonWrapper>();
  wrapper.Button = &button;
  icon.Button = &wrapper;
  Image& border = b.AddImage(root, "Border", UiRect::At({0, -52}, {100, 12}), {}, Palette::kGold);
  // The strip lies over the button, so it must not catch taps meant for it.
  border.SetRaycastTarget(false);
  // The fill settings let the strip show a part of its width, growing along the horizontal.
  border.SetType(ImageType::Filled);
  border.SetFillMethod(FillMethod::Horizontal);
  icon.BorderImage = &border;
  // Three faces drawn in shapes: a gift box, a target for the mission, a medal for the achievements.
  GameObject& gift = b.Ui("Gift", root, UiRect::Stretch());
  Look::AddPanel(b, gift, "Box", UiRect::At({0, -8}, {64, 48}), Palette::kPrimary, Palette::kPrimary, 0.2f);
  Look::AddPanel(b, gift, "Ribbon", UiRect::At({0, -8}, {12, 48}), Palette::kAlert, Palette::kAlert, 0.2f);
  Look::AddPanel(b, gift, "Lid", UiRect::At({0, 22}, {72, 14}), Palette::kAlert, Palette::kAlert, 0.2f);
  icon.GiftIcon = &gift;
  GameObject& mission = b.Ui("Mission", root, UiRect::Stretch());
  Look::AddPanel(b, mission, "Outer", UiRect::At({}, {68, 68}), Palette::kPaper, Palette::kPaper, 1);
  Look::AddPanel(b, mission, "Inner", UiRect::At({}, {40, 40}), Palette::kSecondary, Palette::kSecondary, 1);
  Look::AddPanel(b, mission, "Eye", UiRect::At({}, {16, 16}), Palette::kPaper, Palette::kPaper, 1);
  icon.MissionIcon = &mission;
  GameObject& medal = b.Ui("Achievement", root, UiRect::Stretch());
  Look::AddPanel(b, medal, "Ribbon", UiRect::At({0, 22}, {30, 30}), Palette::kAlert, Palette::kAlert, 0.2f);
  Look::AddPanel(b, medal, "Medal", UiRect::At({0, -8}, {56, 56}), Palette::kGold, Palette::kGold, 1);
  icon.AchievementIcon = &medal;
  icon.AchievementIconCanvasGroup = &b.AddCanvasGroup(medal);
  // The three faces share one place and the medal is the one left active, so code that shows
  // another face has to hide the current one.
  gift.SetActive(false);
  mission.SetActive(false);
  auto& zone = root.AddComponent<Utils::TransformAndContextExposer>();
  zone.transformAndContext.targetTransform = root.GetRectTransform();
  icon.HighlightZone = &zone;
  // "+N" rising over the icon when the mission gains.
  Text& increment = AddLine(b, inGameRoot, "IncrementMission", UiRect::At({-140, 760}, {160, 60}), TypeScale::kBody, Palette::kGold);
  // The text is a sibling of the icon, so fading the icon's own group leaves it alone. Its group
  // starts at 0 to keep it unseen until the timeline plays, which takes it from 1 back to 0.
  CanvasGroup& incrementFade = b.AddCanvasGroup(increment.GetGameObject(), 0);
  auto& rise = AddCanvasGroupFade(b, inGameRoot, "IncrementMissionTimeline", &incrementFade, 1, 0);
  icon.IncrementMissionTimeline = &rise;
  b.Bind("InGameMenu/IncrementMissionText", increment);
  b.Bind("InGameMenu/IncrementMissionTimeline", rise);
  b.Bind("InGame/Header/RewardsIcon", icon);
}

// Fills the card from top to bottom, then adds what must lie over the sections, and binds the
// exposer once its fields are set.
void BuildInGameRewardsPopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("InGameRewards", popupRoot, UiRect::At({}, {kCardWidth, 1500}));
  b.AddImage(root, "Dim", UiRect::At({}, {1080, 1920}), {}, Look::Hex(0x000000, 0.55f));
  Look::AddPanel(b, root, "Background", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  root.SetActive(false);
  auto& exposer = root.AddComponent<ig::InGameRewardsPopupExposer>();
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 660}, {800, 100}), "InGame_Rewards_Popup_Title", TypeScale::kTitle,
                         Palette::kInk);
  // Anchored and pivoted at its top edge, so it grows downwards as sections are shown. Its top
  // lies at 750 - 170 = 580, which is 30 below the title's lower edge at 610.
  GameObject& column = b.Ui("Sections", root, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -170}, {kCardWidth - 40, 10}});
  auto& group = column.AddComponent<VerticalLayoutGroup>();
  group.SetSpacing(16);
  group.SetChildForceExpandHeight(false);
  column.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  AddAchievementsSection(b, column);
  // Null until AddMissionSection sets it, so the exposer's field is assigned after that call.
  GameObject* mission = nullptr;
  AddMissionSection(b, column, mission);
  exposer.MissionContentContainer = mission;
  AddSimpleSection(b, column, "LeaderboardPeriodReward", "InGame_Rewards_Popup_Leaderboard_Period_Title");
  AddSimpleSection(b, column, "QuizUnlock", "InGame_Rewards_Popup_Quiz_Unlock_Title");
  AddSimpleSection(b, column, "NextQuiz", "InGame_Rewards_Popup_Next_Quiz_Title");
  AddSimpleSection(b, column, "DailyPuzzleUnlock", "InGame_Rewards_Popup_Daily_Puzzle_Unlock_Title");
  AddSimpleSection(b, column, "LeaderboardUnlock", "InGame_Rewards_Popup_Leaderboard_Unlock_Title");
  AddSimpleSection(b, column, "NextGoal", "InGame_Rewards_Popup_Next_Goal_Title");
  // The mission cards go on the popup layer beside this card, not inside it, so they can be shown
  // while this popup is hidden.
  BuildMissionPopups(b, popupRoot);

  exposer.PopupWithBackButtonExposer = &AddFadingBackButton(b, root, -660, "InGame_Rewards_Popup_Close");
  // Over everything while a section collects.
  GameObject& preventer = b.Ui("ClickPreventer", root, UiRect::At({}, {1080, 1920}));
  // A clear image over the full screen, added after the close button so that it covers that too.
  // While it is active the popup cannot be closed by tapping, so whatever turns it on has to turn
  // it off again.
  b.AddImage(preventer, "Blocker", UiRect::Stretch(), {}, Look::Hex(0x000000, 0));
  preventer.SetActive(false);
  exposer.ClickPreventerRoot = &preventer;

  b.Bind("Popup/InGameRewards", exposer);
  b.Bind("Popup/InGameRewards/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
