/*
 * Builds the profile menu, the collection menu, the picture on a profile button and the user name
 * popup. The Build functions lay out fixed parts, record them in exposer components and bind these
 * by id. List rows are not built with the menus: RowTemplate and ImageRowTemplate return prefabs
 * whose functions lay out a row when they are run, and the templates are bound beside the list
 * they serve. Row heights are used twice, in the prefab and as the list's default item size, and
 * must agree. AddPicture is shared by the user card, the avatar cells and the profile button.
 */
#include "app/scene_description/profile_menu.h"

#include <memory>
#include <string>

#include "app/scene_description/swell_timeline.h"
#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layout.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scroll_rect.h"
#include "meta/collections/avatar_list.h"
#include "meta/collections/image_collection.h"
#include "meta/profile/profile_menu_parts.h"
#include "shared/look/look.h"
#include "app/scene_description/art.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

namespace {

using namespace engine::scene;
using Brovik::Multi::Collections::AvatarContainerExposer;
using Brovik::Multi::Collections::ProfileAvatarItemExposer;
using Brovik::Multi::Collections::ProfileAvatarRowExposer;
using Brovik::Multi::Collections::ProfilePictureContainerExposer;
using Look::Palette;
using Look::TypeScale;

constexpr float kCell = 230;
constexpr float kLineHeight = 270;
constexpr float kTitleHeight = 90;
// With the two heights above this gives an avatar row of 90 + 3 * 270 = 900.
constexpr size_t kLinesPerRow = 3;
// The background of each category type's row: default, special, events, trophy.
constexpr Look::Color kRowColours[] = {Palette::kDusk, Look::Hex(0x3B3F7A), Look::Hex(0x6B3552), Look::Hex(0x6A5420)};

/// A picture with its spinner and shine, filling `parent`.
ProfilePictureContainerExposer& AddPicture(SceneBuilder& b, GameObject& parent, const UiRect& rect) {
  // The children are drawn in the order they are added: the glow behind, the picture over it, the
  // spinner on top.
  GameObject& root = b.Ui("Picture", parent, rect);
  auto& picture = root.AddComponent<ProfilePictureContainerExposer>();
  GameObject& shiny = b.Ui("Shiny", root, UiRect::Stretch());
  // Taken from the picture's size delta: a picture of 180 by 180 gets a glow of 192 by 192, which
  // shows as a rim of 6 on each side.
  Look::AddPanel(b, shiny, "Glow", UiRect::At({0, 0}, {rect.sizeDelta.x + 12, rect.sizeDelta.y + 12}), Palette::kGold,
                 Palette::kPrimary, Look::kButtonRoundness);
  // The glow starts hidden while the spinner is left showing, over the fallback picture.
  shiny.SetActive(false);
  picture.Shiny = &shiny;
  picture.SimpleAvatarImage = &b.AddImage(root, "Image", UiRect::Stretch());
  // The picture often lies over a button, and would otherwise take the touches meant for it.
  picture.SimpleAvatarImage->SetRaycastTarget(false);
  // A player's own picture replaces it once the collections know it.
  Art::ShowPicture(*picture.SimpleAvatarImage, Art::kFallbackAvatarSprite);
  GameObject& spinner = b.Ui("Spinner", root, UiRect::At({0, 0}, {60, 60}));
  Look::AddPanel(b, spinner, "Dot", UiRect::Stretch(), Palette::kPaper, Palette::kHidden, Look::kButtonRoundness);
  picture.Spinner = &spinner;
  return picture;
}

/// A one-line name field whose typed text reads dark on its light face.
InputField& AddNameField(SceneBuilder& b, GameObject& parent, const std::string& name, const UiRect& rect) {
  // Created without a placeholder text; the field's own text child is found by name below.
  InputField& field = b.AddInputField(parent, name, rect, "", TypeScale::kHeading);
  field.SetCharacterLimit(40);
  Transform& face = field.GetGameObject().GetTransform();
  for (size_t i = 0; i < face.ChildCount(); ++i) {
    // Only a direct child named "Text" is recoloured. If the field's inner object had another name
    // the loop would change nothing, without an error.
    if (face.GetChild(i).GetGameObject().Name() != "Text") continue;
    if (auto* text = face.GetChild(i).GetGameObject().GetComponent<Text>()) text->SetColor(Palette::kInk);
  }
  return field;
}

// One avatar cell, at `place` 0 to 3 from the left: x is -345, -115, 115 or 345. The button goes
// in first and fills the cell, so everything after it is drawn over the touch area; the images and
// the text added here directly therefore refuse raycasts.
ProfileAvatarItemExposer& AddAvatarItem(SceneBuilder& b, GameObject& line, size_t place) {
  const float x = (static_cast<float>(place) - 1.5f) * kCell;
  GameObject& cell = b.Ui("Avatar" + std::to_string(place), line, UiRect::At({x, 0}, {kCell - 10, kLineHeight - 10}));
  auto& item = cell.AddComponent<ProfileAvatarItemExposer>();
  item.Button = &b.AddButton(cell, "Button", UiRect::Stretch());
  // The cell's touch area, drawn clear over the row's card.
  if (auto* area = item.Button->GetGameObject().GetComponent<Image>()) area->SetColor(Look::Hex(0x000000, 0));
  // 20 wider than the picture, with the same centre and added before it, so that it shows as a
  // ring of 10 around it.
  GameObject& selected = b.Ui("SelectedCircle", cell, UiRect::At({0, 25}, {200, 200}));
  Look::AddPanel(b, selected, "Ring", UiRect::Stretch(), Palette::kPrimary, Palette::kPrimary, Look::kButtonRoundness);
  item.SelectedCircle = &selected;
  const UiRect pictureRect = UiRect::At({0, 25}, {180, 180});
  const Look::Color grey = Look::Hex(0x8A8A8A, 0.8f);
  item.grayScaleImage = &b.AddImage(cell, "Grey", pictureRect, {}, grey);
  item.grayScaleImageLocked = &b.AddImage(cell, "GreyLocked", pictureRect, {}, Look::Hex(0x555555, 0.6f));
  for (Image* image : {item.grayScaleImage, item.grayScaleImageLocked}) image->SetRaycastTarget(false);
  item.PictureContainer = &AddPicture(b, cell, pictureRect);
  // The padlock and the check mark below take nearly the same corner, so only one of them can be
  // read at a time. Neither is hidden here.
  GameObject& lock = b.Ui("Lock", cell, UiRect::At({60, 90}, {50, 56}));
  Art::AddPicture(b, lock, "Padlock", UiRect::Stretch(), Art::kLockIconSprite, Palette::kInk);
  item.LockImageRoot = &lock;
  // Inside the picture's corner, as the padlock is.
  GameObject& check = b.Ui("Check", cell, UiRect::At({62, 85}, {48, 48}));
  Look::AddPanel(b, check, "Dot", UiRect::Stretch(), Palette::kSuccess, Palette::kSuccess, Look::kButtonRoundness);
  item.CheckImageRoot = &check;
  // Covers y from -118 to -82, below the ring's lower edge at -75 and inside the cell, which ends
  // at -130.
  GameObject& bar = b.Ui("ProgressBar", cell, UiRect::At({0, -100}, {180, 36}));
  Look::AddPanel(b, bar, "Track", UiRect::Stretch(), Palette::kNight, Palette::kNight, Look::kButtonRoundness);
  item.ProgressFill = &b.AddImage(bar, "Fill", UiRect::Stretch(), {}, Palette::kSuccess);
  // A filled image is drawn in part, by its fill amount, so progress changes without resizing it
  // and the track behind stays visible.
  item.ProgressFill->SetType(ImageType::Filled);
  item.ProgressFill->SetFillMethod(FillMethod::Horizontal);
  item.ProgressFill->SetRaycastTarget(false);
  item.progressText = &b.AddText(bar, "Text", UiRect::Stretch(), "", TypeScale::kCaption);
  item.progressText->SetRaycastTarget(false);
  item.ProgressBarRoot = &bar;
  return item;
}

// Makes the template for one category; the type's number picks the row's colour and ends its name.
// The number must be a valid index into kRowColours, so a new category needs a colour there and a
// place in the loop of BuildProfileMenu.
std::shared_ptr<Prefab> RowTemplate(Brovik::Multi::Collections::CatergoryType type) {
  const auto index = static_cast<size_t>(type);
  // The index is captured by value because the prefab keeps this function after RowTemplate has
  // returned.
  return std::make_shared<Prefab>("AvatarRow" + std::to_string(index), true, [index](SceneBuilder& builder, GameObject& row) {
    const float height = kTitleHeight + kLineHeight * static_cast<float>(kLinesPerRow);
    // Anchored along the top edge of its parent with a width delta of 0: as wide as the parent,
    // with a fixed height and hanging from its top.
    UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height}}.ApplyTo(*row.GetRectTransform());
    auto& exposer = row.AddComponent<AvatarContainerExposer>();
    Look::AddPanel(builder, row, "Card", UiRect::Stretch(8), kRowColours[index], Palette::kNight);
    const float top = height / 2;
    // The title high and the pictures' glow narrow, so that the description between keeps clear of both.
    exposer.title = &builder.AddText(row, "Title", UiRect::At({0, top - 45}, {900, 70}), "", TypeScale::kHeading);
    exposer.optionalDescription = &builder.AddText(row, "Description", UiRect::At({0, top - 95}, {900, 40}), "", TypeScale::kCaption);
    for (size_t l = 0; l < kLinesPerRow; ++l) {
      // With a height of 900, `top` is 450 and the three lines are centred at 215, -55 and -325.
      const float y = top - kTitleHeight - kLineHeight * (static_cast<float>(l) + 0.5f) - 10;
      GameObject& lineObject = builder.Ui("Line" + std::to_string(l), row, UiRect::At({0, y}, {4 * kCell, kLineHeight}));
      auto& line = lineObject.AddComponent<ProfileAvatarRowExposer>();
      // Cells are stored from left to right and lines from top to bottom, so line l, cell p is
      // item l * kPerLine + p of the row.
      for (size_t p = 0; p < AvatarContainerExposer::kPerLine; ++p) line.ItemExposers.push_back(&AddAvatarItem(builder, lineObject, p));
      exposer.avatarRowExposers.push_back(&line);
    }
  });
}

