#pragma once
/// The level area's place in the composition: the level menu installer, the
/// holder of the last clicked level, the holder of the menu's view, the push
/// streams of the gallery header, the sideways swipe between categories and
/// the durations of the level menu's animations.
///
/// Each click on a level of the list gives the last clicked level's info: the
/// level and what the click leads to (play it when it is playable; else ask
/// for more completed levels, or offer the rewarded ad that unlocks it). Nothing
/// sets the menu's view: its readers get Category.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/scene/event_system.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/observable_contract.h"
#include "game/levels/category_rules.h"
#include "shared/saves/user_save_data.h"
#include "shared/levels/level_config_data.h"
#include "game/levels/level_service.h"
#include "game/levels/virtual_levels.h"
#include "platform/config/level_configuration.h"

namespace Lettora::Scripts::Runtime::Levels {

template <class TLevelConfigData>
class ILevelClickedController {
 public:
  using LevelPtr = std::shared_ptr<Common::LevelConfig::ILevelConfiguration<TLevelConfigData>>;
  virtual ~ILevelClickedController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<LevelClickedInfo<TLevelConfigData>>& LastClickedLevel() const = 0;
  virtual engine::rx::ReactiveProperty<LevelPtr>& LastRawClickedLevel() = 0;
};

template <class TLevelConfigData>
class LevelClickedController final : public Common::AbstractController, public ILevelClickedController<TLevelConfigData> {
 public:
  using Interfaces = engine::di::Interfaces<ILevelClickedController<TLevelConfigData>>;
  using Save = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using Inject = engine::di::Deps<ILevelService, Save>;
  using typename ILevelClickedController<TLevelConfigData>::LevelPtr;

  LevelClickedController(std::shared_ptr<ILevelService> levelService, std::shared_ptr<Save> currentUserSave)
      : levelService(std::move(levelService)), currentUserSave(std::move(currentUserSave)), lastClickedLevel(InitialInfo()) {}

  const engine::rx::IReadOnlyReactiveProperty<LevelClickedInfo<TLevelConfigData>>& LastClickedLevel() const override {
    return lastClickedLevel;
  }
  engine::rx::ReactiveProperty<LevelPtr>& LastRawClickedLevel() override { return lastRawClickedLevel; }

 protected:
  void InitializeController() override {
    Disposable.Add(lastRawClickedLevel.Subscribe([this](const LevelPtr& level) {
      if (!level) return;
      LevelClickedInfo<TLevelConfigData> info;
      info.LevelConfiguration = level;
      // An ad cannot make up for levels still to complete: those are asked for first.
      const auto& save = currentUserSave->Value().UserSaveData;
      const bool enoughLevels = (save ? save->NbLevels() : 0) >= level->RequiredCompletedLevels();
      info.ClickedLevelIntent = levelService->IsLevelPlayable(*level) ? ClickedLevelIntent::LevelIsPlayable
                                : enoughLevels                       ? ClickedLevelIntent::DisplayRewardedAd
                                                                      : ClickedLevelIntent::MustCompleteMoreLevels;
      lastClickedLevel.SetValueAndForceNotify(std::move(info));
    }));
  }

 private:
  static LevelClickedInfo<TLevelConfigData> InitialInfo() {
    LevelClickedInfo<TLevelConfigData> info;
    info.ClickedLevelIntent = static_cast<ClickedLevelIntent>(0);
    return info;
  }
  std::shared_ptr<ILevelService> levelService;
  std::shared_ptr<Save> currentUserSave;
  engine::rx::ReactiveProperty<LevelClickedInfo<TLevelConfigData>> lastClickedLevel;
  engine::rx::ReactiveProperty<LevelPtr> lastRawClickedLevel;
};

class ISplashMenuStateController {
 public:
  virtual ~ISplashMenuStateController() = default;
  virtual const engine::rx::IReadOnlyReactiveProperty<SplashMenuState>& CurrentState() const = 0;
};

class SplashMenuStateController final : public Common::AbstractController, public ISplashMenuStateController {
 public:
  using Interfaces = engine::di::Interfaces<ISplashMenuStateController>;
  SplashMenuStateController() : currentState(SplashMenuState::Category) {}
  const engine::rx::IReadOnlyReactiveProperty<SplashMenuState>& CurrentState() const override { return currentState; }

