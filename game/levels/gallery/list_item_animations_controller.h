#pragma once
/// ListItemAnimationsController: the game's events as list item animation
/// requests, published one after another; the level menu's lists play each on
/// the item whose id it names.
///
/// | event                                   | requests, in order                                            |
/// |-----------------------------------------|---------------------------------------------------------------|
/// | all-categories gallery header shown     | ("Carousel", HideCarousel)                                    |
/// | first win of a level                    | (level, LevelCompleted), then (category, CategoryCompleted)   |
/// |                                         | when that win completed its category                          |
/// | level unlocked by completed levels / ad | (level, LevelUnlockCompletedRequiredLevels / RewardedAd)      |
/// | ShowCarousel()                          | ("Carousel", ShowCarousel)                                    |
/// | left / right swipe                      | carousel swipe, previous list hidden, current list displayed  |
///
/// Written over a game's level and category payloads; `ListItemAnimationsController`
/// is the shipped game's.

#include <memory>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/skip.h"
#include "foundations/result/argument_errors.h"
#include "game/levels/category_rules.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/category_controller.h"
#include "game/levels/gallery/list_item_animations.h"
#include "game/levels/level_menu.h"
#include "meta/unlocks/unlockable_content_sets.h"
#include "platform/config/game_configuration_streams.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/user_save_data.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Animations::Entities {

template <class TLevelConfigData, class TCategoryConfigData>
class BasicListItemAnimationsController final : public Common::AbstractController, public IListItemAnimationsController {
 public:
  static constexpr std::string_view CarouselAnimationKey = "Carousel";
  static constexpr std::string_view CurrentLevelAnimationKey = "LevelCurrent";
  static constexpr std::string_view PreviousLevelAnimationKey = "LevelPrevious";

  using Configuration = Common::LevelConfig::IGameConfigurationReactiveProperty<TLevelConfigData, TCategoryConfigData>;
  using SaveProperty = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using NewLevelCompleted = ::Transitions::INewLevelCompletedStream<TLevelConfigData, float>;
  using LevelUnlocks = UnlockableContents::IUnlockableContentService<Levels::UnlockableLevel>;
  using GalleryHeaderShown = Common::IObservable<Levels::WantToShowGalleryAllCategoriesHeader>;
  struct Dependencies {
    std::shared_ptr<NewLevelCompleted> newLevelCompleted;
    std::shared_ptr<Configuration> configuration;
    std::shared_ptr<SaveProperty> currentSave;
    engine::di::Optional<LevelUnlocks> levelUnlocks;
    engine::di::Optional<GalleryHeaderShown> galleryHeaderShown;
    /// A change of category made by a swipe on the level list plays the swipe set; without a
    /// swipe listener no change counts as one.
    engine::di::Optional<Levels::Controllers::ICategoryController<TLevelConfigData, TCategoryConfigData>> categories;
    engine::di::Optional<Levels::SwipeListener> swipeListener;
    engine::di::Optional<::Transitions::ICurrentMenuStateController> menuState;
  };
  using Interfaces = engine::di::Interfaces<IListItemAnimationsController>;

  explicit BasicListItemAnimationsController(Dependencies deps) : deps(std::move(deps)) {}

  /// The latest request, replayed to a new subscriber; each request notifies, even a repeated one.
  const engine::rx::IReadOnlyReactiveProperty<ListItemAnimationRequest>& LastAnimationItem() const { return last; }
  engine::rx::Observable<ListItemAnimationRequest> AnimationRequests() const override {
    return last.AsObservable() | engine::rx::Skip(1);
  }
  void ShowCarousel() override { Request(CarouselAnimationKey, AnimationType::ShowCarousel); }
  void AddLeftSwipeAnimations() {
    Request(CarouselAnimationKey, AnimationType::SwipeCarouselRightToLeft);
    Request(PreviousLevelAnimationKey, AnimationType::HideLevelListRightToLeft);
    Request(CurrentLevelAnimationKey, AnimationType::DisplayLevelListRightToLeft);
  }
  void AddRightSwipeAnimations() {
    Request(CarouselAnimationKey, AnimationType::SwipeCarouselLeftToRight);
    Request(PreviousLevelAnimationKey, AnimationType::HideLevelListLeftToRight);
    Request(CurrentLevelAnimationKey, AnimationType::DisplayLevelListLeftToRight);
  }