// Also the default item size of the collection list.
constexpr float kImageRowHeight = 330;
constexpr size_t kImagesPerRow = 4;

// The collection list's row: a title over four cells. Unlike the avatar rows it has one template
// for all categories, so nothing is captured.
std::shared_ptr<Prefab> ImageRowTemplate() {
  return std::make_shared<Prefab>("ImageRow", true, [](SceneBuilder& builder, GameObject& row) {
    using Brovik::Multi::Collections::CollectionImageScrollCategoryExposer;
    using Brovik::Multi::Collections::CollectionImageScrollItemExposer;
    UiRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kImageRowHeight}}.ApplyTo(*row.GetRectTransform());
    auto& exposer = row.AddComponent<CollectionImageScrollCategoryExposer>();
    exposer.Background = &builder.AddImage(row, "Background", UiRect::Stretch(8), {}, Palette::kDusk);
    exposer.Background->SetRaycastTarget(false);
    // The row's upper edge is at 165, so the title is centred at 120 and ends at 85. The cells,
    // 210 high and centred at -35, begin at 70.
    exposer.TitleText = &builder.AddText(row, "Title", UiRect::At({0, kImageRowHeight / 2 - 45}, {900, 70}), "", TypeScale::kHeading);
    exposer.TitleText->SetColor(Palette::kInk);
    for (size_t i = 0; i < kImagesPerRow; ++i) {
      const float x = (static_cast<float>(i) - 1.5f) * kCell;
      GameObject& cell = builder.Ui("Item" + std::to_string(i), row, UiRect::At({x, -35}, {kCell - 20, kCell - 20}));
      auto& item = cell.AddComponent<CollectionImageScrollItemExposer>();
      item.Background = &builder.AddImage(cell, "Background", UiRect::Stretch(), {}, Palette::kPaper);
      item.Background->SetRaycastTarget(false);
      item.text = &builder.AddText(cell, "Text", UiRect::At({0, 0}, {kCell - 30, 80}), "", TypeScale::kBody);
      // "COMPLETE" is a little wider than the cell at the body size: smaller, not broken in two.
      item.text->SetAutoSize(true);
      // Auto sizing works between these two sizes: short texts keep the body size, and long ones
      // shrink no further than the caption size.
      item.text->SetFontSizeRange(TypeScale::kCaption, TypeScale::kBody);
      item.text->SetColor(Palette::kInk);
      item.text->SetRaycastTarget(false);
      exposer.itemExposers.push_back(&item);
    }
  });
}

}  // namespace

