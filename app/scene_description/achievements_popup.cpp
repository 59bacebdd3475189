/*
 * Builds two pieces of interface in code, the achievements popup and the goal card of the home
 * screen, and stores pointers to their parts in exposer components. The popup does not build its
 * rows directly: it gives the list a prefab whose callback describes one row, and that callback
 * calls AddMedal once for each tier. Both builders start with a helper that makes the frame or
 * button, add the parts under it, and bind the finished exposers under string paths at the end.
 * Parts that share a place are built with one of them hidden.
 */
#include "app/scene_description/achievements_popup.h"

#include "app/scene_description/popup_parts.h"
#include "app/scene_description/popups.h"

#include <memory>
#include <string>

#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/text.h"
#include "game/home/goal_shortcut.h"
#include "game/ingame/header/achievements_popup.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"
#include "ui/widgets/progress/progress_bars.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;
namespace ach = Lettora::Scripts::Runtime::Achievements;

namespace {

// This count sizes the tier colour table and drives the loop that fills a row. A larger value also
// needs another colour in kTiers and a new column formula in AddMedal, which centres exactly three
// medals.
constexpr int kMedalsPerRow = 3;
constexpr float kListWidth = 900;
constexpr float kListHeight = 1140;
// Three medals of 280 with two gaps of 10 take 860, which fits in the list's width of 900.
constexpr float kMedalWidth = 280;

// One look for both kinds of progress bar here, the one in each medal and the one on the goal
// card, so a change of colour shows in both places.
const TwoFillBarLook kMedalBar{Palette::kDusk, Palette::kGold, Palette::kPrimary, Palette::kPaper, TypeScale::kCaption};

// Medal colours by tier: bronze, silver, gold.
const Color kTiers[kMedalsPerRow] = {Look::Hex(0xC98B4E), Look::Hex(0xB9C1CC), Palette::kGold};

// Builds one medal card under a row and returns its exposer with the fields filled. The index runs
// from 0 to 2 and picks the object's name, its column and its tier colour; a value outside that
// range would read past kTiers.
ach::AchievementSingleElemExposer& AddMedal(SceneBuilder& b, GameObject& row, int index) {
  // Column offsets around the middle of the row: index 0 gives -290, index 1 gives 0 and index 2
  // gives 290.
  const float x = (index - 1) * (kMedalWidth + 10);
  GameObject& root = b.Ui("Medal" + std::to_string(index), row, UiRect::At({x, -24}, {kMedalWidth, 140}));
  auto& medal = root.AddComponent<ach::AchievementSingleElemExposer>();
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPaper, Look::Hex(0xEFE8D8), 0.2f);
  GameObject& face = b.Ui("Face", root, UiRect::At({-90, 10}, {84, 84}));
  GameObject& reward = b.Ui("Reward", face, UiRect::Stretch());
  Look::AddPanel(b, reward, "Disc", UiRect::Stretch(), kTiers[index], kTiers[index], 1);
  // Pictures come with the icon table; until it has them the medals stay plain discs.
  medal.medalImage = &b.AddImage(reward, "MedalImage", UiRect::At({}, {60, 60}), {}, Look::Hex(0xFFFFFF, 0));
  // White with zero alpha draws nothing, so the tier disc shows through until the image gets a
  // picture and a visible colour.
  medal.iconImage = &b.AddImage(reward, "IconImage", UiRect::At({}, {36, 36}), {}, Look::Hex(0xFFFFFF, 0));
  Look::AddPanel(b, reward, "Star", UiRect::At({}, {36, 36}), Look::Hex(0xFFFFFF, 0.6f), Look::Hex(0xFFFFFF, 0.6f), 1);
  // The reward and the lock fill the same face. The reward's group starts at 0 and the lock's does
  // not, so a new medal looks locked.
  medal.medalRewardCanvasGroup = &b.AddCanvasGroup(reward, 0);
  GameObject& lock = b.Ui("Lock", face, UiRect::Stretch());
  Look::AddPanel(b, lock, "Disc", UiRect::Stretch(), Look::Hex(0x9AA3AF), Look::Hex(0x7C8591), 1);
  Look::AddPanel(b, lock, "Shackle", UiRect::At({0, 12}, {30, 28}), Palette::kDusk, Palette::kDusk, 0.5f);
  Look::AddPanel(b, lock, "Body", UiRect::At({0, -8}, {44, 30}), Palette::kDusk, Palette::kDusk, 0.2f);
  medal.medalLockCanvasGroup = &b.AddCanvasGroup(lock);
  medal.attendanceText = &AddLine(b, face, "Attendance", UiRect::At({0, -54}, {84, 30}), TypeScale::kCaption);
  medal.attendanceText->GetGameObject().SetActive(false);
  medal.descText = &AddLine(b, root, "Description", UiRect::At({44, 30}, {180, 60}), TypeScale::kCaption);
  // The progress group and the collect button below occupy the same part of the card. Each has its
  // own canvas group, so one can be shown in place of the other.
  GameObject& group = b.Ui("ProgressGroup", root, UiRect::At({44, -10}, {180, 100}));
  medal.progressBarAndTextCanvasGroup = &b.AddCanvasGroup(group);
  medal.progressBar = &AddTwoFillBar(b, group, UiRect::At({0, -10}, {170, 34}), kMedalBar);
  // The text belongs to the bar made on the line before, so it is read from there and not created
  // again. Being inside the group, it fades together with the bar.
  medal.progressBarText = medal.progressBar->ProgressText.Get();
  ServedButton& collect = AddServedButton(b, root, "CollectButton", "", {44, -36}, {180, 60});
  Look::StyleButton(b, *collect.Button.Get(), Palette::kPrimary, "Achievements_Popup_Collect", TypeScale::kCaption);
  medal.collectButton = &collect;
  medal.collectButtonCanvasGroup = &b.AddCanvasGroup(collect.GetGameObject(), 0);
  // A group value of 0 only hides the button. Refusing interaction as well keeps an unseen button
  // from answering a tap, so code that shows it has to turn both back on.
  medal.collectButtonCanvasGroup->SetInteractable(false);
  return medal;
}

}  // namespace