 protected:
  void InitializeController() override {}

 private:
  engine::rx::ReactiveProperty<SplashMenuState> currentState;
};

/// Asks the gallery header to slide out (push stream, no replay).
struct WantToHideGalleryAllCategoriesHeader {};
/// Asks the gallery header to come back (push stream, no replay).
struct WantToShowGalleryAllCategoriesHeader {};

template <class TSignal>
class GalleryHeaderRequestStream : public virtual Common::IObservable<TSignal> {
 public:
  using Interfaces = engine::di::Interfaces<Common::IObservable<TSignal>>;
  void Dispatch() { subject.OnNext(TSignal{}); }
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<TSignal> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }

 private:
  engine::rx::Subject<TSignal> subject;
};
class WantToHideGalleryAllCategoriesHeaderStream final
    : public GalleryHeaderRequestStream<WantToHideGalleryAllCategoriesHeader> {};
class WantToShowGalleryAllCategoriesHeaderStream final
    : public GalleryHeaderRequestStream<WantToShowGalleryAllCategoriesHeader> {};

/// The two steps of the category gallery that a swipe asks for (the gallery's
/// category controller implements them).
class ICategorySteps {
 public:
  virtual ~ICategorySteps() = default;
  virtual void SetNextCategoryToCurrent() = 0;
  virtual void SetPreviousCategoryToCurrent() = 0;
};

/// A quick sideways drag over the level menu: left moves to the next
/// category, right to the previous one. Starts disabled; disabling cancels
/// the drag in progress, and a drag begun while disabled is never taken.
class SwipeListener final : public engine::scene::Behaviour,
                            public engine::scene::IBeginDragHandler,
                            public engine::scene::IEndDragHandler {
 public:
  using Inject = engine::di::Deps<ICategorySteps>;
  void Construct(std::shared_ptr<ICategorySteps> categoryController) { this->categoryController = std::move(categoryController); }

  /// Smallest horizontal travel, in screen units.
  float minDistance = 100;
  /// A swipe ends strictly before this many seconds.
  float maxTime = 0.5f;

  bool Enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  void OnBeginDrag(engine::scene::PointerEventData& event) override;
  void OnEndDrag(engine::scene::PointerEventData& event) override;

 private:
  std::shared_ptr<ICategorySteps> categoryController;
  int64_t beginDate = 0;  // wall-clock milliseconds
  engine::core::Vector2 beginPosition{};
  bool isEnabled = false;
  bool hasBeenCanceled = false;
};

/// Durations (seconds) of the level menu's animations; the scene may override them.
class AnimationsDuration final : public engine::scene::Behaviour {
 public:
  float CategoryItemsDisappearDuration = 0.3f;
  float CategorySelectedItemMoveToHeaderPositionDuration = 0.65f;
  float LevelListAppearDelay = 0.4f;
  float CategoryItemsRepositionDuration = 1;
  // Time Scales
  float SwipeAnimationTimeScale = 1;
  // Carousel
  float ShowCarouselDuration = 1;
  float ChangeCarouselItemDuration = 0.5f;
  // Category Header Swipe Animation
  float ColorSlideDuration = 0.25f;
  float CategoryImageSwipeDuration = 0.5f;
};

/// The level area's bindings, in this order.
template <class TLevelConfigData, class TLevelResultData, class TCategoryConfigData, class TLevelSaveData>
class LevelMenuInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    using Common::BindingExtensions;
    BindingExtensions::BindController<LevelClickedController<TLevelConfigData>>(container);
    BindingExtensions::BindController<SplashMenuStateController>(container);
    container.BindInterfacesTo<CategoryService<TLevelConfigData, TCategoryConfigData>>().AsSingle().NonLazy();
    container.BindInterfacesTo<LevelService>().AsSingle().NonLazy();
    BindingExtensions::BindStream<WantToHideGalleryAllCategoriesHeaderStream>(container);
    BindingExtensions::BindStream<WantToShowGalleryAllCategoriesHeaderStream>(container);
    BindingExtensions::BindStream<PlayingLevelListItemAnimationStream>(container);
    BindingExtensions::BindController<VirtualLevelGenerationLoopController>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::Levels
