/*
 * Keeps the gallery header's text, bar and position up to date and words the title shown when a
 * category is completed. The header exposer waits for loading to complete, then recounts on each
 * new save and each change of the playable categories. It extends the placement struct, so the
 * slide controller can move it without knowing the game's types. The two controllers do nothing
 * until they are initialised; from then on they react to streams and write plain fields for the
 * scene to show.
 */
#pragma once
/// The category gallery's header and its two small controllers: the overall
/// progress over the playable categories, the header's slide out and back,
/// and the congratulation title of a category just completed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "shared/saves/user_save_data.h"
#include "shared/user/user_contracts.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/category_controller.h"
#include "game/levels/gallery/list_item_animations.h"
#include "shared/levels/level_config_data.h"
#include "game/levels/level_menu.h"
#include "platform/localisation/localization_manager.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"

namespace Lettora::Scripts::Runtime::Levels::Components {

/// Where the gallery header stands: its root's anchored vertical position and its height.
struct GalleryHeaderPlacement {
  // Starts at 0, the shown position; a hide slides it to RootHeight, so a header 240 high ends at
  // 240.
  float RootY = 0;
  // Must be set before a hide request, because the slide takes its distance from it.
  float RootHeight = 0;
};

/// The gallery header: done levels over the playable categories' levels.
/// Written over a game's category state (`TGallery`).
template <class TGallery>
class BasicCategoryMenuHeaderExposer : public GalleryHeaderPlacement {
 public:
  using Gallery = TGallery;
  using SaveProperty = engine::rx::IReadOnlyReactiveProperty<::User::CurrentUserSaveData<float>>;
  using LastSaves = ::User::ILastUserSaveDataStream<float>;

  // Only stores the services; the text and bar keep their initial values until Start() has run and
  // loading has completed.
  BasicCategoryMenuHeaderExposer(std::shared_ptr<Gallery> categoryController, std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted,
                                 std::shared_ptr<SaveProperty> currentUserSave, std::shared_ptr<LastSaves> lastSaves)
      : categoryController(std::move(categoryController)),
        loadingCompleted(std::move(loadingCompleted)),
        currentUserSave(std::move(currentUserSave)),
        lastSaves(std::move(lastSaves)) {}
  // The subscriptions capture `this`, so they have to end with the header.
  ~BasicCategoryMenuHeaderExposer() { disposables.Dispose(); }
  // Call once the services are ready. The save and category subscriptions are made inside the
  // loading callback, so a save that arrives earlier does not draw a count over categories still
  // being loaded.
  void Start() {
    disposables.Add(loadingCompleted->Subscribe([this](engine::rx::Unit) {
      // Draws the header at once, without waiting for the next save or category change.
      UpdateProgression();
      // The pushed save is ignored and the count is read again from `currentUserSave`, so that
      // property must already hold the new save when this stream fires.
      disposables.Add(lastSaves->Subscribe([this](const std::shared_ptr<User::IUserSaveData<float>>&) { UpdateProgression(); }));
      disposables.Add(categoryController->PlayableCategories().Subscribe([this](const typename Gallery::CategoryList&) { UpdateProgression(); }));
    }));
  }
  // Recounts from scratch on each call, so it can run any number of times and in any order with
  // the events that trigger it.
  void UpdateProgression() {
    int32_t total = 0;
    // A list not yet built leaves the total at 0.
    if (const auto& list = categoryController->PlayableCategories().Value()) {
      for (const auto& category : *list) {
        // An entry may be without a value or hold a null category; both add nothing to the total.
        if (category.HasValue() && category.Value()) total += static_cast<int32_t>(category.Value()->Levels().size());
      }
    }
    const auto& save = currentUserSave->Value().UserSaveData;
    // A missing save counts as 0 levels done. The saved levels are not matched against the
    // playable categories, so the fraction can pass 1: 36 saved over 30 playable gives "36/30" and
    // a scale of 1.2.
    const Controllers::GalleryProgress progress = Controllers::MakeGalleryProgress(save ? save->NbLevels() : 0, total);
    // Only the horizontal part carries the progress; the other two stay at 1 to keep the bar's
    // thickness.
    ProgressBarScale = {progress.scale, 1, 1};
    Completion = progress.text;
  }

  std::string Completion;
  engine::core::Vector3 ProgressBarScale{0, 1, 1};

