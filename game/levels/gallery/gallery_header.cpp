#include "game/levels/gallery/gallery_header.h"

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

}  // namespace Lettora::Scripts::Runtime::Levels::Components
