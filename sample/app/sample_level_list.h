#pragma once
/// The sample game's level list: the shipped game's list, items, header and
/// level menu life over the sample's level payload, level rules and popup
/// kinds (instantiated once, in sample_level_list.cpp), and the view of the
/// congratulation title a completed category shows.
#include <memory>

#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/text.h"
#include "game/levels/gallery/gallery_header.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/level_menu_views.h"
#include "game/levels/gallery/list_item_animations_controller.h"
#include "sample/menus/popup_type.h"
#include "sample/root/level_menu.h"
#include "sample/root/sample_level_data.h"

namespace SampleGame::Scripts::Levels {

using SampleLevelListGame =
    Lettora::Scripts::Runtime::Levels::LevelListGame<LevelConfigData, CategoryConfigurationData, ILevelService,
                                                     Popups::Entities::PopupType>;
using SampleListItemAnimationsController =
    Lettora::Scripts::Runtime::Animations::Entities::BasicListItemAnimationsController<LevelConfigData, CategoryConfigurationData>;

using SampleCategoryCompletedAnimationController =
    Lettora::Scripts::Runtime::Levels::Components::BasicCategoryCompletedAnimationController<SampleLevelListGame::Gallery>;

/// Draws the congratulation title in its category's colour for a moment after
/// each new title (the level menu's completion has no clip of its own yet).
class CategoryCompletedTitleView final : public engine::scene::Behaviour {
 public:
  using Exposer = Lettora::Scripts::Runtime::Levels::Components::CategoryCompletedAnimationExposer;
  using Inject = engine::di::Deps<Exposer>;
  /// Frames a new title stays on screen.
  static constexpr int kShownFrames = 120;
  CategoryCompletedTitleView() { ReceiveUpdates(kLateUpdate); }
  void Construct(std::shared_ptr<Exposer> exposer) { this->exposer = std::move(exposer); }
  engine::scene::Ref<engine::scene::Text> title;

 protected:
  void LateUpdate() override {
    auto* text = title.Get();
    if (!exposer || !text) return;
    if (exposer->CongratulationText != shown) {
      shown = exposer->CongratulationText;
      framesLeft = kShownFrames;
      text->SetText(shown);
      text->SetColor(exposer->CongratulationColor);
    }
    text->GetGameObject().SetActive(framesLeft > 0 && !shown.empty());
    if (framesLeft > 0) --framesLeft;
  }

 private:
  std::shared_ptr<Exposer> exposer;
  std::string shown;
  int framesLeft = 0;
};

}  // namespace SampleGame::Scripts::Levels

namespace Lettora::Scripts::Runtime::Levels {
extern template class BasicLevelListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
extern template class BasicTwoLevelsListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
extern template class BasicLevelListConfiguration<SampleGame::Scripts::Levels::SampleLevelListGame>;
extern template class BasicLevelListController<SampleGame::Scripts::Levels::SampleLevelListGame>;
}  // namespace Lettora::Scripts::Runtime::Levels