 private:
  std::shared_ptr<Gallery> categoryController;
  std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
  std::shared_ptr<SaveProperty> currentUserSave;
  std::shared_ptr<LastSaves> lastSaves;
  engine::rx::CompositeDisposable disposables;
};
using CategoryMenuHeaderExposer = BasicCategoryMenuHeaderExposer<Controllers::ICategoryController<LevelConfigData, CategoryConfigurationData>>;

/// Slides the gallery header up by its height on a hide request and back to 0 on a show request.
class GalleryHeaderController final : public Common::AbstractController {
 public:
  using HideRequests = Common::IObservable<WantToHideGalleryAllCategoriesHeader>;
  using ShowRequests = Common::IObservable<WantToShowGalleryAllCategoriesHeader>;
  static constexpr double SLIDE_DURATION = 0.5;

  // `header` is shared with whoever shows it, while `tweens` is kept as a plain pointer and must
  // outlive the controller.
  GalleryHeaderController(std::shared_ptr<HideRequests> hideRequests, std::shared_ptr<ShowRequests> showRequests,
                          std::shared_ptr<GalleryHeaderPlacement> header, engine::tween::TweenManager& tweens)
      : hideRequests(std::move(hideRequests)), showRequests(std::move(showRequests)), header(std::move(header)), tweens(&tweens) {}

 protected:
  void InitializeController() override;

 private:
  void SlideTo(float y);
  std::shared_ptr<HideRequests> hideRequests;
  std::shared_ptr<ShowRequests> showRequests;
  std::shared_ptr<GalleryHeaderPlacement> header;
  engine::tween::TweenManager* tweens;
};

/// The congratulation title's scene field.
struct CategoryCompletedAnimationExposer {
  // Empty until the first completion is played.
  std::string CongratulationText;
  engine::core::Color CongratulationColor{};
};

/// Colours the title with the current category's colour and words it, each
/// time the level menu plays a category's completion, with one of 25 titles.
/// Written over a game's category state (`TGallery`).
template <class TGallery>
class BasicCategoryCompletedAnimationController final : public Common::AbstractController {
 public:
  using Gallery = TGallery;
  /// A number in [0, bound).
  using Draw = std::function<int32_t(int32_t bound)>;
  // The localisation table needs a key for each number below this: CategoryCompletedTitle_0 to
  // CategoryCompletedTitle_24.
  static constexpr int32_t TITLE_COUNT = 25;

  /// Without `draw`, a generator seeded from the clock.
  BasicCategoryCompletedAnimationController(std::shared_ptr<ListLevelMenuDispatcher> levelMenuAnimator,
                                            std::shared_ptr<CategoryCompletedAnimationExposer> exposer,
                                            std::shared_ptr<Gallery> categoryController, std::vector<engine::core::Color> categoryColors,
                                            std::shared_ptr<::Localization::ILocalizationManager> localization, Draw draw = {})
      : levelMenuAnimator(std::move(levelMenuAnimator)),
        exposer(std::move(exposer)),
        categoryController(std::move(categoryController)),
        categoryColors(std::move(categoryColors)),
        localization(std::move(localization)),
        draw(std::move(draw)) {
    // `this->` is needed because the parameter of the same name has just been moved from.
    if (!this->draw) {
      // Held by a shared pointer so that copies of the function advance one generator instead of
      // each repeating the same sequence.
      auto generator = std::make_shared<std::mt19937>(
          static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
      // The distribution includes both ends, hence `bound - 1`: a bound of 25 gives 0 to 24. The
      // bound must be at least 1.
      this->draw = [generator](int32_t bound) { return std::uniform_int_distribution<int32_t>(0, bound - 1)(*generator); };
    }
  }

 protected:
  void InitializeController() override {
    Disposable.Add(categoryController->CurrentCategory().Subscribe([this](const typename Gallery::OptionalCategory& category) {
      // Leaving for no category keeps the last colour, so the title still matches the category
      // last entered.
      if (!category.HasValue() || !category.Value()) return;
      exposer->CongratulationColor = Controllers::CategoryColorAt(categoryColors, category.Value()->Index());
    }));
    Disposable.Add(levelMenuAnimator->BaseLayerCompleteCategoryEnterSubject.Subscribe([this](const engine::rx::Unit&) {
      // Drawn afresh for each completion, so the same title may come twice in a row.
      const int32_t n = draw(TITLE_COUNT);
      exposer->CongratulationText = localization->Get("CategoryCompletedTitle_" + std::to_string(n));
    }));
  }

 private:
  std::shared_ptr<ListLevelMenuDispatcher> levelMenuAnimator;
  std::shared_ptr<CategoryCompletedAnimationExposer> exposer;
  std::shared_ptr<Gallery> categoryController;
  std::vector<engine::core::Color> categoryColors;
  std::shared_ptr<::Localization::ILocalizationManager> localization;
  Draw draw;
};
using CategoryCompletedAnimationController =
    BasicCategoryCompletedAnimationController<Controllers::ICategoryController<LevelConfigData, CategoryConfigurationData>>;

}  // namespace Lettora::Scripts::Runtime::Levels::Components
