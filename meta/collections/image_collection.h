#pragma once
/// The image collection's menu: one row per visible and unlocked category
/// of the image collection, each item a placeholder colour with its
/// progress, refreshed at each opening. Its back request is composed in
/// app/root, beside the menu flow. Nothing grants image fragments yet.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/core/math.h"
#include "engine/scene/graphic.h"
#include "engine/scene/prefab.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/collections/collections_loading.h"
#include "ui/flow/transitions/menu_animation_roots.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/lists/adapters/item_async_scroll_adapter.h"
#include "ui/lists/adapters/recycling_scroll_view.h"

namespace Brovik::Multi::Collections {

struct CollectionImageScrollItemModel {
  std::string ImageAdressableName;
  engine::core::Color FakeImageColor{1, 1, 1, 1};
  int32_t Progress = 0;
  uint32_t Target = 0;
  bool operator==(const CollectionImageScrollItemModel&) const = default;
};

struct CollectionImageScrollCategoryModel {
  engine::core::Color Color{1, 1, 1, 1};
  std::string Name;
  bool Completed = false;
  std::vector<CollectionImageScrollItemModel> Items;
  bool operator==(const CollectionImageScrollCategoryModel&) const = default;
};

/// The list passes no value to a row's fill.
struct NoImageRowUpdate {};

class CollectionImageScrollItemExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Image* Background = nullptr;
  engine::scene::Text* text = nullptr;
};

class CollectionImageScrollCategoryExposer final : public engine::scene::Behaviour, public Brovik::UI::IGetRootRectTransform {
 public:
  engine::scene::Image* Background = nullptr;
  engine::scene::Text* TitleText = nullptr;
  std::vector<CollectionImageScrollItemExposer*> itemExposers;
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
};

/// The placeholder colour of an item by its position: white, bronze, silver, gold, then magenta.
engine::core::Color FakeImageColorAt(size_t position);
/// The rows of the visible, unlocked categories in collection order.
std::vector<CollectionImageScrollCategoryModel> ImageRowModels(const CollectionInfo& collection);
/// An item's text: "COMPLETE" at -1 or at its target and past it, empty at 0, else "progress/target".
std::string ImageItemProgressText(int32_t progress, uint32_t target);
/// Fills one row; throws std::invalid_argument("Items and model length mismatch") when the
/// model's items and the row's item views differ in number, leaving the items untouched.
void FillImageRow(CollectionImageScrollCategoryExposer& row, const CollectionImageScrollCategoryModel& model);

/// The list's row template ("Menu/Collection/ImageRowTemplate"); its item views fix a category's item count.
class CollectionImageRowTemplate final : public engine::scene::Behaviour {
 public:
  std::shared_ptr<const engine::scene::Prefab> Template;
};

class CollectionImageScrollAdapter final
    : public Brovik::UI::ItemAsyncScrollAdapter<::RecyclingScroll::BaseParams, CollectionImageScrollCategoryExposer,
                                                CollectionImageScrollCategoryModel, NoImageRowUpdate, NoImageRowUpdate> {
 protected:
  void CallUpdateViewFunction(Holder& holder, engine::tasks::CancellationToken token) override;
};

/// Fills the collection menu's list each time the menu opens.
class CollectionImageController final : public ::Common::AbstractController {
 public:
  struct Dependencies {
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<GameCollections> collections;
    engine::di::Id<"Menu/Collection/ImageList", CollectionImageScrollAdapter> list;
  };
  explicit CollectionImageController(Dependencies deps) : deps(std::move(deps)) {}

  void RefreshCollectionVisualState();
  const std::vector<CollectionImageScrollCategoryModel>& Rows() const { return rows; }

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> RefreshNextFrame(engine::tasks::CancellationToken token);
  Dependencies deps;
  std::vector<CollectionImageScrollCategoryModel> rows;
};

class CollectionMenuAnimationRootController final
    : public ::Transitions::MenuAnimationRootControllerOf<::Transitions::MenuType::CollectionMenu, "CollectionMenu/AnimationRoot"> {
 public:
  using MenuAnimationRootControllerOf::MenuAnimationRootControllerOf;
};

/// Image fragments are granted by nothing yet.
class ImageFragmentDrawService {};

/// Binds the menu's root animation, the list's row functions, the
/// controller and the image draw service.
class CollectionImageInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

}  // namespace Brovik::Multi::Collections
