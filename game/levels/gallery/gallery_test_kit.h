#pragma once
/// Test kit of the level menu's lists: the lists' animators with their generated parts, a gallery over a
/// small configuration with its category controller, a player save, menu and
/// popup states, and fakes of the click holder and the animation requests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/testing/test_bed.h"
#include "game/levels/category_controller.h"
#include "game/levels/gallery/level_list.h"
#include "game/levels/gallery/list_item_animations.h"
#include "game/levels/level_menu.h"
#include "game/levels/level_service.h"
#include "game/levels/levels_test_kit.h"
#include "shared/popups/popup_type.h"
#include "platform/device_services/vibrations.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/widgets/animator/generated_animator_test_kit.h"

namespace Lettora::Scripts::Runtime::Levels::gallery_kit {

using engine::testing::Borrow;

using ItemAnimator = Kiv::testkit::GeneratedAnimator<Components::LevelListItemReceiver, Components::LevelListItemDispatcher>;
using LevelMenuAnimator = Kiv::testkit::GeneratedAnimator<Components::ListLevelMenuReceiver, Components::ListLevelMenuDispatcher>;
using ShowHideAnimator =
    Kiv::testkit::GeneratedAnimator<Components::ShowHideLeftRightReceiver, Components::ShowHideLeftRightDispatcher>;
using CategoryItemAnimator =
    Kiv::testkit::GeneratedAnimator<Components::CategoryListItemReceiver, Components::CategoryListItemDispatcher>;

/// A level item's animator on `object`, its three sounds (each with a clip) on children named as the fields.
LevelListItemAnimator AddLevelItemAnimator(engine::scene::GameObject& object);
/// Enters a state of the item's animator at once.
void Enter(const LevelListItemExposer& item, std::string_view state, std::string_view layer = "BaseLayer");
/// The item's triggers set since the last call (then reset).
std::vector<std::string> TakeTriggers(const LevelListItemExposer& item);
/// The item's sounds played so far, by field name.
std::vector<std::string> PlayedSounds(const LevelListItemExposer& item);

class CountingVibration final : public ::Common::Vibrations::Runtime::ISimpleLightVibrationStream {
 public:
  CountingVibration();
  ~CountingVibration() override;
  void Vibrate() override;
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override;
  int count = 0;

 private:
  engine::rx::Subject<engine::rx::Unit> subject;
};

class MenuStates final : public ::Transitions::ICurrentMenuStateController {
 public:
  MenuStates();
  ~MenuStates() override;
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override;
  void TransitionToMenu(::Transitions::MenuType) override {}
  void Open(::Transitions::MenuType menu);
  engine::rx::ReactiveProperty<::Transitions::MenuState> state;
};

class ClickHolder final : public ILevelClickedController<LevelConfigData> {
 public:
  ClickHolder();
  ~ClickHolder() override;
  const engine::rx::IReadOnlyReactiveProperty<LevelClickedInfo<LevelConfigData>>& LastClickedLevel() const override;
  engine::rx::ReactiveProperty<LevelPtr>& LastRawClickedLevel() override;
  engine::rx::ReactiveProperty<LevelClickedInfo<LevelConfigData>> clicked;
  engine::rx::ReactiveProperty<LevelPtr> raw;
};

class ScriptedAnimationRequests final : public Animations::Entities::IListItemAnimationsController {
 public:
  ScriptedAnimationRequests();
  ~ScriptedAnimationRequests() override;
  engine::rx::Observable<Animations::Entities::ListItemAnimationRequest> AnimationRequests() const override;
  void ShowCarousel() override { ++carouselShown; }
  void Push(Animations::Entities::AnimationType type, std::string id = {});
  int carouselShown = 0;

 private:
  engine::rx::Subject<Animations::Entities::ListItemAnimationRequest> subject;
};

/// The level set in memory, as the shipped game keeps it.
using UnlockedLevels = UnlockableLevelService;

using Controller = Controllers::CategoryController<LevelConfigData, CategoryConfigurationData, float>;
using Config = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;
using PopupState = ::Popups::PopupState<Popups::PopupType>;

class ConfigurationProperty final : public Controller::Configuration {
 public:
  ConfigurationProperty();
  ~ConfigurationProperty() override;
  const Config& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Config> observer) override;
  Config value;
};

class AllPlayable final : public ICategoryService {
 public:
  bool IsCategoryPlayable(const std::string&) const override { return true; }
};

/// Categories with their level counts, in ring order; level ids are the
/// category id and the 1-based position ("animals3"), or plain numbers when
/// `numericIds` (the first level "1").
struct GalleryCategory {
  std::string id;
  int levels = 0;
  std::vector<test_kit::LevelRow> rows = {};  ///< used instead of `levels` when given
};

struct Gallery {
  std::shared_ptr<::Transitions::testkit::PushStream<Controller::LevelLoads>> loads;
  std::shared_ptr<ConfigurationProperty> configuration;
  std::shared_ptr<::Transitions::testkit::PushStream<Controller::LoadingCompleted>> loading;
  std::shared_ptr<Controller> controller;
  std::shared_ptr<engine::rx::ReactiveProperty<::User::CurrentUserSaveData<float>>> save;
  std::shared_ptr<UnlockedLevels> unlocked;
  std::shared_ptr<LevelService> levelService;
  std::shared_ptr<MenuStates> menu;

  explicit Gallery(const std::vector<GalleryCategory>& categories);
  ~Gallery();
  Controller::Category Named(const std::string& id) const;
  Controller::OptionalCategory Optional(const std::string& id) const;
  void Enter(const std::string& id);
  /// Replaces the player save with these records.
  void Saved(const std::vector<std::pair<std::string, ::User::UserLevelStatus>>& records);
};

/// A table holding only the keys a test gives ("Key,en_US" rows).
std::shared_ptr<::Localization::LocalizationManager> Texts(engine::testing::TestBed& bed, const std::string& rows = "");

}  // namespace Lettora::Scripts::Runtime::Levels::gallery_kit
