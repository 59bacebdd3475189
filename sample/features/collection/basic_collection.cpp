/*
 * Brings the collection from its configuration asset to a scrolling list with one row for each
 * visible category. A start-up request makes the loading controller read and parse the asset into
 * the provider and then publish that the step is done. When loading has completed, the collection
 * controller gives that configuration to the service, turns the service's state into row models
 * and hands them to the list adapter. Increments and each opening of the menu rebuild the rows the
 * same way. The installer and the scene builders meet through the name CollectionMenu/List, which
 * must be the same in both.
 */
#include "sample/features/collection/basic_collection.h"

#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/perlin.h"
#include "engine/di/container.h"
#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_mask.h"
#include "engine/tasks/asset_await.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/collections/collection_json.h"
#include "platform/io/io_service.h"
#include "sample/root/game_screen_scene.h"
#include "shared/look/look.h"
#include "shared/saves/config_paths.h"
#include "ui/lists/infinite/infinite_list_installer.h"

namespace SampleGame::Scripts::Collection {
namespace {

using Brovik::Multi::Collections::CollectionCategoryInfo;
using Brovik::Multi::Collections::CollectionItemInfo;
using Plugins::RxInfiniteListV3::RefreshReason;
namespace look = Lettora::Scripts::Runtime::Look;

// Each row is built with this many item views, and Show refuses a category with another number of
// items, so the configuration's categories need exactly four.
constexpr int kItemsPerRow = 4;

}  // namespace

// The same pair of indices gives the same colour each time, so nothing has to be stored. The noise
// is scaled to 24 bits and cut into bytes, the lowest for red. A noise of 0.5 gives 8388608, or
// 0x800000: red 0, green 0, blue 128/255.
engine::core::Color PlaceholderColour(int32_t category, int32_t item) {
  const float n = engine::core::PerlinNoise(static_cast<float>(category) / 10.0f + 1.57f, static_cast<float>(item) / 10.0f + 7.89f);
  const auto v = static_cast<int32_t>(n * 16777216.0f);
  return {static_cast<float>(v & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f, static_cast<float>((v >> 16) & 255) / 255.0f, 1};
}

// Four categories that cover the cases a row has to handle: untouched, complete (progress -1) and
// hidden.
CollectionInfo BasicCollectionConfigProvider::GetDefaultCollectionConfig() {
  struct Row {
    const char* id;
    bool visible;
    int32_t progress;
  };
  const Row rows[] = {{"les peutit Chats", true, 0}, {"les peutit Monstres", true, -1}, {"les peutit Invisible", false, 0}, {"les peutit Dophins", true, 0}};
  CollectionInfo config;
  for (int32_t i = 0; i < 4; ++i) {
    CollectionCategoryInfo category;
    category.Identifier = rows[i].id;
    category.Index = i;
    category.IsVisible = rows[i].visible;
    category.IsUnlocked = true;
    // Targets run from 1 to 4, which gives the four items a row expects.
    for (uint32_t target = 1; target <= 4; ++target) category.Items.push_back(CollectionItemInfo{rows[i].progress, target});
    config.Categories.push_back(std::move(category));
  }
  return config;
}

// An exception from the parser passes through to Load, which logs it. The assignment comes after
// the parse, so a failed one leaves the earlier configuration in place.
void CollectionConfigProviderFromAddressable::ParseConfig(const std::string& text) {
  config = Brovik::Multi::Collections::CollectionJson::ParseConfig(text);
}

void CollectionLoadingController::InitializeController() {
  // Forget lets the task run with nobody awaiting it, so Load has to deal with its own failures.
  Disposable.Add(requests->Subscribe([this](const ::Startup::WantToInitializeCollectionConfigs&) { Load(Token()).Forget(); }));
}

engine::tasks::Task<> CollectionLoadingController::Load(engine::tasks::CancellationToken token) {
  auto handle = assets->LoadAsync(provider->AddressableKey());
  std::string error;
  try {
    // A missing handle is turned into an exception so that it takes the same road as a failed
    // load: one log line, then the publish.
    if (!handle) throw std::runtime_error("the asset loader gave no handle");
    co_await engine::tasks::WaitForAsset(handle, token);
    if (!handle->Succeeded()) throw std::runtime_error(handle->Error());
    // The text is copied into a string of its own and parsed while the handle is still held; the
    // release follows below.
    provider->ParseConfig(std::string(handle->Text()));
  } catch (const engine::tasks::OperationCanceledException&) {
    // Cancellation ends quietly: the handle is released, and nothing is logged or published. This
    // handler stands before the general one, which would otherwise take a cancellation derived
    // from std::exception for a failed load.
    if (handle) handle->Release();
    co_return;
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  if (handle) handle->Release();
  // Without its configuration the collection is empty; the game still starts rather than wait for ever.
  if (!error.empty()) engine::core::Log::Error("[Startup] collections: " + provider->AddressableKey() + ": " + error);
  // Comes after the parse, so whoever hears it finds the provider already filled if the load
  // succeeded.
  loaded->Publish();
}

// --- The list ---

bool CollectionScrollCategoryExposer::Show(const CollectionScrollCategoryModel& model) {
  if (Background) Background->SetColor(model.color);
  if (TitleText) TitleText->SetText(model.CollectionName);
  // The item views are fixed when the row is built, so a model of another size can't be paired
  // with them. The title and background are already set by then, while the items keep what they
  // showed before.
  if (model.Items.size() != itemExposers.size()) {
    engine::core::Log::Error("Items and model lenght miss match");
    return false;
  }
  for (size_t i = 0; i < itemExposers.size(); ++i) {
    auto* item = itemExposers[i];
    // A complete item keeps -1 as its progress: it reads as its whole target.
    const auto& shown = model.Items[i];
    const int64_t done = shown.progress < 0 ? static_cast<int64_t>(shown.Total) : shown.progress;
    // With a total of 3, a progress of 1 reads 1/3 and a progress of -1 reads 3/3.
    if (item->text) item->text->SetText(std::to_string(done) + "/" + std::to_string(shown.Total));
    if (item->Background) item->Background->SetColor(model.Items[i].FakeImage);
  }
  return true;
}

void CollectionScrollAdapter::Repopulate(std::vector<CollectionScrollCategoryModel> next) {
  // The models must be in place before the switch changes, because the rebuild reads them through
  // RefreshVisualElement.
  models = std::move(next);
  if (!Enabled.Value()) {
    Enabled.SetValue(true);
    return;
  }
  // Every change of the switch rebuilds the list from its first row.
  Enabled.SetValue(false);
  Enabled.SetValue(true);
}

void CollectionScrollAdapter::RefreshVisualElement(int index, CollectionScrollCategoryExposer& view, RefreshReason reason) {
  const int count = static_cast<int>(models.size());
  view.isFirst = index == 0;
  view.isLast = index == count - 1 || count == 0;
  // The range check protects the access to models below: with three models, index 3 only hides the
  // row. A row that is being hidden isn't filled either.
  const bool show = reason != RefreshReason::Hide && reason != RefreshReason::HideInstant && index >= 0 && index < count;
  view.GetGameObject().SetActive(show);
  if (show) view.Show(models[static_cast<size_t>(index)]);
}

// --- The collection ---

void BasicCollectionController::InitializeController() {
  Disposable.Add(deps.loadingCompleted->Subscribe([this](const engine::rx::Unit&) {
    std::exception_ptr failure;
    // A failed load is logged and the list still refreshed; as long as the service isn't loaded,
    // Models returns nothing and the list is empty.
    if (deps.service->Load(deps.provider->Config()).TryGetErr(failure)) engine::core::Log::Exception(failure);
    UpdateCollectionVisualState();
  }));
  Disposable.Add(deps.menus->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
    // Progress may have changed since the menu was last open, so each opening builds the rows
    // anew, starting from the first.
    if (state.IsOpening(::Transitions::MenuType::CollectionMenu)) UpdateCollectionVisualState();
  }));
}

std::vector<CollectionScrollCategoryModel> BasicCollectionController::Models() const {
  std::vector<CollectionScrollCategoryModel> models;
  if (!deps.service->IsLoaded()) return models;
  const auto& categories = deps.service->GetCollection().Categories;
  for (size_t c = 0; c < categories.size(); ++c) {
    const auto& category = categories[c];
    // Hidden categories are skipped but keep their index, so row and category numbers can differ.
    // In the default configuration the third row is category 3, and its colours are taken from 3,
    // not 2.
    if (!category.IsVisible) continue;
    // Item -1 is no real item; it gives the category's background a noise point of its own, apart
    // from those of its items.
    CollectionScrollCategoryModel model{PlaceholderColour(static_cast<int32_t>(c), -1), category.Identifier, category.IsCompleted(), {}};
    for (size_t i = 0; i < category.Items.size(); ++i)
      model.Items.push_back({PlaceholderColour(static_cast<int32_t>(c), static_cast<int32_t>(i)), category.Items[i].Progress, category.Items[i].Target});
    models.push_back(std::move(model));
  }
  return models;
}

void BasicCollectionController::UpdateCollectionVisualState() {
  // The list is optional: in a scene without one the progress still works and only the display is
  // skipped.
  if (deps.list) deps.list->Repopulate(Models());
}

void BasicCollectionController::IncrementItem(int32_t categoryIndex, int32_t itemIndex) {
  std::exception_ptr failure;
  if (deps.service->IncrementItem(categoryIndex, itemIndex).TryGetErr(failure)) {
    // The failure arrives as a stored exception, so it is thrown again here to tell an already
    // complete item from other errors by type. The specific handler has to come first.
    try {
      std::rethrow_exception(failure);
    } catch (const Brovik::Multi::Collections::CollectionIncrementCompletedItemException&) {
      engine::core::Log::Error("[BasicCollection] item " + std::to_string(itemIndex) + " of category " + std::to_string(categoryIndex) +
                               " is already complete");
    } catch (const std::exception& error) {
      engine::core::Log::Error(std::string("[BasicCollection] ") + error.what());
    }
  }
  // Runs after a failure too, so the rows show what the service holds whatever the outcome.
  UpdateCollectionVisualState();
}

engine::rx::Disposable WantToDisplayCollectionMenuStream::SubscribeObserver(
    engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) {
  // Without a button there is nothing to listen to: the caller gets an empty subscription and the
  // observer is never called.
  if (!button) return engine::rx::Disposable();
  return (button->OnClick() | engine::rx::Select([](const engine::rx::Unit&) { return ::Transitions::WantToDisplayMenuParameters{false}; }))
      .SubscribeObserver(std::move(observer));
}

// --- Installation ---

void SampleCollectionsInstaller::InstallBindings(engine::di::Container& container) {
  using B = Common::BindingExtensions;
  container.Bind<CollectionConfigProviderFromAddressable>().FromInstance(std::make_shared<CollectionConfigProviderFromAddressable>(kConfigKey));
  // A single service for the container, so whoever resolves it works on the same progress. The
  // save file lies under the persistent data path, which is looked up when the service is first
  // made.
  container.Bind<CollectionService>()
      .FromMethod([](const engine::di::InjectContext& context) {
        const auto paths = context.Resolve<::User::ConfigPaths>();
        return std::make_shared<CollectionService>(context.Resolve<Common::IO::IIoService>(), paths->PersistentDataPath() / kSaveFile);
      })
      .AsSingle();
  // One object under two bindings: what is published on the concrete stream reaches those who
  // resolve only the interface. Two separate instances would leave them waiting.
  auto loaded = std::make_shared<CollectionConfigsInitializedStream>();
  container.Bind<CollectionConfigsInitializedStream>().FromInstance(loaded);
  // In place of the start-up chain's earlier answerer of the collections step.
  container.Rebind<Common::IObservable<::Startup::CollectionConfigsInitializedInfo>>().FromInstance(loaded);
  container.Rebind<::Transitions::IWantToDisplayCollectionMenuStream>().To<WantToDisplayCollectionMenuStream>().AsSingle();
  B::BindController<CollectionMenuAnimationRootController>(container);
  B::BindController<CollectionLoadingController>(container);
  container.Install<Plugins::RxInfiniteListV3::InfiniteListV3Installer<CollectionScrollCategoryExposer>>(std::string("CollectionMenu/List"));
  // Nothing needs to ask for this controller, so NonLazy has it created anyway; otherwise its
  // subscriptions might never be made.
  container.BindInterfacesAndSelfTo<BasicCollectionController>()
      .FromMethod([](const engine::di::InjectContext& context) {
        BasicCollectionController::Dependencies deps;
        deps.service = context.Resolve<CollectionService>();
        deps.provider = context.Resolve<CollectionConfigProviderFromAddressable>();
        deps.loadingCompleted = context.Resolve<::Loading::ILoadingCompletedStream>();
        deps.menus = context.Resolve<::Transitions::ICurrentMenuStateController>();
        // TryResolve leaves the pointer null when the scene has no such list, which
        // UpdateCollectionVisualState allows for.
        deps.list = context.TryResolve<CollectionScrollAdapter>("CollectionMenu/List");
        return std::make_shared<BasicCollectionController>(std::move(deps));
      })
      .AsSingle()
      .NonLazy();
}

// --- The view ---

void BuildCollectionMenuContent(engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
  using namespace engine::scene;
  using look::Palette;
  using look::TypeScale;
  Text& title = b.AddText(root, "Title", UiRect::At({0, 760}, {800, 110}), "Collection", TypeScale::kTitle);
  title.SetColor(Palette::kPaper);
  title.SetRaycastTarget(false);
  GameObject& holder = b.Ui("CollectionList", root, UiRect::At({0, -40}, {980, 1300}));
  RectMask2D& mask = holder.AddComponent<RectMask2D>();
  GameObject& container = b.Ui("Container", holder, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1300}});
  auto& list = holder.AddComponent<CollectionScrollAdapter>();
  list.Container = container.GetRectTransform();
  list.Mask = &mask;
  // Looked up through the parents, so root has to hang under the canvas already when this function
  // runs.
  list.ListCanvasScaler = root.GetComponentInParent<CanvasScaler>();
  list.ManualDragEnabled.SetValue(true);
  list.ListLinearDrag.SetValue(1);
  list.ListGeometricDrag.SetValue(0.999f);
  // Builds one row. It captures nothing, since it runs later, when the list wants a row, and the
  // locals of this function are gone by then.
  list.Prefab = std::make_shared<Prefab>("CollectionCategory", true, [](SceneBuilder& rb, GameObject& row) {
    UiRect{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {980, CollectionScrollCategoryExposer::kSize - 20}}.ApplyTo(*row.GetRectTransform());
    auto& view = row.AddComponent<CollectionScrollCategoryExposer>();
    view.Background = &rb.AddImage(row, "Background", UiRect::Stretch(), {}, Palette::kPanel);
    view.Background->SetRaycastTarget(false);
    GameObject& band = rb.Ui("TitleBand", row, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 64}});
    rb.AddImage(band, "Face", UiRect::Stretch(), {}, Palette::kPanel).SetRaycastTarget(false);
    view.TitleText = &rb.AddText(band, "TitleText", UiRect::Stretch(), "", TypeScale::kBody);
    view.TitleText->SetColor(Palette::kInk);
    view.TitleText->SetRaycastTarget(false);
    for (int i = 0; i < kItemsPerRow; ++i) {
      // The centres lie at x = -360, -120, 120 and 360. At a width of 200 that leaves 40 between
      // neighbours, and the outer edges at 460 stay within the row's half width of 490.
      GameObject& itemObject = rb.Ui("Item" + std::to_string(i), row, UiRect::At({-360.0f + 240.0f * static_cast<float>(i), -32}, {200, 130}));
      auto& item = itemObject.AddComponent<CollectionScrollItemExposer>();
      item.Background = &rb.AddImage(itemObject, "Background", UiRect::Stretch(), {}, Palette::kHidden);
      item.Background->SetRaycastTarget(false);
      GameObject& label = rb.Ui("Label", itemObject, UiRect::At({0, 0}, {120, 60}));
      look::AddPanel(rb, label, "Face", UiRect::Stretch(), Palette::kPaper, Palette::kPaper, look::kButtonRoundness);
      item.text = &rb.AddText(label, "Text", UiRect::Stretch(), "", TypeScale::kCaption);
      item.text->SetColor(Palette::kInk);
      item.text->SetRaycastTarget(false);
      // Show pairs views and items by position, so the order of creation from left to right is the
      // order of the category's items.
      view.itemExposers.push_back(&item);
    }
  });
  b.Bind("CollectionMenu/List", list);
}

void BuildCollectionHomeButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& root) {
  engine::scene::Button& button = Game::AddSampleButton(b, root, "OpenCollectionButton", "Collection", engine::scene::UiRect::At({-400, 150}, {240, 120}),
                                                        look::TypeScale::kCaption);
  // The name given here is the key the button is found by, apart from its object name, so changing
  // it means changing it wherever it is resolved.
  b.Bind("SplashMenu/OpenCollectionButton", button);
}

}  // namespace SampleGame::Scripts::Collection