void BuildCollectionMenu(SceneBuilder& b, GameObject& root) {
  GameObject& screen = b.Ui("Collection", root, UiRect::Stretch());
  Look::AddBackdrop(b, screen);
  Look::AddLocalisedText(b, screen, "Title", UiRect::At({0, 840}, {700, 110}), "Collection_Menu_Title", TypeScale::kTitle);
  Button& back = b.AddButton(screen, "BackButton", UiRect::At({-430, 840}, {150, 120}));
  Look::StyleButton(b, back, Palette::kSecondary, "Profile_Menu_Back", TypeScale::kBody);
  // Under the title band and the foreground's counters, which stand over every menu.
  ScrollRect& scroll = AddScrollView(b, screen, "ImageList", UiRect::At({0, -110}, {1040, 1620}), 0);
  // Rows are as wide as the list, so it moves only up and down.
  scroll.SetHorizontal(false);
  // Hidden until the menu first opens: an enabled adapter starts at once and needs its scroll view first.
  scroll.GetGameObject().SetActive(false);
  auto& list = scroll.GetGameObject().AddComponent<Brovik::Multi::Collections::CollectionImageScrollAdapter>();
  // Has to be set before the object is made active, as the adapter uses it when it starts.
  list.Parameters.Scroll = &scroll;
  // Must equal the height ImageRowTemplate gives its rows, 330, or the list would reckon with a
  // different size from what is drawn.
  list.Parameters.DefaultItemSize = kImageRowHeight;
  list.Parameters.Spacing = 12;
  // Stands beside the list, not in it, and the two are not linked here: code that fills the list
  // gets both through their ids.
  auto& rowTemplate = b.Ui("ImageRowTemplate", screen).AddComponent<Brovik::Multi::Collections::CollectionImageRowTemplate>();
  rowTemplate.Template = ImageRowTemplate();
  b.Bind("Menu/Collection/BackButton", back);
  b.Bind("Menu/Collection/ImageList", list);
  b.Bind("Menu/Collection/ImageRowTemplate", rowTemplate);
}

