#pragma once
/// The game's two collections (avatars, images) with their save files and
/// packaged configurations; the start-up step that loads both; their
/// localised names; the installer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/subject.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/observable_contract.h"
#include "meta/collections/avatar_collection.h"
#include "meta/collections/collection_service.h"
#include "platform/io/io_service.h"
#include "shared/saves/config_paths.h"
#include "shared/startup/startup_signals.h"

namespace engine::io {
class IAssetLoader;
class IPreferences;
}
namespace Localization {
class ILocalizationManager;
}
namespace User {
class ConfigPaths;
}

namespace Brovik::Multi::Collections {

class GameCollections {
 public:
  struct Entry {
    CollectionType type;
    std::string configKey;
    std::shared_ptr<CollectionService> service;
    CollectionInfo config;
  };
  using Inject = engine::di::Deps<::User::ConfigPaths, ::Common::IO::IIoService>;

  /// "AvatarCollection.json" and "ImageCollection.json" in the persistent data folder.
  GameCollections(std::shared_ptr<::User::ConfigPaths> paths, std::shared_ptr<::Common::IO::IIoService> io);

  const std::shared_ptr<CollectionService>& Service(CollectionType type) const { return Find(type).service; }
  const CollectionInfo& Config(CollectionType type) const { return Find(type).config; }
  std::vector<Entry>& Entries() { return entries; }

 private:
  const Entry& Find(CollectionType type) const;
  std::vector<Entry> entries;
};

/// The collections step's answer (a plain subject: no replay).
class CollectionConfigsInitializedStream final
    : public virtual ::Common::IObservable<::Startup::CollectionConfigsInitializedInfo> {
 public:
  engine::rx::Disposable SubscribeObserver(
      engine::rx::ObserverPtr<::Startup::CollectionConfigsInitializedInfo> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  void Publish() { subject.OnNext(::Startup::CollectionConfigsInitializedInfo{}); }

 private:
  engine::rx::Subject<::Startup::CollectionConfigsInitializedInfo> subject;
};

/// Answers the start-up chain's collections step once both configurations
/// are read and both saves merged and rewritten.
class CollectionsLoadingController final : public ::Common::AbstractController {
 public:
  using Inject = engine::di::Deps<::Common::IObservable<::Startup::WantToInitializeCollectionConfigs>,
                                  engine::io::IAssetLoader, GameCollections, CollectionConfigsInitializedStream>;

  CollectionsLoadingController(
      std::shared_ptr<::Common::IObservable<::Startup::WantToInitializeCollectionConfigs>> requests,
      std::shared_ptr<engine::io::IAssetLoader> assets, std::shared_ptr<GameCollections> collections,
      std::shared_ptr<CollectionConfigsInitializedStream> loaded);

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> Load(engine::tasks::CancellationToken token);

  std::shared_ptr<::Common::IObservable<::Startup::WantToInitializeCollectionConfigs>> requests;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<GameCollections> collections;
  std::shared_ptr<CollectionConfigsInitializedStream> loaded;
};

class CollectionLocalizationService {
 public:
  using Inject = engine::di::Deps<::Localization::ILocalizationManager>;
  explicit CollectionLocalizationService(std::shared_ptr<::Localization::ILocalizationManager> localizationManager)
      : localizationManager(std::move(localizationManager)) {}
  /// "Avatar_Collection_<identifier>" or "Image_Collection_<identifier>"; throws
  /// std::out_of_range naming "collectionType" for any other type.
  std::string GetCollectionName(CollectionType collectionType, const std::string& collectionIdentifier) const;

 private:
  std::shared_ptr<::Localization::ILocalizationManager> localizationManager;
};

/// Binds GameCollections, the loading step (in place of any earlier answerer
/// of it), the avatar grants with the new-avatar flag and the tags that
/// `tags` makes of the scene, and the collections' names.
class CollectionInstaller final : public engine::di::Installer {
 public:
  using TagSinkFactory = std::function<CollectionUnitTagSink(const engine::di::InjectContext&)>;
  explicit CollectionInstaller(TagSinkFactory tags = {}) : tags(std::move(tags)) {}
  void InstallBindings(engine::di::Container& container) override;

 private:
  TagSinkFactory tags;
};

}  // namespace Brovik::Multi::Collections
