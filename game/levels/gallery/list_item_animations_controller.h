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

#include <memory>
#include <string>
#include <string_view>

#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/gallery/list_item_animations.h"
#include "game/levels/level_menu.h"
#include "meta/unlocks/unlockable_content_sets.h"
#include "platform/config/game_configuration_streams.h"
#include "shared/levels/level_config_data.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/user_save_data.h"

namespace Lettora::Scripts::Runtime::Animations::Entities {

class ListItemAnimationsController final : public Common::AbstractController, public IListItemAnimationsController {
 public:
  static constexpr std::string_view CarouselAnimationKey = "Carousel";
  static constexpr std::string_view CurrentLevelAnimationKey = "LevelCurrent";
  static constexpr std::string_view PreviousLevelAnimationKey = "LevelPrevious";

  using Configuration =
      Common::LevelConfig::IGameConfigurationReactiveProperty<Levels::LevelConfigData, Levels::CategoryConfigurationData>;
  using SaveProperty = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using NewLevelCompleted = ::Transitions::INewLevelCompletedStream<Levels::LevelConfigData, float>;
  using LevelUnlocks = UnlockableContents::IUnlockableContentService<Levels::UnlockableLevel>;
  using GalleryHeaderShown = Common::IObservable<Levels::WantToShowGalleryAllCategoriesHeader>;
  struct Dependencies {
    std::shared_ptr<NewLevelCompleted> newLevelCompleted;
    std::shared_ptr<Configuration> configuration;
    std::shared_ptr<SaveProperty> currentSave;
    engine::di::Optional<LevelUnlocks> levelUnlocks;
    engine::di::Optional<GalleryHeaderShown> galleryHeaderShown;
  };
  using Interfaces = engine::di::Interfaces<IListItemAnimationsController>;

  explicit ListItemAnimationsController(Dependencies deps) : deps(std::move(deps)) {}

  /// The latest request, replayed to a new subscriber; each request notifies, even a repeated one.
  const engine::rx::IReadOnlyReactiveProperty<ListItemAnimationRequest>& LastAnimationItem() const { return last; }
  engine::rx::Observable<ListItemAnimationRequest> AnimationRequests() const override;
  void ShowCarousel() override { Request(CarouselAnimationKey, AnimationType::ShowCarousel); }
  void AddLeftSwipeAnimations();
  void AddRightSwipeAnimations();

 protected:
  void InitializeController() override;

 private:
  void Request(std::string_view id, AnimationType type);
  void OnLevelCompleted(const ::Transitions::EndGameResult<Levels::LevelConfigData, float>& result);

  Dependencies deps;
  engine::rx::ReactiveProperty<ListItemAnimationRequest> last{ListItemAnimationRequest{AnimationType::None, {}}};
};

}  // namespace Lettora::Scripts::Runtime::Animations::Entities
