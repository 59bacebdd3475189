#pragma once
/// The sample game's category gallery: the shipped game's category list,
/// tiles, carousel, gallery header and swipe state over the sample's types
/// (instantiated once, in sample_level_list.cpp), the splash state they
/// drive, and the scene components that draw their models on the Levels
/// screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "game/levels/gallery/category_carousel.h"
#include "game/levels/gallery/category_list.h"
#include "game/levels/gallery/gallery_header.h"
#include "game/levels/gallery/swipe_listener_controller.h"
#include "sample/app/sample_level_list.h"
#include "ui/widgets/buttons/button.h"

namespace SampleGame::Scripts::Levels {

using SampleCategoryListItemExposer = Lettora::Scripts::Runtime::Levels::Components::BasicCategoryListItemExposer<SampleLevelListGame>;
using SampleCategoryListConfiguration =
    Lettora::Scripts::Runtime::Levels::Components::BasicCategoryListConfiguration<SampleLevelListGame>;
using SampleCategoryCarouselExposer =
    Lettora::Scripts::Runtime::Levels::Components::BasicCategoryCarouselExposer<SampleLevelListGame::Gallery>;
using SampleCategoryMenuHeaderExposer =
    Lettora::Scripts::Runtime::Levels::Components::BasicCategoryMenuHeaderExposer<SampleLevelListGame::Gallery>;
using SampleSwipeListenerController = Lettora::Scripts::Runtime::Levels::BasicSwipeListenerController<SampleLevelListGame>;
using SampleLevelListConfiguration = Lettora::Scripts::Runtime::Levels::BasicLevelListConfiguration<SampleLevelListGame>;

/// Whether the Levels screen shows the gallery (Category) or a category's
/// levels (Level): a tap on a tile enters a category, the back button leaves it.
class GallerySplashMenuStateController final : public Common::AbstractController,
                                               public Lettora::Scripts::Runtime::Levels::ISplashMenuStateController {
 public:
  using State = Lettora::Scripts::Runtime::Levels::SplashMenuState;
  using Interfaces = engine::di::Interfaces<Lettora::Scripts::Runtime::Levels::ISplashMenuStateController>;
  using Inject = engine::di::Deps<engine::di::Id<"Splash/CategoryList", SampleCategoryListConfiguration>>;
  explicit GallerySplashMenuStateController(std::shared_ptr<SampleCategoryListConfiguration> categoryList)
      : categoryList(std::move(categoryList)) {}
  const engine::rx::IReadOnlyReactiveProperty<State>& CurrentState() const override { return currentState; }

 protected:
  void InitializeController() override {
    Disposable.Add(categoryList->ClickOnCategory.Subscribe([this](SampleCategoryListItemExposer*) { currentState.SetValue(State::Level); }));
    Disposable.Add(categoryList->ClickOnBackButton.Subscribe([this](engine::rx::Unit) { currentState.SetValue(State::Category); }));
  }

 private:
  std::shared_ptr<SampleCategoryListConfiguration> categoryList;
  engine::rx::ReactiveProperty<State> currentState{State::Category};
};

/// The swipe listener's two steps, taken by the category state.
class GalleryCategorySteps final : public Lettora::Scripts::Runtime::Levels::ICategorySteps {
 public:
  using Interfaces = engine::di::Interfaces<Lettora::Scripts::Runtime::Levels::ICategorySteps>;
  using Inject = engine::di::Deps<SampleLevelListGame::Gallery>;
  explicit GalleryCategorySteps(std::shared_ptr<SampleLevelListGame::Gallery> gallery) : gallery(std::move(gallery)) {}
  void SetNextCategoryToCurrent() override { gallery->SetNextCategoryToCurrent(); }
  void SetPreviousCategoryToCurrent() override { gallery->SetPreviousCategoryToCurrent(); }

 private:
  std::shared_ptr<SampleLevelListGame::Gallery> gallery;
};

/// The level list header: filled each time the list comes on screen (the
/// category entered may be the one already current, whose change filled it
/// nothing), and its two arrows, which step to the previous or the next
/// playable category when a swipe could, and as a swipe does: a step while the
/// list or the carousel still moves would leave the list on the old category.
class GalleryArrowsController final : public Common::AbstractController {
 public:
  using Button = Common::Component::Runtime::IButton;
  struct Dependencies {
    std::shared_ptr<Lettora::Scripts::Runtime::Levels::ICategorySteps> steps;
    std::shared_ptr<SampleLevelListGame::Gallery> categories;
    std::shared_ptr<Lettora::Scripts::Runtime::Levels::BasicLevelListController<SampleLevelListGame>> header;
    std::shared_ptr<Lettora::Scripts::Runtime::Levels::SwipeListener> swipe;
    engine::di::Id<"Splash/LevelList", SampleLevelListConfiguration> levelList;
    engine::di::Id<"LevelMenu/PreviousCategoryButton", Button> previous;
    engine::di::Id<"LevelMenu/NextCategoryButton", Button> next;
  };
  explicit GalleryArrowsController(Dependencies dependencies) : deps(std::move(dependencies)) {}

