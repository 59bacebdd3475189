#pragma once
/// The level menu on screen: the scene components that draw the level list's
/// rows and header from their models, the controllers of the animators that
/// the list's items and show/hide steps drive until the scene has animations
/// of its own, and the controller that opens the list with the menu.
///
/// Index
///   InstantController          each trigger enters at once the state it leads to
///   LevelListItemView          draws one level item of a row, takes its clicks
///   LevelMenuHeaderView        draws the header: category, completion, bar
///   LevelMenuGalleryController the list shown with the menu, its category and arrows
///
/// The item view and the menu's life are written over a game's types, as the
/// list is (level_list.h).

#include <memory>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/disposable.h"
#include "engine/scene/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/list_item_animations.h"
#include "ui/widgets/buttons/button.h"

namespace Lettora::Scripts::Runtime::Levels::Components {

/// The controller of the generated controller `name` ("LevelListItem",
/// "ListLevelMenu", "ShowHideLeftRight") until the game has animations for
/// it: its generated states, each lasting no time, and from any state each
/// trigger leads through the state of its animation, where it has one, to the
/// state it ends in ("Complete" through "Complete" to "Completed"), one state a
/// frame. Another name throws std::invalid_argument.
std::shared_ptr<const engine::scene::AnimatorController> InstantController(std::string_view name);

}  // namespace Lettora::Scripts::Runtime::Levels::Components

namespace Lettora::Scripts::Runtime::Levels {

namespace LevelMenuViewsDetail {
inline bool Locked(const engine::scene::AnimatorStateInfo& look) {
  return look.IsName("RewardedAdLocked") || look.IsName("RequiredCompletedLevelLocked");
}
}  // namespace LevelMenuViewsDetail

/// Draws one side of a row from its item: the level number, the lock text and
/// the colours, greyed while its animator is in a locked state, and a mark
/// once it is in Completed; a click on its button is the item's click.
template <class TGame>
class BasicLevelListItemView final : public engine::scene::Behaviour {
 public:
  BasicLevelListItemView() { ReceiveUpdates(kLateUpdate); }
  engine::scene::Ref<BasicTwoLevelsListItemExposer<TGame>> row;
  size_t side = 0;
  /// The item's own object, shown while the side holds a level.
  engine::scene::Ref<engine::scene::GameObject> item;
  engine::scene::Ref<engine::scene::Button> button;
  engine::scene::Ref<engine::scene::Graphic> background;
  engine::scene::Ref<engine::scene::Text> number;
  engine::scene::Ref<engine::scene::Text> lock;
  engine::scene::Ref<engine::scene::GameObject> completedMark;

 protected:
  void Start() override {
    if (auto* b = button.Get()) {
      click = b->OnClick().Subscribe([this](engine::rx::Unit) {
        auto* r = row.Get();
        if (r && r->HasItem(side) && r->Item(side).LevelConf()) r->Item(side).OnButtonClick();
      });
    }
  }
  void LateUpdate() override {
    auto* r = row.Get();
    const bool shown = r && r->HasItem(side) && r->Item(side).Active && r->Item(side).LevelConf();
    if (auto* object = item.Get()) object->SetActive(shown);
    if (auto* t = number.Get()) t->SetText(shown ? r->Item(side).LevelNumberText : std::string());
    engine::scene::AnimatorStateInfo look;
    if (shown) {
      auto& shownItem = r->Item(side);
      // The base layer's state is the item's look; the press plays on a layer of its own.
      if (auto* animator = shownItem.Animator().ListItemAcReceiver->animator.Get()) look = animator->GetCurrentAnimatorStateInfo(0);
      shownItem.GreyScale = LevelMenuViewsDetail::Locked(look) ? 1.0f : 0.0f;
      shownItem.Tick();
      if (auto* g = background.Get()) g->SetColor(shownItem.BackgroundColor);
      if (auto* t = number.Get()) t->SetColor(shownItem.LevelNumberColor);
    }
    if (auto* t = lock.Get()) t->SetText(shown && LevelMenuViewsDetail::Locked(look) ? r->Item(side).LockText : std::string());
    if (auto* mark = completedMark.Get()) mark->SetActive(shown && look.IsName("Completed"));
  }
  void OnDestroy() override { click.Dispose(); }

 private:
  engine::rx::Disposable click;
};
using LevelListItemView = BasicLevelListItemView<ShippedLevelListGame>;

/// Draws the header's model.
class LevelMenuHeaderView final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<LevelMenuExposer>;
  LevelMenuHeaderView() { ReceiveUpdates(kLateUpdate); }
  void Construct(std::shared_ptr<LevelMenuExposer> header) { this->header = std::move(header); }
  engine::scene::Ref<engine::scene::Text> categoryName;
  engine::scene::Ref<engine::scene::Text> progression;
  engine::scene::Ref<engine::scene::Transform> bar;

 protected:
  void LateUpdate() override;

 private:
  std::shared_ptr<LevelMenuExposer> header;
};

/// The level menu's life: each time it opens, the list shows the current
/// category (the first playable one when none is current yet) with its
/// header; a change of category while it is open refreshes both; the two
/// arrows step to the previous and the next playable category. The list
/// hides when the menu closes.
template <class TGame>
class BasicLevelMenuGalleryController final : public Common::AbstractController {
 public:
  using Button = Common::Component::Runtime::IButton;
  using Gallery = typename TGame::Gallery;
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates;
    std::shared_ptr<Gallery> categories;
    std::shared_ptr<BasicLevelListController<TGame>> header;
    engine::di::Id<"Splash/LevelList", BasicLevelListConfiguration<TGame>> levelList;
    engine::di::Id<"LevelMenu/PreviousCategoryButton", Button> previous;
    engine::di::Id<"LevelMenu/NextCategoryButton", Button> next;
  };
  explicit BasicLevelMenuGalleryController(Dependencies dependencies) : deps(std::move(dependencies)) {}

 protected:
  void InitializeController() override {
    using ::Transitions::MenuType;
    Disposable.Add(deps.menuStates->Subscribe([this](const ::Transitions::MenuState& state) {
      if (state.IsOpen(MenuType::LevelMenu)) {
        Show();
      } else if (shown && !state.IsVisible(MenuType::LevelMenu)) {
        shown = false;
        deps.levelList->HideFadeOut();
      }
    }));
    Disposable.Add(deps.categories->CurrentCategory().Subscribe([this](const typename Gallery::OptionalCategory& category) {
      if (!shown || !category.HasValue() || !category.Value()) return;
      deps.header->SetData(category.Value());
      deps.levelList->RefreshItems();
    }));
    Disposable.Add(deps.previous->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      if (shown) deps.categories->SetPreviousCategoryToCurrent();
    }));
    Disposable.Add(deps.next->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      if (shown) deps.categories->SetNextCategoryToCurrent();
    }));
  }

 private:
  void Show() {
    shown = true;
    Gallery& categories = *deps.categories;
    auto current = categories.CurrentCategory().Value();
    if (!current.HasValue() || !current.Value()) {
      const auto& playable = categories.PlayableCategories().Value();
      if (!playable || playable->empty()) return;
      // Setting it refreshes the list and the header through the subscription above.
      categories.SetCurrentCategory(playable->front());
    } else {
      deps.header->SetData(current.Value());
      deps.levelList->RefreshItems();
    }
    deps.levelList->SetSelectedLevel();
    deps.levelList->ShowFadeIn();
  }
  Dependencies deps;
  bool shown = false;
};
using LevelMenuGalleryController = BasicLevelMenuGalleryController<ShippedLevelListGame>;

}  // namespace Lettora::Scripts::Runtime::Levels
