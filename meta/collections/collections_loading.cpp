/*
 * Holds the two collections and runs the start-up step that fills them. A request starts a task
 * that fetches both packaged configurations, parses each into its entry, has each entry's service
 * load against it, and then publishes one answer. GameCollections is the shared state: the task
 * writes its entries, and the avatar draw service bound here takes its collection from them. A
 * configuration that fails is logged and replaced with an empty one so that the answer still
 * comes, while a cancel during the wait ends the task without one.
 */
#include "meta/collections/collections_loading.h"

#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/io/assets.h"
#include "engine/io/preferences.h"
#include "engine/tasks/asset_await.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/collections/collection_json.h"
#include "platform/localisation/localization_manager.h"
#include "shared/saves/config_paths.h"

namespace Brovik::Multi::Collections {

GameCollections::GameCollections(std::shared_ptr<::User::ConfigPaths> paths, std::shared_ptr<::Common::IO::IIoService> io) {
  // The image collection loads first, as its save comes first in the start-up's writes.
  entries.push_back({CollectionType::Image, "ImageCollectionConfig",
                     std::make_shared<CollectionService>(io, paths->PersistentDataPath() / "ImageCollection.json"), {}});
  entries.push_back({CollectionType::Avatar, "AvatarCollectionConfig",
                     std::make_shared<CollectionService>(io, paths->PersistentDataPath() / "AvatarCollection.json"), {}});
}

// Searches the entries in order and returns a reference into the vector, so the result holds only
// while that vector is not resized. Entries() hands out the same vector for writing.
const GameCollections::Entry& GameCollections::Find(CollectionType type) const {
  for (const Entry& entry : entries)
    if (entry.type == type) return entry;
  // The type goes into the message as its number, so a value cast from 2 reads "no collection of
  // type 2".
  throw std::out_of_range("no collection of type " + std::to_string(static_cast<int32_t>(type)));
}

CollectionsLoadingController::CollectionsLoadingController(
    std::shared_ptr<::Common::IObservable<::Startup::WantToInitializeCollectionConfigs>> requests,
    std::shared_ptr<engine::io::IAssetLoader> assets, std::shared_ptr<GameCollections> collections,
    std::shared_ptr<CollectionConfigsInitializedStream> loaded)
    : requests(std::move(requests)),
      assets(std::move(assets)),
      collections(std::move(collections)),
      loaded(std::move(loaded)) {}

void CollectionsLoadingController::InitializeController() {
  // Nobody awaits the task, so a failed configuration has to be caught and logged inside Load
  // itself.
  requests->Subscribe([this](const ::Startup::WantToInitializeCollectionConfigs&) { Load(Token()).Forget(); })
      .AddTo(Disposable);
}

engine::tasks::Task<> CollectionsLoadingController::Load(engine::tasks::CancellationToken token) {
  // Both loads run at once; parsing waits for both.
  std::vector<std::shared_ptr<engine::io::AssetHandle>> handles;
  for (const auto& entry : collections->Entries()) handles.push_back(assets->LoadAsync(entry.configKey));
  // Handles and entries are paired by index, so the entries must keep their order and number while
  // the task is suspended. Waiting in turn costs nothing, as the second asset goes on loading
  // during the first wait.
  for (size_t i = 0; i < handles.size(); ++i) {
    auto& entry = collections->Entries()[i];
    std::string error;
    try {
      if (!handles[i]) throw std::runtime_error("the asset loader gave no handle");
      co_await engine::tasks::WaitForAsset(handles[i], token);
      if (!handles[i]->Succeeded()) throw std::runtime_error(handles[i]->Error());
      // The text is copied and parsed while the handle is still held; the release comes further
      // down.
      entry.config = CollectionJson::ParseConfig(std::string(handles[i]->Text()));
    } catch (const engine::tasks::OperationCanceledException&) {
      for (const auto& handle : handles)
        if (handle) handle->Release();
      // Leaves before any save is touched or the answer is published, so a cancelled load does not
      // count as a finished step.
      co_return;
    } catch (const std::exception& failure) {
      error = failure.what();
    }
    if (handles[i]) handles[i]->Release();
    if (!error.empty()) {
      // Without its configuration a collection is empty; the game still starts rather than wait for ever.
      engine::core::Log::Error("[Startup] collections: " + entry.configKey + ": " + error);
      // The parse assigns only on success. After a repeated request the entry would otherwise keep
      // the configuration of the earlier load.
      entry.config = {};
    }
  }
  // Starts only when both configurations are settled, and goes through the image collection before
  // the avatars, in the constructor's order.
  for (auto& entry : collections->Entries()) {
    std::exception_ptr written;
    // An error from one service is logged and the loop goes on, so it stops neither the other
    // collection nor the answer.
    if (entry.service->Load(entry.config).TryGetErr(written)) engine::core::Log::Exception(written);
  }
  // Has to stay last: listeners take it to mean that both services have been loaded.
  loaded->Publish();
}

std::string CollectionLocalizationService::GetCollectionName(CollectionType collectionType,
                                                             const std::string& collectionIdentifier) const {
  switch (collectionType) {
    case CollectionType::Avatar:
      return localizationManager->Get("Avatar_Collection_" + collectionIdentifier);
    case CollectionType::Image:
      return localizationManager->Get("Image_Collection_" + collectionIdentifier);
  }
  // The switch has no default label, so a compiler can warn when a new enumerator is left out;
  // values cast from outside the enum end here.
  throw std::out_of_range("collectionType");
}

void CollectionInstaller::InstallBindings(engine::di::Container& container) {
  // One instance has to serve everyone, since the loading step writes into the entries that the
  // other users read.
  container.Bind<GameCollections>().AsSingle().NonLazy();
  // The same object is bound under its own type, for the controller that publishes, and under the
  // observable interface, for those who listen. Two objects would leave the listeners without an
  // answer.
  const auto loaded = std::make_shared<CollectionConfigsInitializedStream>();
  container.Bind<CollectionConfigsInitializedStream>().FromInstance(loaded);
  // This step's answer replaces a stand-in's bound before it.
  container.Rebind<::Common::IObservable<::Startup::CollectionConfigsInitializedInfo>>().FromInstance(loaded);
  ::Common::BindingExtensions::BindController<CollectionsLoadingController>(container);
  // Copied so that the lambda below captures the factory itself and not the installer, which then
  // need not outlive the binding.
  const TagSinkFactory makeTags = tags;
  // The dependencies are resolved inside the method and not while binding. An installer built
  // without a tag factory gives the service an empty sink.
  container.Bind<AvatarFragmentDrawService>()
      .FromMethod([makeTags](const engine::di::InjectContext& context) {
        return std::make_shared<AvatarFragmentDrawService>(
            context.Resolve<GameCollections>()->Service(CollectionType::Avatar),
            context.Resolve<engine::io::IPreferences>(), makeTags ? makeTags(context) : CollectionUnitTagSink{},
            CollectionDrawHelper::DeviceRandom());
      })
      .AsSingle();
  container.Bind<CollectionLocalizationService>().AsSingle();
}

}  // namespace Brovik::Multi::Collections
