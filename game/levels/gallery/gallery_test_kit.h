#pragma once
/// Test kit of the level menu's lists: recording animators, a gallery over a
/// small configuration with its category controller, a player save, menu and
/// popup states, and fakes of the click holder and the animation requests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/saves/user_save_data.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/testing/test_bed.h"
#include "game/levels/category_controller.h"
#include "game/levels/gallery/list_item_animations.h"
#include "game/levels/level_menu.h"
#include "game/levels/level_service.h"
#include "game/levels/levels_test_kit.h"
#include "meta/popups/popup_type.h"
#include "platform/device_services/vibrations.h"
#include "platform/localisation/localisation_test_kit.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/levelflow/level_flow_test_kit.h"
#include "ui/flow/popups/popup_models.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Levels::gallery_kit {

template <class T>
std::shared_ptr<T> Borrow(T& object) {
  return std::shared_ptr<T>(std::shared_ptr<T>{}, &object);
}

class RecordingAnimator final : public Components::IAnimatorPort {
 public:
  void SetTrigger(std::string_view parameter) override { triggers.emplace_back(parameter); }
  engine::rx::Observable<std::string> StateEntered() const override { return states.AsObservable(); }
  void PlaySound(std::string_view source) override { sounds.emplace_back(source); }
  void Enter(const std::string& state) { states.OnNext(state); }
  std::string LastTrigger() const { return triggers.empty() ? std::string() : triggers.back(); }

  std::vector<std::string> triggers;
  std::vector<std::string> sounds;

 private:
  engine::rx::Subject<std::string> states;
};

class CountingVibration final : public ::Common::Vibrations::Runtime::ISimpleLightVibrationStream {
 public:
  void Vibrate() override {
    ++count;
    subject.OnNext({});
  }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<engine::rx::Unit> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  int count = 0;

 private:
  engine::rx::Subject<engine::rx::Unit> subject;
};

class MenuStates final : public ::Transitions::ICurrentMenuStateController {
 public:
  const engine::rx::IReadOnlyReactiveProperty<::Transitions::MenuState>& CurrentMenuState() const override { return state; }
  void TransitionToMenu(::Transitions::MenuType) override {}
  void Open(::Transitions::MenuType menu) {
    state.SetValue({::Transitions::MenuType::LoadingMenu, menu, ::Transitions::TransitionState::Done, false});
  }
  engine::rx::ReactiveProperty<::Transitions::MenuState> state{::Transitions::MenuState{}};
};

class ClickHolder final : public ILevelClickedController<LevelConfigData> {
 public:
  const engine::rx::IReadOnlyReactiveProperty<LevelClickedInfo<LevelConfigData>>& LastClickedLevel() const override {
    return clicked;
  }
  engine::rx::ReactiveProperty<LevelPtr>& LastRawClickedLevel() override { return raw; }
  engine::rx::ReactiveProperty<LevelClickedInfo<LevelConfigData>> clicked{LevelClickedInfo<LevelConfigData>{}};
  engine::rx::ReactiveProperty<LevelPtr> raw{nullptr};
};

class ScriptedAnimationRequests final : public Animations::Entities::IListItemAnimationsController {
 public:
  engine::rx::Observable<Animations::Entities::ListItemAnimationRequest> AnimationRequests() const override {
    return subject.AsObservable();
  }
  void ShowCarousel() override { ++carouselShown; }
  void Push(Animations::Entities::AnimationType type, std::string id = {}) { subject.OnNext({type, std::move(id)}); }
  int carouselShown = 0;

 private:
  engine::rx::Subject<Animations::Entities::ListItemAnimationRequest> subject;
};

class UnlockedLevels final : public UnlockableContents::IUnlockableContentService<UnlockableLevel> {
 public:
  bool HasUnlockedContent(const std::string& id) const override {
    for (const auto& unlockedId : ids) {
      if (unlockedId == id) return true;
    }
    return false;
  }
  std::vector<std::string> ids;
};

using Controller = Controllers::CategoryController<LevelConfigData, CategoryConfigurationData, float>;
using Config = Common::LevelConfig::GameConfigurationPtr<LevelConfigData, CategoryConfigurationData>;
using PopupState = ::Popups::PopupState<Popups::PopupType>;

class ConfigurationProperty final : public Controller::Configuration {
 public:
  const Config& Value() const override { return value; }
  bool HasValue() const override { return true; }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<Config> observer) override {
    observer->OnNext(value);
    return {};
  }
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
  std::shared_ptr<::Transitions::testkit::PushStream<Controller::LevelLoads>> loads =
      std::make_shared<::Transitions::testkit::PushStream<Controller::LevelLoads>>();
  std::shared_ptr<ConfigurationProperty> configuration = std::make_shared<ConfigurationProperty>();
  std::shared_ptr<::Transitions::testkit::PushStream<Controller::LoadingCompleted>> loading =
      std::make_shared<::Transitions::testkit::PushStream<Controller::LoadingCompleted>>();
  std::shared_ptr<Controller> controller;
  std::shared_ptr<engine::rx::ReactiveProperty<User::CurrentUserSaveData<float>>> save =
      std::make_shared<engine::rx::ReactiveProperty<User::CurrentUserSaveData<float>>>(
          User::CurrentUserSaveData<float>::FromIUserSaveData(test_kit::Save({})));
  std::shared_ptr<UnlockedLevels> unlocked = std::make_shared<UnlockedLevels>();
  std::shared_ptr<LevelService> levelService = std::make_shared<LevelService>(save, unlocked);
  std::shared_ptr<MenuStates> menu = std::make_shared<MenuStates>();

  explicit Gallery(const std::vector<GalleryCategory>& categories) {
    std::vector<test_kit::LevelRow> levels;
    std::vector<std::string> ids;
    for (const auto& category : categories) {
      ids.push_back(category.id);
      if (!category.rows.empty()) {
        levels.insert(levels.end(), category.rows.begin(), category.rows.end());
        continue;
      }
      for (int i = 1; i <= category.levels; ++i) levels.push_back({category.id + std::to_string(i), category.id});
    }
    configuration->value = test_kit::Build(test_kit::Asset(levels, ids));
    controller = std::make_shared<Controller>(loads, configuration, std::make_shared<AllPlayable>(), loading);
    controller->Initialize();
    loading->Push({});
  }
  Controller::Category Named(const std::string& id) const { return configuration->value->GetCategoryConfiguration(id); }
  Controller::OptionalCategory Optional(const std::string& id) const { return Controller::OptionalCategory(Named(id), true); }
  void Enter(const std::string& id) { controller->SetCurrentCategory(Optional(id)); }
  /// Replaces the player save with these records.
  void Saved(const std::vector<std::pair<std::string, User::UserLevelStatus>>& records) {
    save->SetValue(User::CurrentUserSaveData<float>::FromIUserSaveData(test_kit::Save(records)));
  }
};

/// A table holding only the keys a test gives ("Key,en_US" rows).
inline std::shared_ptr<::Localization::LocalizationManager> Texts(engine::testing::TestBed& bed, const std::string& rows = "") {
  auto manager = std::make_shared<::Localization::LocalizationManager>(
      std::make_shared<::Localization::test_kit::RecordingLanguageService>(),
      std::make_shared<::Localization::test_kit::GameLanguages>(), Borrow(bed.Clocks()));
  manager->LoadFromString("en_US", "Key,en_US\n" + rows);
  return manager;
}

}  // namespace Lettora::Scripts::Runtime::Levels::gallery_kit
