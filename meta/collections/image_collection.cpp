/*
 * Turns the image collection into row models and shows them in the collection menu's list. When
 * the menu begins to open, the controller activates the list if needed, rebuilds its rows from the
 * image service's current collection and hands them to the adapter, which calls the bound update
 * function to fill a row's view. The rows kept in the controller are a snapshot, replaced by each
 * refresh. The installer supplies the adapter's three functions: which prefab to use, whether a
 * view suits a model, and how to fill it.
 */
#include "meta/collections/image_collection.h"

#include <stdexcept>
#include <utility>

#include "engine/di/container.h"
#include "engine/tasks/waits.h"
#include "foundations/controllers/binding_extensions.h"

namespace Brovik::Multi::Collections {

using engine::tasks::CancellationToken;
using engine::tasks::Task;

namespace {

// Scales channels from 0..255 to 0..1 at full opacity, so 127 becomes about 0.498.
constexpr engine::core::Color Rgb255(float r, float g, float b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

}  // namespace

engine::core::Color FakeImageColorAt(size_t position) {
  switch (position) {
    case 0: return Rgb255(255, 255, 255);
    case 1: return Rgb255(205, 127, 50);
    case 2: return Rgb255(171, 173, 179);
    case 3: return Rgb255(255, 215, 0);
    // The fifth item of a category, at index 4, and all items after it share this colour.
    default: return {1, 0, 1, 1};
  }
}

std::vector<CollectionImageScrollCategoryModel> ImageRowModels(const CollectionInfo& collection) {
  std::vector<CollectionImageScrollCategoryModel> rows;
  for (const CollectionCategoryInfo& category : collection.Categories) {
    // Skipped categories leave no gap, so a row's index is not its category's index: with the
    // second and third of four categories skipped, the fourth becomes row 1.
    if (!category.IsUnlocked || !category.IsVisible) continue;
    CollectionImageScrollCategoryModel row;
    row.Color = Rgb255(158, 176, 255);
    row.Name = category.Identifier;
    row.Completed = category.IsCompleted();
    for (size_t i = 0; i < category.Items.size(); ++i) {
      // The braces follow the model's field order. The image name stays empty, and the colour
      // comes from the position alone, not from the progress.
      row.Items.push_back({std::string(), FakeImageColorAt(i), category.Items[i].Progress, category.Items[i].Target});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string ImageItemProgressText(int32_t progress, uint32_t target) {
  // The sign is tested before the cast because a negative number would wrap: -2 would become
  // 4294967294 and pass nearly any target, whereas now -2 of 5 gives "-2/5". This line must also
  // stay ahead of the zero check, so that 0 of 0 reads "COMPLETE" and not an empty text.
  if (progress == kCompletedProgress || (progress >= 0 && static_cast<uint32_t>(progress) >= target)) return "COMPLETE";
  if (progress == 0) return "";
  return std::to_string(progress) + "/" + std::to_string(target);
}

void FillImageRow(CollectionImageScrollCategoryExposer& row, const CollectionImageScrollCategoryModel& model) {
  if (row.Background) row.Background->SetColor(model.Color);
  if (row.TitleText) row.TitleText->SetText(model.Name);
  // Background and title are already written when this throws, so a caller that catches it holds a
  // half-filled row. The check also keeps the index into itemExposers within range below.
  if (model.Items.size() != row.itemExposers.size()) throw std::invalid_argument("Items and model length mismatch");
  for (size_t i = 0; i < model.Items.size(); ++i) {
    CollectionImageScrollItemExposer* view = row.itemExposers[i];
    // An empty slot still counts towards the length; its item is skipped and the later ones keep
    // their places.
    if (!view) continue;
    const CollectionImageScrollItemModel& item = model.Items[i];
    if (view->text) view->text->SetText(ImageItemProgressText(item.Progress, item.Target));
    if (view->Background) view->Background->SetColor(item.FakeImageColor);
  }
}

void CollectionImageScrollAdapter::CallUpdateViewFunction(Holder& holder, CancellationToken token) {
  // View and model are passed by reference into a task that nobody awaits. The fill bound below
  // has no await; one that suspended would have to cope with the view or the data changing before
  // it resumed.
  const int index = holder.ItemIndex();
  (*updateItemViewFromItemModelAsyncFunc)(index, *holder.Exposer, (*Data)[index], NoImageRowUpdate{}, std::move(token)).Forget();
}

void CollectionImageController::InitializeController() {
  Disposable.Add(deps.menuState->CurrentMenuState().Subscribe([this](const ::Transitions::MenuState& state) {
    if (!state.IsOpening(::Transitions::MenuType::CollectionMenu) || !deps.list) return;
    engine::scene::GameObject& list = deps.list->GetGameObject();
    // A list that is already active has had its layout, so it can be filled at once.
    if (list.ActiveSelf()) {
      RefreshCollectionVisualState();
      return;
    }
    // The adapter starts once active, and needs a frame to lay out its viewport before it is filled.
    list.SetActive(true);
    RefreshNextFrame(Token()).Forget();
  }));
}

Task<> CollectionImageController::RefreshNextFrame(CancellationToken token) {
  try {
    co_await engine::tasks::NextFrame(token);
  } catch (const engine::tasks::OperationCanceledException&) {
    // After a cancel the list is left alone, as the refresh is skipped.
    co_return;
  }
  RefreshCollectionVisualState();
}

void CollectionImageController::RefreshCollectionVisualState() {
  // Rebuilt from the service each time, so progress made since the last opening shows up. Rows()
  // is brought up to date even when there is no list.
  rows = ImageRowModels(deps.collections->Service(CollectionType::Image)->GetCollection());
  if (deps.list) deps.list->RepopulateList(rows, NoImageRowUpdate{});
}

void CollectionImageInstaller::InstallBindings(engine::di::Container& container) {
  using B = ::Common::BindingExtensions;
  using Adapter = CollectionImageScrollAdapter;
  B::BindController<CollectionMenuAnimationRootController>(container);
  B::BindController<CollectionImageController>(container);
  container.Bind<ImageFragmentDrawService>().AsSingle();
  // The model is ignored and one template serves all rows. A category that gets a row must
  // therefore have as many items as the template has item views, or FillImageRow throws.
  container.Bind<Adapter::GetPrefab>().FromMethod([](const engine::di::InjectContext& context) {
    auto rowTemplate = context.Resolve<CollectionImageRowTemplate>("Menu/Collection/ImageRowTemplate");
    return std::make_shared<Adapter::GetPrefab>(
        [rowTemplate](const CollectionImageScrollCategoryModel&) { return rowTemplate->Template; });
  }).AsSingle();
  // Any view suits any model only because there is a single template; with a second one this
  // function would have to tell them apart.
  container.Bind<Adapter::IsPrefabRepresentation>().FromInstance(std::make_shared<Adapter::IsPrefabRepresentation>(
      [](CollectionImageScrollCategoryExposer&, const CollectionImageScrollCategoryModel&) { return true; }));
  container.Bind<Adapter::UpdateItemView>().FromInstance(std::make_shared<Adapter::UpdateItemView>(
      [](int, CollectionImageScrollCategoryExposer& row, const CollectionImageScrollCategoryModel& model, NoImageRowUpdate,
         CancellationToken) -> Task<> {
        FillImageRow(row, model);
        // Makes the lambda a coroutine, which gives it the Task its signature promises although
        // the fill itself is synchronous.
        co_return;
      }));
}

}  // namespace Brovik::Multi::Collections