void BuildProfileMenu(SceneBuilder& b, GameObject& root) {
  GameObject& screen = b.Ui("Profile", root, UiRect::Stretch());
  auto& menu = screen.AddComponent<Profile::ProfileMenuExposer>();
  Look::AddBackdrop(b, screen);
  // The group is on the screen object, so it covers the backdrop and all the menu's parts
  // together.
  menu.Content = &b.AddCanvasGroup(screen, 0);
  Look::AddLocalisedText(b, screen, "Title", UiRect::At({0, 840}, {700, 110}), "Profile_Menu_Title", TypeScale::kTitle);
  menu.BackButton = &b.AddButton(screen, "BackButton", UiRect::At({-430, 840}, {150, 120}));
  Look::StyleButton(b, *menu.BackButton, Palette::kSecondary, "Profile_Menu_Back", TypeScale::kBody);

  // Below the currency counters of the top right.
  GameObject& card = b.Ui("UserContainer", screen, UiRect::At({0, 420}, {1000, 320}));
  Look::AddPanel(b, card, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  auto& user = card.AddComponent<Profile::ProfileUserContainerExposer>();
  user.PictureContainer = &AddPicture(b, card, UiRect::At({-330, 0}, {260, 260}));
  user.UserNameTextInput = &AddNameField(b, card, "UserName", UiRect::At({60, 30}, {460, 110}));
  user.EditUserNameButton = &b.AddButton(card, "EditButton", UiRect::At({60, -100}, {360, 90}));
  Look::StyleButton(b, *user.EditUserNameButton, Palette::kPrimary, "Profile_Menu_Edit_Name", TypeScale::kBody);
  menu.UserContainer = &user;
  // Lies in the user card but belongs to the menu's exposer, not to the card's. Its left edge at
  // 280 clears the edit button, which ends at 240.
  menu.CollectionButton = &b.AddButton(card, "CollectionButton", UiRect::At({380, -100}, {200, 90}));
  Look::StyleButton(b, *menu.CollectionButton, Palette::kSecondary, "Profile_Menu_Collection", TypeScale::kCaption);

  // Between the user card and the foot of the screen.
  ScrollRect& scroll = AddScrollView(b, screen, "AvatarList", UiRect::At({0, -330}, {1040, 1140}), 0);
  scroll.SetHorizontal(false);
  // On the list itself, so that the menu's closing hides it with its rows; hidden until the menu opens it,
  // since an enabled adapter starts at once and needs its scroll view first.
  scroll.GetGameObject().SetActive(false);
  auto& list = scroll.GetGameObject().AddComponent<Brovik::Multi::Collections::CollectionAvatarScrollAdapter>();
  list.Parameters.Scroll = &scroll;
  // The same sum as in RowTemplate, 900. Change both together.
  list.Parameters.DefaultItemSize = kTitleHeight + kLineHeight * static_cast<float>(kLinesPerRow);
  list.Parameters.Spacing = 12;
  auto& templates = b.Ui("AvatarRowTemplates", screen).AddComponent<Brovik::Multi::Collections::AvatarRowTemplates>();
  using Brovik::Multi::Collections::CatergoryType;
  // Added in the order of kRowColours, so a template's position in the list matches its colour's.
  for (CatergoryType type : {CatergoryType::Default, CatergoryType::Special, CatergoryType::Events, CatergoryType::Trophy}) {
    templates.Templates.push_back(RowTemplate(type));
  }
  b.Bind("ProfileMenu", menu);
  b.Bind("Menu/Profile/AvatarList", list);
  b.Bind("Menu/Profile/AvatarRowTemplates", templates);
}

// Adds a picture to a button that already has its face and badges. The caller picks the id, as
// several buttons may each carry a picture.
void AddProfilePicture(SceneBuilder& b, GameObject& button, const std::string& id) {
  // Under the button's badges and lock, over its face.
  ProfilePictureContainerExposer& picture = AddPicture(b, button, UiRect::Stretch(10));
  // AddPicture appends its object last, where it would cover the badges. Index 1 puts it straight
  // after the first child, so the face must be child 0.
  picture.GetGameObject().GetTransform().SetSiblingIndex(1);
  if (picture.SimpleAvatarImage) picture.SimpleAvatarImage->SetRaycastTarget(false);
  b.Bind(id, picture);
}

// Stacks its parts downwards in a card that reaches from 380 to -380: title, text, name field,
// length line, error line and save button. The error line ends at -170 and the button starts at
// -205, so the message does not touch it.
void BuildProfileUserNamePopup(SceneBuilder& b, GameObject& popupRoot) {
  GameObject& root = b.Ui("ProfileUserName", popupRoot, UiRect::At({0, 0}, {940, 760}));
  auto& popup = root.AddComponent<Profile::ProfileUserNameTutorialPopupExposer>();
  Look::AddPanel(b, root, "Card", UiRect::Stretch(), Palette::kPanel, Palette::kPanel);
  Look::AddLocalisedText(b, root, "Title", UiRect::At({0, 270}, {860, 110}), "Profile_UserName_Tutorial_Title", TypeScale::kHeading,
                         Palette::kInk);
  Look::AddLocalisedText(b, root, "Text", UiRect::At({0, 160}, {860, 100}), "Profile_UserName_Tutorial_Text", TypeScale::kBody,
                         Palette::kInk);
  GameObject& fieldFrame = b.Ui("FieldFrame", root, UiRect::At({0, 30}, {760, 120}));
  Look::AddPanel(b, fieldFrame, "Frame", UiRect::Stretch(), Palette::kDusk, Palette::kNight);
  popup.TextInputField = &AddNameField(b, fieldFrame, "TextInputField", UiRect::Stretch());
  // Left empty for the allowed lengths, which are not known here.
  popup.textMinMaxLenght = &b.AddText(root, "Length", UiRect::At({0, -70}, {860, 60}), "", TypeScale::kCaption);
  popup.textMinMaxLenght->SetColor(Palette::kInk);
  GameObject& invalid = b.Ui("InvalidName", root, UiRect::At({0, -140}, {860, 60}));
  // The group sits on the error line's own object, so that the message can be shown or hidden
  // without touching the rest of the popup.
  popup.InvalidNameTextCanvasGroup = &b.AddCanvasGroup(invalid, 0);
  Look::AddLocalisedText(b, invalid, "Text", UiRect::Stretch(), "Profile_UserName_Tutorial_Invalid", TypeScale::kBody, Palette::kAlert);
  // Swells the error line alone, and hangs under it.
  popup.InvalidNameTimeline = AddSwell(b, invalid, "InvalidNameTimeline", invalid.GetRectTransform(), 0.4);
  popup.SaveButton = &b.AddButton(root, "SaveButton", UiRect::At({0, -270}, {420, 130}));
  Look::StyleButton(b, *popup.SaveButton, Palette::kPrimary, "Profile_UserName_Tutorial_Save");
  // The popup waits inactive. Its root is bound as well as its exposer, so that other code can
  // switch the whole popup on.
  root.SetActive(false);
  b.Bind("Popup/ProfileUserName", popup);
  b.Bind("Popup/ProfileUserName/Root", root);
}

}  // namespace Lettora::Scripts::Runtime::SceneDescription