 protected:
  void InitializeController() override {
    Disposable.Add(deps.levelList->IsActive().Subscribe([this](bool active) {
      const auto& current = deps.categories->CurrentCategory().Value();
      if (active && current.HasValue() && current.Value()) deps.header->SetData(current.Value());
    }));
    Disposable.Add(deps.previous->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      if (deps.swipe->Enabled()) deps.steps->SetPreviousCategoryToCurrent();
    }));
    Disposable.Add(deps.next->OnClickAsObservable().Subscribe([this](engine::rx::Unit) {
      if (deps.swipe->Enabled()) deps.steps->SetNextCategoryToCurrent();
    }));
  }

 private:
  Dependencies deps;
};

/// Draws one tile of the gallery from its model, in the gallery look or, once
/// its category is entered, in the header look; its two buttons are the tile's.
class CategoryTileView final : public engine::scene::Behaviour {
 public:
  CategoryTileView() { ReceiveUpdates(kLateUpdate); }
  engine::scene::Ref<SampleCategoryListItemExposer> tile;
  engine::scene::Ref<engine::scene::Button> select;
  engine::scene::Ref<engine::scene::Button> back;
  engine::scene::Ref<engine::scene::CanvasGroup> group;
  engine::scene::Ref<engine::scene::Graphic> background;
  engine::scene::Ref<engine::scene::Text> name;
  engine::scene::Ref<engine::scene::Text> count;
  engine::scene::Ref<engine::scene::Text> completion;
  engine::scene::Ref<engine::scene::Transform> bar;
  engine::scene::Ref<engine::scene::GameObject> galleryLook;
  engine::scene::Ref<engine::scene::GameObject> headerLook;
  engine::scene::Ref<engine::scene::Text> completionWhenHeader;
  engine::scene::Ref<engine::scene::Transform> barWhenHeader;
  engine::scene::Ref<engine::scene::Graphic> barWhenHeaderFill;
  /// The picture (the category's number on its colour) and the one coming in during a change.
  engine::scene::Ref<engine::scene::RectTransform> picture;
  engine::scene::Ref<engine::scene::Graphic> pictureFace;
  engine::scene::Ref<engine::scene::Text> pictureText;
  engine::scene::Ref<engine::scene::RectTransform> picture2;
  engine::scene::Ref<engine::scene::Graphic> picture2Face;
  engine::scene::Ref<engine::scene::Text> picture2Text;
  /// The colour bands that sweep across during a change.
  engine::scene::Ref<engine::scene::RectTransform> fill;
  engine::scene::Ref<engine::scene::Graphic> fillFace;
  engine::scene::Ref<engine::scene::RectTransform> fill2;
  engine::scene::Ref<engine::scene::Graphic> fill2Face;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::rx::CompositeDisposable clicks;
};

/// Draws the carousel's names where its model puts them, while a category is entered.
class CarouselView final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<SampleCategoryCarouselExposer>;
  CarouselView() { ReceiveUpdates(kLateUpdate); }
  void Construct(std::shared_ptr<SampleCategoryCarouselExposer> carousel) { this->carousel = std::move(carousel); }
  engine::scene::Ref<engine::scene::GameObject> itemsRoot;
  std::vector<engine::scene::Ref<engine::scene::Text>> names;

 protected:
  void LateUpdate() override;

 private:
  std::shared_ptr<SampleCategoryCarouselExposer> carousel;
};

/// Draws the gallery header: the levels done over all, its bar, and its slide.
class GalleryHeaderView final : public engine::scene::Behaviour {
 public:
  using Inject = engine::di::Deps<SampleCategoryMenuHeaderExposer>;
  GalleryHeaderView() { ReceiveUpdates(kLateUpdate); }
  void Construct(std::shared_ptr<SampleCategoryMenuHeaderExposer> header) { this->header = std::move(header); }
  engine::scene::Ref<engine::scene::Text> completion;
  engine::scene::Ref<engine::scene::Transform> bar;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<SampleCategoryMenuHeaderExposer> header;
};

/// Shows the level list's part of the screen only while the list is active
/// (a category entered), so the gallery under it takes the touches otherwise.
class LevelListVisibility final : public engine::scene::Behaviour {
 public:
  LevelListVisibility() { ReceiveUpdates(kLateUpdate); }
  engine::scene::Ref<SampleLevelListConfiguration> list;
  engine::scene::Ref<engine::scene::CanvasGroup> group;

 protected:
  void LateUpdate() override;
};

/// Marks that the category list has been handed its dependencies.
struct GalleryListWiring {};

/// Builds the gallery, its header and the carousel on the Levels screen's
/// `root`, around the level list's `listHolder` (shown by LevelListVisibility).
void BuildGallery(engine::scene::SceneBuilder& b, engine::scene::GameObject& root, engine::scene::GameObject& listHolder,
                  SampleLevelListConfiguration& levelList);

/// The gallery's bindings on the level menu: the splash state, the swipe's
/// steps and state, the carousel, the gallery header with its slide, the
/// arrows, and the category list's dependencies, handed to it as it is built.
void BindGallery(engine::di::Container& c);

}  // namespace SampleGame::Scripts::Levels

namespace Lettora::Scripts::Runtime::Levels::Components {
extern template class BasicCategoryListItemExposer<SampleGame::Scripts::Levels::SampleLevelListGame>;
extern template class BasicCategoryListConfiguration<SampleGame::Scripts::Levels::SampleLevelListGame>;
extern template class BasicCategoryCarouselExposer<SampleGame::Scripts::Levels::SampleLevelListGame::Gallery>;
}  // namespace Lettora::Scripts::Runtime::Levels::Components
