#pragma once
/// The strip of category names on an entered category's header: the current
/// category's name in the middle, selected, its neighbours along the ring of
/// playable categories to its left (previous) and right (next), spaced by
/// their measured widths. It slides in and out, and shifts by one name when
/// the player swipes to the neighbouring category.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tween/tween_manager.h"
#include "game/levels/category_controller.h"
#include "game/levels/gallery/list_item_animations.h"
#include "shared/levels/level_config_data.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Levels::Components {

/// One name of the strip.
struct CategoryCarouselItemExposer {
  float X = 0;  ///< the local horizontal position of its root
  std::string Text;
  bool SelectedFont = false;
  float FontSize = 0;
  /// The width of the text's bounds, measured when the text was set up.
  float TextWidth = 0;
  bool Enabled = true;
};

/// Written over a game's category state (`TGallery`).
template <class TGallery>
class BasicCategoryCarouselExposer {
 public:
  using Gallery = TGallery;
  using OptionalCategory = typename Gallery::OptionalCategory;
  /// The laid-out width of a text in one style and size (the scene's text layout).
  using Measure = std::function<float(const std::string& text, bool selectedFont, float fontSize)>;

  static constexpr float SHOW_CAROUSEL_DURATION = 1;
  static constexpr float CHANGE_ITEM_DURATION = 0.5f;
  static constexpr float SPACE = 30;

  /// `items` in left-to-right order, an odd count.
  BasicCategoryCarouselExposer(std::shared_ptr<Gallery> categoryController, std::shared_ptr<::Localization::ILocalizationManager> localization,
                          std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                          std::shared_ptr<Animations::Entities::IListItemAnimationsController> listItemAnimations,
                          engine::tween::TweenManager& tweens, size_t itemCount, Measure measure);
  ~BasicCategoryCarouselExposer();

  void Start();

  const engine::rx::IReadOnlyReactiveProperty<bool>& IsPlayingAnimation() const { return isPlayingAnimation; }
  void UpdateCategories();
  void Clear();
  void Show();
  void Hide();
  void Animate(bool toRight);
  void SaveSizes();
  void SetFinalTextPos();
  /// The items' positions when `targetMiddleCategory` stands at `targetMiddleIndex`.
  std::vector<float> GetItemsPositionAndSize(int targetMiddleIndex, const OptionalCategory& targetMiddleCategory) const;
  void SetupText(CategoryCarouselItemExposer& item, const OptionalCategory& category, bool selected) const;
  std::string GetCategoryName(const OptionalCategory& category) const;
  float GetTextSize(const OptionalCategory& category, bool selected) const;
  /// Selected when it is `middle`.
  float GetTextSize(const OptionalCategory& category, const OptionalCategory& middle) const;
  /// Selected when it is the current category.
  float GetTextSize(const OptionalCategory& category) const;

  std::vector<CategoryCarouselItemExposer> items;
  CategoryCarouselItemExposer utilItem;
  float SelectedItemFontSize = 60;
  float UnselectedItemFontSize = 40;
  /// Activated and deactivated by the category list.
  bool ItemsRootActive = false;
  int MiddleIndex() const { return middleIndex; }

 private:
  /// Show (in) or Hide: every item slides by twice the first position, to or from its place.
  void Slide(bool in);
  static std::string KeyOf(const OptionalCategory& category);
  OptionalCategory Current() const { return categoryController->CurrentCategory().Value(); }

  std::shared_ptr<Gallery> categoryController;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<Animations::Entities::IListItemAnimationsController> listItemAnimations;
  engine::tween::TweenManager* tweens;
  Measure measure;
  int middleIndex;
  std::map<std::string, float> categoryUnselectedSizes;
  std::map<std::string, float> categorySelectedSizes;
  engine::tween::Sequence showHideSequence;
  engine::tween::Sequence animateSequence;
  bool hasShowHide = false;
  bool hasAnimate = false;
  engine::rx::ReactiveProperty<bool> isPlayingAnimation{false};
  engine::rx::CompositeDisposable disposables;
};

using CategoryCarouselExposer = BasicCategoryCarouselExposer<Controllers::ICategoryController<LevelConfigData, CategoryConfigurationData>>;
extern template class BasicCategoryCarouselExposer<Controllers::ICategoryController<LevelConfigData, CategoryConfigurationData>>;

}  // namespace Lettora::Scripts::Runtime::Levels::Components
