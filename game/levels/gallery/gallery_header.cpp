#include "game/levels/gallery/gallery_header.h"

namespace Lettora::Scripts::Runtime::Levels::Components {

void GalleryHeaderController::InitializeController() {
  Disposable.Add(hideRequests->Subscribe([this](const WantToHideGalleryAllCategoriesHeader&) { SlideTo(header->RootHeight); }));
  Disposable.Add(showRequests->Subscribe([this](const WantToShowGalleryAllCategoriesHeader&) { SlideTo(0); }));
}

void GalleryHeaderController::SlideTo(float y) {
  // A slide still running is left to run: the one started last ends last.
  GalleryHeaderPlacement* target = header.get();
  tweens->To([target] { return target->RootY; }, [target](float v) { target->RootY = v; }, y, SLIDE_DURATION);
}

}  // namespace Lettora::Scripts::Runtime::Levels::Components