 protected:
  void InitializeController() override {
    if (deps.galleryHeaderShown) {
      Disposable.Add(deps.galleryHeaderShown->Subscribe(
          [this](const Levels::WantToShowGalleryAllCategoriesHeader&) { Request(CarouselAnimationKey, AnimationType::HideCarousel); }));
    }
    if (deps.categories && deps.swipeListener && deps.menuState) {
      Disposable.Add(deps.categories->CurrentCategory().Subscribe(
          [this](const typename Levels::Controllers::ICategoryController<TLevelConfigData, TCategoryConfigData>::OptionalCategory&) {
            OnCategoryChanged();
          }));
    }
    Disposable.Add(deps.newLevelCompleted->Subscribe(
        [this](const ::Transitions::EndGameResult<TLevelConfigData, float>& result) { OnLevelCompleted(result); }));
    if (deps.levelUnlocks) {
      Disposable.Add((deps.levelUnlocks->LastUnlockedContent().AsObservable() | engine::rx::Skip(1))
                         .Subscribe([this](const UnlockableContents::UnlockableContent& unlocked) {
                           switch (unlocked.Source) {
                             case UnlockableContents::UnlockSource::CompletedLevels:
                               Request(unlocked.Id, AnimationType::LevelUnlockCompletedRequiredLevels);
                               break;
                             case UnlockableContents::UnlockSource::RewardedAd:
                               Request(unlocked.Id, AnimationType::LevelUnlockRewardedAd);
                               break;
                             default:
                               throw Brovik::Common::ArgumentOutOfRangeException("source", "Unknown unlock source");
                           }
                         }));
    }
  }

 private:
  void OnCategoryChanged() {
    // Only a swipe on the level list, while the list's menu is open, is animated as one.
    if (!deps.swipeListener->Enabled()) return;
    const ::Transitions::MenuState& state = deps.menuState->CurrentMenuState().Value();
    if (!state.IsOpen(::Transitions::MenuType::SplashMenu) && !state.IsOpen(::Transitions::MenuType::LevelMenu)) return;
    const auto& playable = deps.categories->PlayableCategories().Value();
    const auto& previousCategory = deps.categories->PreviousCategory().Value();
    const auto& currentCategory = deps.categories->CurrentCategory().Value();
    if (!playable || playable->empty() || !previousCategory.HasValue() || !previousCategory.Value()) return;
    if (!currentCategory.HasValue() || !currentCategory.Value()) return;
    const auto& last = playable->back();
    const int32_t max = last.HasValue() && last.Value() ? last.Value()->Index() : 0;
    if (SwipeGoesLeft(currentCategory.Value()->Index(), previousCategory.Value()->Index(), max))
      AddLeftSwipeAnimations();
    else
      AddRightSwipeAnimations();
  }

 public:
  /// Whether a change from the category of Index `previous` to that of `current`, the last
  /// playable one being `max`, was a swipe to the left: a step from the last to the first, a
  /// step forward, or a step from the first forward into the first half of the ring.
  static bool SwipeGoesLeft(int32_t current, int32_t previous, int32_t max) {
    constexpr int32_t min = 1;
    if (current == min) return previous == max;
    if (previous != min) return previous < current;
    return current <= max / 2;
  }

 private:
  void Request(std::string_view id, AnimationType type) {
    last.SetValueAndForceNotify(ListItemAnimationRequest{type, std::string(id)});
  }
  void OnLevelCompleted(const ::Transitions::EndGameResult<TLevelConfigData, float>& result) {
    if (!result.CompletedLevel) return;
    const auto& level = *result.CompletedLevel;
    Request(level.Id(), AnimationType::LevelCompleted);
    const auto& configuration = deps.configuration->Value();
    const auto& save = deps.currentSave->Value().UserSaveData;
    if (!configuration || !save || !configuration->ContainsCategory(level.CategoryId())) return;
    const auto& category = configuration->GetCategoryConfiguration(level.CategoryId());
    if (category && Runtime::Helpers::CategoryHelper::IsCategoryCompleted(*category, *save)) {
      Request(level.CategoryId(), AnimationType::CategoryCompleted);
    }
  }

  Dependencies deps;
  engine::rx::ReactiveProperty<ListItemAnimationRequest> last{ListItemAnimationRequest{AnimationType::None, {}}};
};

using ListItemAnimationsController = BasicListItemAnimationsController<Levels::LevelConfigData, Levels::CategoryConfigurationData>;

}  // namespace Lettora::Scripts::Runtime::Animations::Entities
