/*
 * Builds the quiz list popup: a framed window with a list, a back button and the template of a
 * list row. BuildQuizListPopup makes the frame first, since the list and its canvas group are
 * placed in it, and then links the popup's exposer and the list configuration to each other. Rows
 * come from the prefab, which calls AddTile four times. A tile is built with the parts for every
 * state it can show, and its exposer holds the colours and roots needed to pick among them.
 */
#include "app/scene_description/quiz_list_popup.h"

#include <memory>
#include <string>

#include "app/scene_description/popup_parts.h"
#include "app/scene_description/popups.h"
#include "engine/scene/canvas.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/text.h"
#include "meta/quiz/list/quiz_list_popup.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;
namespace quiz = Lettora::Scripts::Runtime::Quiz;

namespace {

// Four tiles of 200 with gaps of 16 take 848, which leaves 26 free on each side.
constexpr float kListWidth = 900;
constexpr float kListHeight = 1140;
constexpr float kTileWidth = 200;

GameObject& AddPart(SceneBuilder& b, GameObject& tile, const char* name, const UiRect& rect) { return b.Ui(name, tile, rect); }

// Builds one tile; `index` runs from 0 to 3 and gives x as -324, -108, 108 or 324. The 1.5 centres
// exactly four tiles.
quiz::QuizListItemExposer& AddTile(SceneBuilder& b, GameObject& row, int index) {
  const float x = (index - 1.5f) * (kTileWidth + 16);
  ServedButton& button = AddServedButton(b, row, "Tile" + std::to_string(index), "", {x, 0}, {kTileWidth, 100});
  GameObject& root = button.GetGameObject();
  auto& tile = root.AddComponent<quiz::QuizListItemExposer>();
  // The colours are set before the background is made, because it starts with UnavailableColor
  // read back from the tile.
  tile.RewardedColor = Palette::kGold;
  tile.PlayableColor = Palette::kSuccess;
  tile.NextQuizColor = Palette::kSecondary;
  tile.UnavailableColor = Look::Hex(0x9AA3AF);
  tile.Button = &button;
  tile.CanvasGroup = &b.AddCanvasGroup(root);
  tile.BackgroundImage = &b.AddImage(root, "Background", UiRect::Stretch(), {}, tile.UnavailableColor);
  // The number keeps to the tile's top left, clear of the line under it at the right.
  tile.QuizIndexText = &AddLine(b, root, "Number", UiRect::At({-58, 16}, {80, 56}), TypeScale::kTitle, Palette::kPaper);
  // The blue and green faces, the bottom text and the coins share one rectangle at the lower
  // right, and the unlock level nearly the same one. Coins and the progress bar start hidden; the
  // other parts are left active.
  GameObject& blue = AddPart(b, root, "BlueButton", UiRect::At({36, -26}, {124, 40}));
  Look::AddPanel(b, blue, "Face", UiRect::Stretch(), Palette::kSecondary, Palette::kSecondary, Look::kButtonRoundness);
  tile.BlueFakeButtonRoot = &blue;
  GameObject& green = AddPart(b, root, "GreenButton", UiRect::At({36, -26}, {124, 40}));
  Look::AddPanel(b, green, "Face", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary, Look::kButtonRoundness);
  tile.GreenFakeButtonRoot = &green;
  GameObject& bottom = AddPart(b, root, "BottomText", UiRect::At({36, -26}, {124, 40}));
  tile.SoloBottomText = &AddLine(b, bottom, "Text", UiRect::Stretch(), TypeScale::kCaption, Palette::kPaper);
  tile.SoloBottomTextRoot = &bottom;
  GameObject& coins = AddPart(b, root, "CoinsText", UiRect::At({36, -26}, {124, 40}));
  tile.CoinValueText = &AddLine(b, coins, "Text", UiRect::Stretch(), TypeScale::kCaption, Palette::kPaper);
  coins.SetActive(false);
  tile.CoinsBottomTextRoot = &coins;
  // The check mark, gift and lock all stand at the upper right, so a tile has room for one of them
  // at a time.
  GameObject& check = AddPart(b, root, "Check", UiRect::At({60, 22}, {40, 40}));
  Look::AddPanel(b, check, "Disc", UiRect::Stretch(), Palette::kSuccess, Palette::kPaper, 1);
  tile.CheckImageRoot = &check;
  GameObject& gift = AddPart(b, root, "Gift", UiRect::At({60, 22}, {40, 40}));
  Look::AddPanel(b, gift, "Box", UiRect::Stretch(), Palette::kAlert, Palette::kGold, 0.2f);
  tile.GiftImageRoot = &gift;
  GameObject& lock = AddPart(b, root, "Lock", UiRect::At({60, 22}, {36, 36}));
  Look::AddPanel(b, lock, "Body", UiRect::Stretch(), Palette::kDusk, Palette::kDusk, 0.2f);
  tile.LockImageRoot = &lock;
  GameObject& level = AddPart(b, root, "LevelToUnlock", UiRect::At({40, -26}, {116, 40}));
  tile.LevelToUnlockText = &AddLine(b, level, "Text", UiRect::Stretch(), TypeScale::kCaption, Palette::kPaper);
  tile.LevelToUnlockTextRoot = &level;
  GameObject& progress = AddPart(b, root, "ProgressBar", UiRect::At({0, -40}, {180, 24}));
  tile.ProgressBarText = &AddLine(b, progress, "Text", UiRect::Stretch(), TypeScale::kCaption, Palette::kPaper);
  progress.SetActive(false);
  tile.ProgressBarRoot = &progress;
  return tile;
}

}  // namespace

void BuildQuizListPopup(SceneBuilder& b, GameObject& popupRoot) {
  const ListPopupFrame frame =
      AddListPopupFrame(b, popupRoot, "QuizList", "QuizList_Popup_Title", "QuizListWindow", {kListWidth, kListHeight});
  GameObject& root = *frame.root;
  auto& exposer = root.AddComponent<quiz::QuizListPopupExposer>();
  // On the window and not the root, so that the list can fade while the back button stays as it
  // is.
  exposer.ListContainerCanvasGroup = &b.AddCanvasGroup(*frame.window);
  auto& list = b.Ui("QuizListConfiguration", root).AddComponent<quiz::QuizListConfiguration>();
  // Captures nothing, so the template does not depend on this function's locals: a row is made
  // only from the builder and root it is given.
  list.Prefab = std::make_shared<Prefab>("QuizListRow", true, [](SceneBuilder& rb, GameObject& rowRoot) {
    // The pivot is the row's centre, unlike the profile lists' rows, which hang from their top
    // edge.
    UiRect{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, quiz::QuizListLineExposer::kSize}}.ApplyTo(*rowRoot.GetRectTransform());
    auto& row = rowRoot.AddComponent<quiz::QuizListLineExposer>();
    row.Root = &rowRoot;
    // Pushed from left to right, so an item's position in Items is its column.
    for (int i = 0; i < 4; ++i) row.Items.push_back(&AddTile(rb, rowRoot, i));
  });
  PlaceList(list, frame);
  // The configuration and the exposer point to each other, so either id leads to both.
  list.Popup = &exposer;
  exposer.ListConfiguration = &list;
  exposer.PopupWithBackButtonExposer = &AddFadingBackButton(b, root, -660, "QuizList_Popup_Close");

  // This id starts with "Popups" and names the list configuration; the next one, with "Popup",
  // names the exposer. They are easy to confuse.
  b.Bind("Popups/QuizList", list);
  b.Bind("Popup/QuizList", exposer);
  b.Bind("Popup/QuizList/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
