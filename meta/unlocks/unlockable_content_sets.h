#pragma once
/// The game's two unlocked content sets, categories and levels, and their
/// installer. Only the category set has a file ("unlocked-Categories.json");
/// nothing unlocks levels yet, so the level set stays empty in memory.

#include <memory>

#include "engine/di/container.h"
#include "engine/di/installer.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/unlocks/unlockable_content_service.h"

namespace Lettora::Scripts::Runtime::Levels {

/// Marker of the set of unlocked categories.
struct UnlockableCategory {};
/// Marker of the set of unlocked levels.
struct UnlockableLevel {};

class UnlockableCategoryService final : public UnlockableContents::AbstractUnlockableContentService<UnlockableCategory> {
 public:
  using AbstractUnlockableContentService::AbstractUnlockableContentService;
};

class UnlockableLevelService final : public UnlockableContents::AbstractUnlockableContentService<UnlockableLevel> {
 public:
  using AbstractUnlockableContentService::AbstractUnlockableContentService;
};

/// Gives the category set its file while the controllers initialise, before the start-up chain runs.
class InitializeUnlockableContentsController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<UnlockableContents::IUnlockableContentService<UnlockableCategory>>;
  explicit InitializeUnlockableContentsController(
      std::shared_ptr<UnlockableContents::IUnlockableContentService<UnlockableCategory>> categories)
      : categories(std::move(categories)) {}

 protected:
  void InitializeController() override { categories->Initialize("Categories"); }

 private:
  std::shared_ptr<UnlockableContents::IUnlockableContentService<UnlockableCategory>> categories;
};

/// The level types are the game's; the sets do not read them while nothing unlocks levels.
template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class UnlockableContentInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    container.BindInterfacesTo<UnlockableCategoryService>().AsSingle().NonLazy();
    container.BindInterfacesTo<UnlockableLevelService>().AsSingle().NonLazy();
    Common::BindingExtensions::BindController<InitializeUnlockableContentsController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::Levels
