/*
 * Turns a raw click on a level into a level paired with an intent, which listeners then act on. A
 * click enters through LastRawClickedLevel, is filtered and judged by the controller against the
 * configuration, the save and the unlocked set, and leaves through LastClickedLevel. Nothing
 * listens to raw clicks until InitializeController has run. The service beside it answers the
 * playable and completed questions from the same kinds of save and unlock data, without looking at
 * the menu state.
 */
#pragma once
/// The sample game's level rules and the click on a level: whether a level
/// can be played or is completed, and what a click on it leads to (play it,
/// watch the rewarded ad that unlocks it, or complete more levels first).
///
/// The category rules, the category state and the playable rule are the
/// shipped game's (game/levels); the click differs: a category with a shop
/// product lets its ad-locked levels be played, a level of the "Imported"
/// category is played as it is, and a click during a menu change is dropped.
#include <exception>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/category_rules.h"
#include "game/levels/level_menu.h"
#include "game/levels/level_service.h"
#include "meta/unlocks/unlockable_content_sets.h"
#include "platform/config/game_configuration_streams.h"
#include "sample/root/sample_level_data.h"
#include "shared/levels/level_config_data.h"
#include "shared/saves/user_save_data.h"
#include "ui/flow/transitions/menu_streams.h"

namespace SampleGame::Scripts::Levels {

using Lettora::Scripts::Runtime::Levels::ClickedLevelIntent;
using Lettora::Scripts::Runtime::Levels::LevelClickedInfo;
using Lettora::Scripts::Runtime::Levels::UnlockableCategory;
using Lettora::Scripts::Runtime::Levels::UnlockableLevel;
using UnlockedLevels = UnlockableContents::IUnlockableContentService<UnlockableLevel>;
using SaveProperty = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
using Level = Common::LevelConfig::ILevelConfiguration<LevelConfigData>;

class ILevelService {
 public:
  virtual ~ILevelService() = default;
  virtual bool IsLevelPlayable(const Level& levelConf) const = 0;
  virtual bool IsLevelCompleted(const Level& levelConf) const = 0;
};

class LevelService final : public ILevelService {
 public:
  using Inject = engine::di::Deps<SaveProperty, UnlockedLevels>;
  using Interfaces = engine::di::Interfaces<ILevelService>;
  LevelService(std::shared_ptr<SaveProperty> currentUserSave, std::shared_ptr<UnlockedLevels> unlockableLevelService)
      : currentUserSave(std::move(currentUserSave)), unlockableLevelService(std::move(unlockableLevelService)) {}

  // A missing save counts as zero saved levels, so a level that requires none can still pass the
  // shared rule.
  bool IsLevelPlayable(const Level& levelConf) const override {
    const auto& save = currentUserSave->Value().UserSaveData;
    return Lettora::Scripts::Runtime::Levels::IsLevelPlayableFor(levelConf, save ? save->NbLevels() : 0, *unlockableLevelService);
  }
  // Only a WinPerfect record counts. No save, no record for the id, or any other status all answer
  // false.
  bool IsLevelCompleted(const Level& levelConf) const override {
    const auto& save = currentUserSave->Value().UserSaveData;
    if (!save) return false;
    const auto record = save->TryGetLevelSave(levelConf.Id());
    return record.HasValue() && record.Value()->LevelStatus() == ::User::UserLevelStatus::WinPerfect;
  }

