#pragma once
/// The level menu's installers: the category state, the level rules, the click
/// on a level, the streams the menu's views speak through, and the generator
/// of levels past the last configured one (the shipped game's, whose loop is
/// the same); and the list item animations, the shipped game's controller over
/// the sample's payloads.
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/category_controller.h"
#include "game/levels/category_rules.h"
#include "game/levels/gallery/list_item_animations_controller.h"
#include "game/levels/level_menu.h"
#include "game/levels/level_service.h"
#include "game/levels/virtual_levels.h"
#include "sample/root/level_menu.h"

namespace SampleGame::Scripts::Levels {

/// The category list's timings: the shipped game's scene component, whose defaults the sample keeps.
using Lettora::Scripts::Runtime::Levels::AnimationsDuration;

template <class TLevelConfigData, class TLevelResultData, class TCategoryConfigData, class TLevelSaveData>
class LevelMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    namespace shipped = Lettora::Scripts::Runtime::Levels;
    using Common::BindingExtensions;
    BindingExtensions::BindController<LevelClickedController<TLevelConfigData, TCategoryConfigData, TLevelSaveData>>(container);
    BindingExtensions::BindController<shipped::Controllers::CategoryController<TLevelConfigData, TCategoryConfigData, TLevelSaveData>>(
        container);
    container.BindInterfacesTo<shipped::CategoryService<TLevelConfigData, TCategoryConfigData>>().AsSingle().NonLazy();
    container.BindInterfacesTo<LevelService>().AsSingle().NonLazy();
    // The gallery's list sends through the streams themselves, so they are bound as their class too.
    container.BindInterfacesAndSelfTo<shipped::WantToHideGalleryAllCategoriesHeaderStream>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<shipped::WantToShowGalleryAllCategoriesHeaderStream>().AsSingle().NonLazy();
    BindingExtensions::BindStream<shipped::PlayingLevelListItemAnimationStream>(container);
    BindingExtensions::BindController<shipped::VirtualLevelGenerationLoopController>(container);
  }
};

template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class GameAnimationsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<
        Lettora::Scripts::Runtime::Animations::Entities::BasicListItemAnimationsController<TLevelConfigData, TCategoryConfigData>>(
        container);
  }
};

}  // namespace SampleGame::Scripts::Levels
