#pragma once
/// The level menu's installers. Of the level and category menu logic only the
/// generator of levels past the last configured one is built here (the
/// shipped game's, whose loop is the same); the menus, lists and their
/// animations come with the sample's level menu.
#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/virtual_levels.h"

namespace SampleGame::Scripts::Levels {

/// The category list's timings (seconds, the swipe scale a factor), a scene component's defaults.
struct AnimationsDuration {
  float CategoryItemsDisappearDuration = 0.3f;
  float CategorySelectedItemMoveToHeaderPositionDuration = 0.65f;
  float LevelListAppearDelay = 0.4f;
  float CategoryItemsRepositionDuration = 1.0f;
  float SwipeAnimationTimeScale = 1.0f;
  float ShowCarouselDuration = 1.0f;
  float ChangeCarouselItemDuration = 0.5f;
  float ColorSlideDuration = 0.25f;
  float CategoryImageSwipeDuration = 0.5f;
};

template <class TLevelConfigData, class TLevelResultData, class TCategoryConfigData, class TLevelSaveData>
class LevelMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindController<Lettora::Scripts::Runtime::Levels::VirtualLevelGenerationLoopController>(container);
  }
};

/// The list item animations come with the level list's views: nothing to bind yet.
template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class GameAnimationsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container&) override {}
};

}  // namespace SampleGame::Scripts::Levels