void BuildAchievementsPopup(SceneBuilder& b, GameObject& popupRoot) {
  const ListPopupFrame frame = AddListPopupFrame(b, popupRoot, "Achievements", "Achievements_Popup_Title", "AchievementList",
                                                 {kListWidth, kListHeight});
  GameObject& root = *frame.root;
  auto& exposer = root.AddComponent<ach::AchievementsPopupExposer>();
  auto& list = b.Ui("AchievementListConfiguration", root).AddComponent<ach::AchievementListItemConfiguration>();
  // The callback captures nothing and works through the builder and root it is handed, so it can
  // run after this function has returned and its local variables are gone.
  list.Prefab = std::make_shared<Prefab>("AchievementRow", true, [](SceneBuilder& rb, GameObject& rowRoot) {
    // Both anchors lie on the parent's top edge, from its left to its right end, so the row takes
    // the parent's full width and only its height, kSize, is fixed.
    UiRect{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, ach::AchievementRowListExposer::kSize}}.ApplyTo(*rowRoot.GetRectTransform());
    auto& row = rowRoot.AddComponent<ach::AchievementRowListExposer>();
    row.top = &Look::AddPanel(rb, rowRoot, "Top", UiRect::At({0, 76}, {kListWidth - 20, 44}), Palette::kSecondary, Palette::kSecondary,
                              0.3f);
    // The offset is -900 / 2 + 40 = -410, which puts the icon inside the left end of the title
    // band, 880 wide.
    row.icon = &rb.AddImage(rowRoot, "TypeIcon", UiRect::At({-kListWidth / 2 + 40, 76}, {36, 36}), {}, Look::Hex(0xFFFFFF, 0));
    row.title = &AddLine(rb, rowRoot, "Title", UiRect::At({0, 76}, {600, 44}), TypeScale::kBody, Palette::kPaper);
    // The push order is the tier order, so achievements[0] is the bronze medal and achievements[2]
    // the gold one.
    for (int i = 0; i < kMedalsPerRow; ++i) row.achievements.push_back(&AddMedal(rb, rowRoot, i));
  });
  PlaceList(list, frame);
  // One colour band per type; the pictures stay plain shapes in this look.
  const std::pair<ach::AchievementType, Color> bands[] = {
      {ach::AchievementType::Stars, Palette::kGold},          {ach::AchievementType::CompletedLevels, Palette::kSecondary},
      {ach::AchievementType::DailyMissions, Palette::kPrimary}, {ach::AchievementType::Login, Palette::kDusk},
      {ach::AchievementType::LexicalIQ, Look::Hex(0x8E5BD9)}, {ach::AchievementType::GameTime, Look::Hex(0x2FA37A)},
      {ach::AchievementType::UniqueWords, Look::Hex(0xD95B7A)}, {ach::AchievementType::UnlockedTheme, Look::Hex(0x5BB8D9)},
  };
  // The two empty values leave the pictures unset, and both colour fields get the same band
  // colour. An achievement type gets an entry only if it is listed in the table above.
  for (const auto& [type, colour] : bands) list.Icons.Icons.push_back({type, {}, {}, colour, colour});
  exposer.ListItemConfiguration = &list;

  exposer.PopupWithBackButtonExposer = &AddFadingBackButton(b, root, -660, "Achievements_Popup_Close");
  // A transparent image can still catch touches, which is the whole use of this object. It comes
  // after the list and the back button, so it lies over them, and it starts inactive so that they
  // can be used.
  GameObject& interceptor = b.Ui("ClickInterceptor", root, UiRect::At({}, {1080, 1920}));
  b.AddImage(interceptor, "Blocker", UiRect::Stretch(), {}, Look::Hex(0x000000, 0));
  interceptor.SetActive(false);
  exposer.clickInterceptor = &interceptor;

  // The bindings come last, when the exposer and the list have all their fields, so whatever looks
  // them up by path finds them complete.
  b.Bind("Popup/Achievements/AchievementListItem", list);
  b.Bind("Popup/Achievements", exposer);
  b.Bind("Popup/Achievements/Root", root);
}

