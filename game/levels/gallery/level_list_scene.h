#pragma once
/// The level list on screen, over a game's types: the header of the current
/// category (its name, its completion and a bar) with the two arrows that step
/// through the categories, and the list of its levels two to a row under a
/// mask, bound as "Splash/LevelList". Each game's menu builder adds it.
#include <memory>
#include <utility>

#include "engine/scene/animator.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/text.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/level_menu_views.h"
#include "shared/look/look.h"
#include "shared/look/served_button.h"

namespace Lettora::Scripts::Runtime::Levels::ListScene {

using namespace engine::scene;
using Look::Palette;
using Look::TypeScale;

inline constexpr float kListWidth = 960;
inline constexpr float kListHeight = 1260;
inline constexpr float kItemWidth = 420;
inline constexpr float kItemHeight = 150;

/// An animator of `controller` on `object`, with the generated receiver and
/// dispatcher beside it.
template <class Receiver, class Dispatcher>
struct AnimatorParts {
  AnimatorParts(GameObject& object, std::shared_ptr<const AnimatorController> controller) {
    auto& animator = object.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(std::move(controller));
    receiver = &object.AddComponent<Receiver>(animator);
    dispatcher = &object.AddComponent<Dispatcher>();
  }
  Receiver* receiver;
  Dispatcher* dispatcher;
};

// One row of the list: two level items side by side, each a coloured face
// under its button with the level's number, its lock and its completion mark.
template <class TGame>
std::shared_ptr<Prefab> RowPrefab() {
  auto controller = Components::InstantController("LevelListItem");
  return std::make_shared<Prefab>("LevelRow", true, [controller](SceneBuilder& b, GameObject& root) {
    UiRect{{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, BasicLevelListConfiguration<TGame>::ITEM_HEIGHT}}.ApplyTo(
        *root.GetRectTransform());
    auto& row = root.AddComponent<BasicTwoLevelsListItemExposer<TGame>>();
    for (size_t side = 0; side < 2; ++side) {
      const float x = side == 0 ? -kItemWidth / 2 - 20 : kItemWidth / 2 + 20;
      // The side keeps its animator while the view hides the item: disabling it would forget its state.
      GameObject& sideObject = b.Ui(side == 0 ? "Left" : "Right", root, UiRect::At({x, 0}, {kItemWidth, kItemHeight}));
      const AnimatorParts<Components::LevelListItemReceiver, Components::LevelListItemDispatcher> parts(
          sideObject, controller);
      row.ItemAnimators[side] = {parts.receiver, parts.dispatcher, {}, {}, {}};
      GameObject& item = b.Ui("Item", sideObject, UiRect::Stretch());
      Image& face = b.AddImage(item, "Face", UiRect::Stretch(), {}, Palette::kSecondary);
      face.SetRaycastTarget(false);
      Button& button = b.AddButton(item, "Button", UiRect::Stretch());
      if (auto* touch = button.GetGameObject().GetComponent<Image>()) touch->SetColor({0, 0, 0, 0});
      Text& number = b.AddText(item, "Number", UiRect::At({0, 14}, {kItemWidth, 90}), "", TypeScale::kHeading);
      number.SetRaycastTarget(false);
      Text& lock = b.AddText(item, "Lock", UiRect::At({0, -46}, {kItemWidth, 50}), "", TypeScale::kCaption);
      lock.SetColor(Palette::kPaper);
      lock.SetRaycastTarget(false);
      GameObject& mark = b.Ui("CompletedMark", item, UiRect::At({kItemWidth / 2 - 34, kItemHeight / 2 - 34}, {40, 40}));
      Look::AddPanel(b, mark, "Star", UiRect::Stretch(), Palette::kGold, Palette::kGold, Look::kButtonRoundness);
      mark.SetActive(false);
      auto& view = root.AddComponent<BasicLevelListItemView<TGame>>();
      view.row = &row;
      view.side = side;
      view.item = &item;
      view.button = &button;
      view.background = &face;
      view.number = &number;
      view.lock = &lock;
      view.completedMark = &mark;
    }
  });
}

template <class TGame>
BasicLevelListConfiguration<TGame>& BuildLevelListWithHeader(SceneBuilder& b, GameObject& root, bool arrowsUnderList = false) {
  // The current category: its name, how many of its levels are done, and a bar of it.
  GameObject& header = b.Ui("Header", root, UiRect::At({0, 680}, {1000, 200}));
  // Narrower where a game's own icons stand at the top right of every menu (see the arrows below).
  const float cardWidth = arrowsUnderList ? 500 : 720;
  Look::AddPanel(b, header, "Card", UiRect::At({0, 0}, {cardWidth, 200}), Palette::kDusk, Palette::kDusk);
  auto& headerView = header.AddComponent<LevelMenuHeaderView>();
  Text& name = b.AddText(header, "CategoryName", UiRect::At({0, 44}, {cardWidth - 40, 80}), "", TypeScale::kHeading);
  name.SetColor(Palette::kPaper);
  name.SetAutoSize(true);
  Text& completion = b.AddText(header, "Completion", UiRect::At({0, -20}, {cardWidth - 40, 50}), "", TypeScale::kCaption);
  completion.SetColor(Palette::kPaper);
  GameObject& track = b.Ui("Track", header, UiRect::At({0, -70}, {cardWidth - 160, 24}));
  Look::AddPanel(b, track, "Shape", UiRect::Stretch(), Palette::kPanel, Palette::kPanel, Look::kButtonRoundness);
  // The fill grows from the track's left end.
  GameObject& fill = b.Ui("Fill", track, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
  Look::AddPanel(b, fill, "Shape", UiRect::Stretch(), Palette::kGold, Palette::kGold, Look::kButtonRoundness);
  fill.GetTransform().SetLocalScale({0, 1, 1});
  headerView.categoryName = &name;
  headerView.progression = &completion;
  headerView.bar = &fill.GetTransform();
  struct Arrow {
    const char* name;
    const char* id;
    float x;
    const char* glyph;
  };
  // Beside the header, or under the list at the screen's foot where a game shows an icon of its own at the top
  // right of every menu (the shipped game's shop icon would cover the next arrow).
  for (const Arrow& arrow : {Arrow{"PreviousCategoryButton", "LevelMenu/PreviousCategoryButton", -430, "<"},
                             Arrow{"NextCategoryButton", "LevelMenu/NextCategoryButton", 430, ">"}}) {
    SceneDescription::ServedButton& step =
        arrowsUnderList ? SceneDescription::AddServedButton(b, root, arrow.name, arrow.id, {arrow.x, -860}, {120, 120})
                        : SceneDescription::AddServedButton(b, header, arrow.name, arrow.id, {arrow.x, 0}, {120, 120});
    Look::StyleButton(b, *step.Button.Get(), Palette::kPrimary);
    Text& glyph = b.AddText(step.GetGameObject(), "Glyph", UiRect::Stretch(), arrow.glyph, TypeScale::kHeading);
    glyph.SetColor(Palette::kPaper);
    glyph.SetRaycastTarget(false);
  }

  // The levels of the category, two to a row, scrolled under a mask.
  GameObject& maskObject = b.Ui("LevelListMask", root, UiRect::At({0, -110}, {kListWidth, kListHeight}));
  RectMask2D& mask = maskObject.AddComponent<RectMask2D>();
  GameObject& container = b.Ui("Container", maskObject, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kListHeight}});
  GameObject& listObject = b.Ui("LevelList", root);
  auto& list = listObject.AddComponent<BasicLevelListConfiguration<TGame>>();
  list.Prefab = RowPrefab<TGame>();
  list.Container = container.GetRectTransform();
  list.Mask = &mask;
  list.ListCanvasScaler = root.GetComponentInParent<CanvasScaler>();
  list.LevelMenuAnimator = AnimatorParts<Components::ListLevelMenuReceiver, Components::ListLevelMenuDispatcher>(
                               header, Components::InstantController("ListLevelMenu"))
                               .receiver;
  const AnimatorParts<Components::ShowHideLeftRightReceiver, Components::ShowHideLeftRightDispatcher> showHide(
      listObject, Components::InstantController("ShowHideLeftRight"));
  list.ShowHideReceiver = showHide.receiver;
  list.ShowHideDispatcher = showHide.dispatcher;
  b.Bind("Splash/LevelList", list);
  return list;
}

}  // namespace Lettora::Scripts::Runtime::Levels::ListScene
