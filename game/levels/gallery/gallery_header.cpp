#include "game/levels/gallery/gallery_header.h"

#include <chrono>
#include <random>

namespace Lettora::Scripts::Runtime::Levels::Components {

CategoryMenuHeaderExposer::CategoryMenuHeaderExposer(std::shared_ptr<Gallery> categoryController_,
                                                     std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted_,
                                                     std::shared_ptr<SaveProperty> currentUserSave_,
                                                     std::shared_ptr<LastSaves> lastSaves_)
    : categoryController(std::move(categoryController_)),
      loadingCompleted(std::move(loadingCompleted_)),
      currentUserSave(std::move(currentUserSave_)),
      lastSaves(std::move(lastSaves_)) {}

void CategoryMenuHeaderExposer::Start() {
  disposables.Add(loadingCompleted->Subscribe([this](engine::rx::Unit) {
    UpdateProgression();
    disposables.Add(lastSaves->Subscribe([this](const std::shared_ptr<User::IUserSaveData<float>>&) { UpdateProgression(); }));
    disposables.Add(categoryController->PlayableCategories().Subscribe([this](const Gallery::CategoryList&) { UpdateProgression(); }));
  }));
}

void CategoryMenuHeaderExposer::UpdateProgression() {
  int32_t total = 0;
  if (const auto& list = categoryController->PlayableCategories().Value()) {
    for (const auto& category : *list) {
      if (category.HasValue() && category.Value()) total += static_cast<int32_t>(category.Value()->Levels().size());
    }
  }
  const auto& save = currentUserSave->Value().UserSaveData;
  const Controllers::GalleryProgress progress = Controllers::MakeGalleryProgress(save ? save->NbLevels() : 0, total);
  ProgressBarScale = {progress.scale, 1, 1};
  Completion = progress.text;
}

void GalleryHeaderController::InitializeController() {
  Disposable.Add(hideRequests->Subscribe([this](const WantToHideGalleryAllCategoriesHeader&) { SlideTo(header->RootHeight); }));
  Disposable.Add(showRequests->Subscribe([this](const WantToShowGalleryAllCategoriesHeader&) { SlideTo(0); }));
}

void GalleryHeaderController::SlideTo(float y) {
  // A slide still running is left to run: the one started last ends last.
  CategoryMenuHeaderExposer* target = header.get();
  tweens->To([target] { return target->RootY; }, [target](float v) { target->RootY = v; }, y, SLIDE_DURATION);
}

CategoryCompletedAnimationController::CategoryCompletedAnimationController(
    std::shared_ptr<ListLevelMenuDispatcher> levelMenuAnimator_, std::shared_ptr<CategoryCompletedAnimationExposer> exposer_,
    std::shared_ptr<Gallery> categoryController_, std::vector<engine::core::Color> categoryColors_,
    std::shared_ptr<::Localization::ILocalizationManager> localization_, Draw draw_)
    : levelMenuAnimator(std::move(levelMenuAnimator_)),
      exposer(std::move(exposer_)),
      categoryController(std::move(categoryController_)),
      categoryColors(std::move(categoryColors_)),
      localization(std::move(localization_)),
      draw(std::move(draw_)) {
  if (!draw) {
    auto generator = std::make_shared<std::mt19937>(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    draw = [generator](int32_t bound) { return std::uniform_int_distribution<int32_t>(0, bound - 1)(*generator); };
  }
}

void CategoryCompletedAnimationController::InitializeController() {
  Disposable.Add(categoryController->CurrentCategory().Subscribe([this](const Gallery::OptionalCategory& category) {
    if (!category.HasValue() || !category.Value()) return;
    exposer->CongratulationColor = Controllers::CategoryColorAt(categoryColors, category.Value()->Index());
  }));
  Disposable.Add(levelMenuAnimator->BaseLayerCompleteCategoryEnterSubject.Subscribe([this](const engine::rx::Unit&) {
    const int32_t n = draw(TITLE_COUNT);
    exposer->CongratulationText = localization->Get("CategoryCompletedTitle_" + std::to_string(n));
  }));
}

}  // namespace Lettora::Scripts::Runtime::Levels::Components