 private:
  std::shared_ptr<SaveProperty> currentUserSave;
  std::shared_ptr<UnlockedLevels> unlockableLevelService;
};

template <class TLevelConfigData, class TCategoryConfigData, class TLevelSaveData>
class LevelClickedController final : public Common::AbstractController,
                                     public Lettora::Scripts::Runtime::Levels::ILevelClickedController<TLevelConfigData> {
  using Base = Lettora::Scripts::Runtime::Levels::ILevelClickedController<TLevelConfigData>;

 public:
  using typename Base::LevelPtr;
  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using Save = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<TLevelSaveData>>;
  using Inject = engine::di::Deps<Configuration, Save, UnlockedLevels, ::Transitions::ICurrentMenuStateController>;
  using Interfaces = engine::di::Interfaces<Base>;
  /// The category whose levels are played as they come, without any check.
  static constexpr const char* kImportedCategory = "Imported";

  // The published value starts with a null level, so a subscriber has to check the level before it
  // trusts the intent.
  LevelClickedController(std::shared_ptr<Configuration> currentGameConfiguration, std::shared_ptr<Save> currentUserSave,
                         std::shared_ptr<UnlockedLevels> unlockableLevelService,
                         std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController)
      : currentGameConfiguration(std::move(currentGameConfiguration)),
        currentUserSave(std::move(currentUserSave)),
        unlockableLevelService(std::move(unlockableLevelService)),
        currentMenuStateController(std::move(currentMenuStateController)),
        lastClickedLevel(LevelClickedInfo<TLevelConfigData>{nullptr, static_cast<ClickedLevelIntent>(0)}) {}

  const engine::rx::IReadOnlyReactiveProperty<LevelClickedInfo<TLevelConfigData>>& LastClickedLevel() const override {
    return lastClickedLevel;
  }
  engine::rx::ReactiveProperty<LevelPtr>& LastRawClickedLevel() override { return lastRawClickedLevel; }

 protected:
  // The click arrives as a property change, so the checks run inside the setter's call and the
  // outcome is published before that call returns.
  void InitializeController() override {
    Disposable.Add(lastRawClickedLevel.Subscribe([this](const LevelPtr& level) {
      if (!level) return;
      // A click outside the Done state is not queued. Nothing here runs it again when the
      // transition ends.
      if (currentMenuStateController->CurrentMenuState().Value().TransitionState != ::Transitions::TransitionState::Done) return;
      Clicked(level);
    }));
  }

 private:
  // The order of the checks decides the intent. A level that needs 3 saved levels and an ad gives
  // MustCompleteMoreLevels with 2 saved; with 3 saved it gives DisplayRewardedAd until its id is
  // unlocked, and LevelIsPlayable afterwards.
  void Clicked(const LevelPtr& level) {
    // This comes before the configuration is read, since such a level need not have a category or
    // an index there. The clicked object itself is published.
    if (level->CategoryId() == kImportedCategory) {
      Publish(level, ClickedLevelIntent::LevelIsPlayable);
      return;
    }
    const auto& configuration = currentGameConfiguration->Value();
    // Covers a null configuration too, which the dereferences below and in SetClickedLevel rely
    // on. Nothing is published on this path, so LastClickedLevel keeps its earlier value.
    if (!configuration || !configuration->ContainsCategory(level->CategoryId())) {
      engine::core::Log::Warning("Impossible to find a category (id " + level->CategoryId() + ") for level id " + level->Id());
      return;
    }
    const auto& category = configuration->GetCategoryConfiguration(level->CategoryId());
    const auto& save = currentUserSave->Value().UserSaveData;
    const int32_t savedLevels = save ? save->NbLevels() : 0;
    ClickedLevelIntent intent = ClickedLevelIntent::LevelIsPlayable;
    // The count is compared first, so neither a shop product nor an unlocked ad lifts this
    // requirement. Equality is enough: 3 saved for 3 required passes.
    if (savedLevels < level->RequiredCompletedLevels()) {
      intent = ClickedLevelIntent::MustCompleteMoreLevels;
    } else if (category->ShopProductId().empty()) {
      // Reached only when the category has no shop product. The unlocked set is keyed by level id.
      const bool playable = !level->RequireAdDisplay() || unlockableLevelService->HasUnlockedContent(level->Id());
      intent = playable ? ClickedLevelIntent::LevelIsPlayable : ClickedLevelIntent::DisplayRewardedAd;
    }
    SetClickedLevel(level, intent);
  }
  // Publishes the configuration's own object for the level's index, which need not be the object
  // that was clicked. If the lookup throws, the error is logged and the click ends without a
  // notification.
  void SetClickedLevel(const LevelPtr& level, ClickedLevelIntent intent) {
    LevelPtr fetched;
    try {
      // Fetched again by its index: an index past the configured levels is a virtual level.
      fetched = currentGameConfiguration->Value()->GetLevelConfiguration(level->LevelIndex());
    } catch (const std::exception& error) {
      engine::core::Log::Error(std::string("Impossible to find level in LevelClickedController : ") + error.what());
      return;
    }
    Publish(fetched, intent);
  }
  // The forced notification lets a second click on the same level with the same intent reach the
  // listeners again.
  void Publish(const LevelPtr& level, ClickedLevelIntent intent) {
    lastClickedLevel.SetValueAndForceNotify(LevelClickedInfo<TLevelConfigData>{level, intent});
  }

  std::shared_ptr<Configuration> currentGameConfiguration;
  std::shared_ptr<Save> currentUserSave;
  std::shared_ptr<UnlockedLevels> unlockableLevelService;
  std::shared_ptr<::Transitions::ICurrentMenuStateController> currentMenuStateController;
  // The judged click. It changes only through Publish.
  engine::rx::ReactiveProperty<LevelClickedInfo<TLevelConfigData>> lastClickedLevel;
  // The raw click, writable by whoever holds the interface. To repeat a click on the same level,
  // force the notification, as the value itself does not change.
  engine::rx::ReactiveProperty<LevelPtr> lastRawClickedLevel;
};

}  // namespace SampleGame::Scripts::Levels
