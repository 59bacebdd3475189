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

/// Draws one side of a row from its item: the level number, the lock text and
/// the colours, greyed while its animator is in a locked state, and a mark
/// once it is in Completed; a click on its button is the item's click.
class LevelListItemView final : public engine::scene::Behaviour {
 public:
  LevelListItemView() { ReceiveUpdates(kLateUpdate); }
  engine::scene::Ref<TwoLevelsListItemExposer> row;
  size_t side = 0;
  /// The item's own object, shown while the side holds a level.
  engine::scene::Ref<engine::scene::GameObject> item;
  engine::scene::Ref<engine::scene::Button> button;
  engine::scene::Ref<engine::scene::Graphic> background;
  engine::scene::Ref<engine::scene::Text> number;
  engine::scene::Ref<engine::scene::Text> lock;
  engine::scene::Ref<engine::scene::GameObject> completedMark;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override { click.Dispose(); }

 private:
  engine::rx::Disposable click;
};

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
class LevelMenuGalleryController final : public Common::AbstractController {
 public:
  using Button = Common::Component::Runtime::IButton;
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates;
    std::shared_ptr<GalleryController> categories;
    std::shared_ptr<LevelListController> header;
    engine::di::Id<"Splash/LevelList", LevelListConfiguration> levelList;
    engine::di::Id<"LevelMenu/PreviousCategoryButton", Button> previous;
    engine::di::Id<"LevelMenu/NextCategoryButton", Button> next;
  };
  explicit LevelMenuGalleryController(Dependencies dependencies) : deps(std::move(dependencies)) {}

 protected:
  void InitializeController() override;

 private:
  void Show();
  Dependencies deps;
  bool shown = false;
};

}  // namespace Lettora::Scripts::Runtime::Levels
