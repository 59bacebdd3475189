/*
 * Turns two events, a rewarded ad result and a completed level, into unlock calls on the level
 * service. The ad path unlocks one id, read from the last click when the ad result arrives; the
 * level path walks the configuration from index 1 and sends what it finds as one batch.
 * LevelUnlockedController keeps no progress of its own: clicks, save and configuration are read
 * afresh at each event. A second controller names the level and category sets, and the installer
 * binds the services and controllers in one container.
 */
#pragma once
/// The sample game's unlocked levels and categories: both sets have their
/// files ("unlocked-Levels.json", "unlocked-Categories.json"); a completed
/// rewarded ad of the LevelUnlock source unlocks the level clicked last, and
/// after every completed level each configured level whose number of saved
/// levels is now reached is unlocked. Nothing here adds a category.
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "game/levels/level_menu.h"
#include "meta/unlocks/unlockable_content_sets.h"
#include "platform/config/game_configuration_streams.h"
#include "platform/device_services/neighbour_contracts.h"
#include "sample/root/sample_level_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/user_save_data.h"

namespace SampleGame::Scripts::Levels {

using ContentLevels = UnlockableContents::IUnlockableContentService<Lettora::Scripts::Runtime::Levels::UnlockableLevel>;
using ContentCategories = UnlockableContents::IUnlockableContentService<Lettora::Scripts::Runtime::Levels::UnlockableCategory>;

/// Gives both sets their files while the controllers initialise.
class InitializeUnlockableContentsController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<ContentCategories, ContentLevels>;
  // Takes the services in the order in which Inject lists them, categories before levels; a change
  // to one list calls for the same change to the other.
  InitializeUnlockableContentsController(std::shared_ptr<ContentCategories> unlockableCategoryService,
                                         std::shared_ptr<ContentLevels> unlockableLevelService)
      : unlockableCategoryService(std::move(unlockableCategoryService)), unlockableLevelService(std::move(unlockableLevelService)) {}

 protected:
  void InitializeController() override {
    // The two words are the part that differs between the two file names, so they must stay paired
    // with the right service.
    unlockableLevelService->Initialize("Levels");
    unlockableCategoryService->Initialize("Categories");
  }

 private:
  std::shared_ptr<ContentCategories> unlockableCategoryService;
  std::shared_ptr<ContentLevels> unlockableLevelService;
};

// Reacts to ads and completed levels, and does not itself check whether a level is already
// unlocked. The same id can therefore be sent to the service again after a later level.
template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class LevelUnlockedController final : public Common::AbstractController {
 public:
  using Rewarded = Common::Application::IAdRewardedResultStream<RewardedAdSourceType>;
  using Clicks = Lettora::Scripts::Runtime::Levels::ILevelClickedController<TLevelConfigData>;
  using Completed = ::Transitions::IGameCompletedStream<TLevelConfigData, TLevelResultData>;
  using Save = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<TLevelSaveData>>;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using Inject = engine::di::Deps<ContentLevels, Rewarded, Clicks, Completed, Save, Configuration>;

  LevelUnlockedController(std::shared_ptr<ContentLevels> unlockableLevelService, std::shared_ptr<Rewarded> adRewardedResultStream,
                          std::shared_ptr<Clicks> levelClickedController, std::shared_ptr<Completed> gameCompletedStream,
                          std::shared_ptr<Save> currentUserSave, std::shared_ptr<Configuration> gameConfiguration)
      : unlockableLevelService(std::move(unlockableLevelService)),
        adRewardedResultStream(std::move(adRewardedResultStream)),
        levelClickedController(std::move(levelClickedController)),
        gameCompletedStream(std::move(gameCompletedStream)),
        currentUserSave(std::move(currentUserSave)),
        gameConfiguration(std::move(gameConfiguration)) {}

 protected:
  void InitializeController() override {
    using Result = Common::Application::AdRewardedResult<RewardedAdSourceType>;
    // The handlers capture this, so both subscriptions go to Disposable instead of being left
    // without an owner.
    Disposable.Add(adRewardedResultStream->Subscribe([this](const Result& result) {
      // Both conditions must hold: an ad that was not completed, or a completed ad of another
      // source, unlocks nothing.
      if (result.ResultType != Common::Application::AdRewardedResultType::Completed) return;
      if (result.SourceInfo != RewardedAdSourceType::LevelUnlock) return;
      // The click is looked up when the ad result arrives, not when the ad starts, so a newer
      // click in between would win. A null configuration means there is no level to unlock, and
      // the result is dropped.
      const auto& clicked = levelClickedController->LastClickedLevel().Value().LevelConfiguration;
      if (clicked) unlockableLevelService->UnlockContent(clicked->Id(), UnlockableContents::UnlockSource::RewardedAd);
    }));
    // The result's content is ignored. The count comes from the save, so the level just completed
    // counts towards a threshold if the save already holds it when this handler runs.
    Disposable.Add(gameCompletedStream->Subscribe(
        [this](const ::Transitions::EndGameResult<TLevelConfigData, TLevelResultData>&) { UnlockByPlayedLevels(); }));
  }

 private:
  void UnlockByPlayedLevels() {
    const auto& save = currentUserSave->Value().UserSaveData;
    const auto& configuration = gameConfiguration->Value();
    if (!configuration) return;
    // A missing save counts as 0 played levels, which can unlock nothing because the thresholds
    // below start at 1.
    const int32_t played = save ? save->NbLevels() : 0;
    std::vector<std::string> ids;
    // The configured levels in index order: the walk ends at the first gap or virtual level.
    for (int32_t index = 1;; ++index) {
      // The loop has no upper bound, so the break below is its exit. Comparing LevelIndex with the
      // index asked for also ends the walk if the configuration answers with some other level,
      // which could otherwise go on without end.
      const auto level = configuration->GetLevelConfiguration(index);
      if (!level || level->IsVirtual() || level->LevelIndex() != index) break;
      const int32_t required = level->RequiredCompletedLevels();
      // A requirement of 0 or less means that the level is not unlocked by count. With 5 played
      // levels, requirements of 3 and 5 are picked, while 0 and 6 are not.
      if (required >= 1 && required <= played) ids.push_back(level->Id());
    }
    if (!ids.empty()) unlockableLevelService->BatchUnlockContent(ids, UnlockableContents::UnlockSource::CompletedLevels);
  }

  std::shared_ptr<ContentLevels> unlockableLevelService;
  std::shared_ptr<Rewarded> adRewardedResultStream;
  std::shared_ptr<Clicks> levelClickedController;
  std::shared_ptr<Completed> gameCompletedStream;
  std::shared_ptr<Save> currentUserSave;
  std::shared_ptr<Configuration> gameConfiguration;
};

// Each service is bound as a single instance, so the set named by one controller is the one that
// the other unlocks levels in.
template <class TLevelConfigData, class TCategoryConfigData, class TLevelResultData, class TLevelSaveData>
class UnlockableContentInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    container.BindInterfacesTo<Lettora::Scripts::Runtime::Levels::UnlockableCategoryService>().AsSingle().NonLazy();
    container.BindInterfacesTo<Lettora::Scripts::Runtime::Levels::UnlockableLevelService>().AsSingle().NonLazy();
    Common::BindingExtensions::BindController<
        LevelUnlockedController<TLevelConfigData, TCategoryConfigData, TLevelResultData, TLevelSaveData>>(container);
    Common::BindingExtensions::BindController<InitializeUnlockableContentsController>(container);
  }
};

}  // namespace SampleGame::Scripts::Levels