// Builds one card that serves two kinds of goal. The two icons share one place, and so do the
// progress bar and the open face; in each pair the second is built inactive.
void BuildGoalShortcut(SceneBuilder& b, GameObject& splashRoot) {
  ServedButton& button = AddServedButton(b, splashRoot, "AchievementShortcut", "", {0, -790}, {860, 150});
  Look::StyleButton(b, *button.Button.Get(), Palette::kPanel);
  GameObject& root = button.GetGameObject();
  // The exposer sits on the button's own object, so the card as a whole is the button and Root and
  // Button lead to the same object.
  auto& card = root.AddComponent<ach::AchievementAndDailyMissionSplashScreenShortcutExposer>();
  card.Root = &root;
  card.Button = &button;
  card.BackgroundCanvasGroup = &b.AddCanvasGroup(root, 0.5f);
  GameObject& medal = b.Ui("AchievementIcon", root, UiRect::At({-360, 0}, {90, 90}));
  Look::AddPanel(b, medal, "Ribbon", UiRect::At({0, 32}, {40, 40}), Palette::kAlert, Palette::kAlert, 0.2f);
  Look::AddPanel(b, medal, "Medal", UiRect::At({0, -6}, {76, 76}), Palette::kGold, Palette::kGold, 1);
  card.AchievementIconRoot = &medal;
  GameObject& mission = b.Ui("DailyMissionIcon", root, UiRect::At({-360, 0}, {90, 90}));
  Look::AddPanel(b, mission, "Disc", UiRect::Stretch(), Palette::kSecondary, Palette::kSecondary, 1);
  mission.SetActive(false);
  card.DailyMissionIconRoot = &mission;
  card.DescriptionText = &AddLine(b, root, "Description", UiRect::At({60, 30}, {660, 60}), TypeScale::kBody);
  card.ProgressBar = &AddTwoFillBar(b, root, UiRect::At({60, -34}, {620, 40}), kMedalBar);
  // This is only a coloured face with a label and has no button component of its own; the button
  // is the card's root. It has the same centre as the progress bar, so the two are meant to be
  // shown in turn.
  GameObject& open = b.Ui("OpenButton", root, UiRect::At({60, -34}, {260, 56}));
  Look::AddPanel(b, open, "Face", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary, Look::kButtonRoundness);
  Look::AddLocalisedText(b, open, "Label", UiRect::Stretch(), "Home_Goal_Open", TypeScale::kBody, Palette::kPaper);
  open.SetActive(false);
  card.OpenButtonRoot = &open;
  root.SetActive(false);
  b.Bind("SplashMenu/AchievementShortcut", card);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
