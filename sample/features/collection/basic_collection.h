#pragma once
/// The sample's collection example: one collection, "BASIC", over the
/// collections library. Its configuration is the packaged
/// "BasicCollectionConfig", read at the start-up chain's collections step;
/// its progress is kept in "BasicCollection.json". The collection menu lists
/// the visible categories, each with its items' progress on placeholder
/// colours drawn from Perlin noise; the home screen's collection button opens
/// it. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/io/assets.h"
#include "engine/rx/subject.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tasks/task.h"
#include "foundations/controllers/abstract_controller.h"
#include "meta/collections/collection_model.h"
#include "meta/collections/collection_service.h"
#include "shared/startup/startup_signals.h"
#include "ui/flow/loading/fake_loading_auto_load_next_scene_script.h"
#include "ui/flow/transitions/menu_animation_roots.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/lists/infinite/infinite_list_contracts.h"

namespace SampleGame::Scripts::Collection {

inline constexpr const char* kCollectionId = "BASIC";
inline constexpr const char* kSaveFile = "BasicCollection.json";
inline constexpr const char* kConfigKey = "BasicCollectionConfig";

using Brovik::Multi::Collections::CollectionInfo;
using Brovik::Multi::Collections::CollectionService;

struct CollectionScrollItemModel {
  engine::core::Color FakeImage;
  int32_t progress = 0;
  uint32_t Total = 0;
};
struct CollectionScrollCategoryModel {
  engine::core::Color color;
  std::string CollectionName;
  bool Completed = false;
  std::vector<CollectionScrollItemModel> Items;
};

/// The placeholder colour of item `item` of category `category` (-1: the category's own): the same on every run.
engine::core::Color PlaceholderColour(int32_t category, int32_t item);

/// The built-in configuration nothing loads: four categories of four items (targets 1 to 4).
struct BasicCollectionConfigProvider {
  static CollectionInfo GetDefaultCollectionConfig();
};

/// The configuration read from the packaged asset, once.
class CollectionConfigProviderFromAddressable {
 public:
  explicit CollectionConfigProviderFromAddressable(std::string addressableKey) : key(std::move(addressableKey)) {}
  const std::string& AddressableKey() const { return key; }
  /// Throws as the collections library's parser does.
  void ParseConfig(const std::string& text);
  const CollectionInfo& Config() const { return config; }

 private:
  std::string key;
  CollectionInfo config;
};

/// The answer of the collections step (a plain subject: no replay).
class CollectionConfigsInitializedStream final : public Common::IObservable<::Startup::CollectionConfigsInitializedInfo> {
 public:
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Startup::CollectionConfigsInitializedInfo> observer) override {
    return subject.SubscribeObserver(std::move(observer));
  }
  void Publish() { subject.OnNext({}); }

 private:
  engine::rx::Subject<::Startup::CollectionConfigsInitializedInfo> subject;
};

/// Loads the configuration at the collections step. An asset that cannot be
/// read leaves the collection empty, with an error line, and still answers.
class CollectionLoadingController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<::Startup::WantToInitializeCollectionConfigs>, engine::io::IAssetLoader,
                                  CollectionConfigProviderFromAddressable, CollectionConfigsInitializedStream>;
  CollectionLoadingController(std::shared_ptr<Common::IObservable<::Startup::WantToInitializeCollectionConfigs>> requests,
                              std::shared_ptr<engine::io::IAssetLoader> assets, std::shared_ptr<CollectionConfigProviderFromAddressable> provider,
                              std::shared_ptr<CollectionConfigsInitializedStream> loaded)
      : requests(std::move(requests)), assets(std::move(assets)), provider(std::move(provider)), loaded(std::move(loaded)) {}

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> Load(engine::tasks::CancellationToken token);
  std::shared_ptr<Common::IObservable<::Startup::WantToInitializeCollectionConfigs>> requests;
  std::shared_ptr<engine::io::IAssetLoader> assets;
  std::shared_ptr<CollectionConfigProviderFromAddressable> provider;
  std::shared_ptr<CollectionConfigsInitializedStream> loaded;
};

/// One item of a category row.
class CollectionScrollItemExposer : public engine::scene::Behaviour {
 public:
  engine::scene::Ref<engine::scene::Image> Background;
  engine::scene::Ref<engine::scene::Text> text;
};

/// One category row.
class CollectionScrollCategoryExposer final : public engine::scene::Behaviour, public Plugins::RxInfiniteListV3::IVisualElementExposer {
 public:
  static constexpr float kSize = 240;
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
  bool IsFirst() const override { return isFirst; }
  bool IsLast() const override { return isLast; }
  float Size() const override { return kSize; }

  /// Colour and title, then the items; false (logged) when the model's items do not match the view's.
  bool Show(const CollectionScrollCategoryModel& model);

  engine::scene::Ref<engine::scene::Image> Background;
  engine::scene::Ref<engine::scene::Text> TitleText;
  std::vector<CollectionScrollItemExposer*> itemExposers;
  bool isFirst = false;
  bool isLast = false;
};

/// The collection menu's list ("CollectionMenu/List"): the models it was last given, one row each.
class CollectionScrollAdapter final : public Plugins::RxInfiniteListV3::MonoInfiniteListConfiguration<CollectionScrollCategoryExposer> {
 public:
  void Repopulate(std::vector<CollectionScrollCategoryModel> models);
  const std::vector<CollectionScrollCategoryModel>& Models() const { return models; }
  void RefreshVisualElement(int index, CollectionScrollCategoryExposer& view, Plugins::RxInfiniteListV3::RefreshReason reason) override;
  void InformItemEvent(int, CollectionScrollCategoryExposer&, Plugins::RxInfiniteListV3::ItemEventInformation) override {}
  void HandleDragEvent(bool) override {}
  void HandleOverDragEvent(float) override {}

 private:
  std::vector<CollectionScrollCategoryModel> models;
};

class IDebugPanelBasicCollectionIncrementItem {
 public:
  virtual ~IDebugPanelBasicCollectionIncrementItem() = default;
  virtual void IncrementItem(int32_t categoryIndex, int32_t itemIndex) = 0;
};

class BasicCollectionController final : public Common::AbstractController, public IDebugPanelBasicCollectionIncrementItem {
 public:
  struct Dependencies {
    std::shared_ptr<CollectionService> service;
    std::shared_ptr<CollectionConfigProviderFromAddressable> provider;
    std::shared_ptr<::Loading::ILoadingCompletedStream> loadingCompleted;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menus;
    engine::di::Optional<engine::di::Id<"CollectionMenu/List", CollectionScrollAdapter>> list;
  };
  using Interfaces = engine::di::Interfaces<IDebugPanelBasicCollectionIncrementItem>;
  explicit BasicCollectionController(Dependencies deps) : deps(std::move(deps)) {}

  /// One fragment more; an error (an item already complete) is logged; the list is refreshed in every case.
  void IncrementItem(int32_t categoryIndex, int32_t itemIndex) override;
  /// The visible categories as the list shows them.
  std::vector<CollectionScrollCategoryModel> Models() const;
  void UpdateCollectionVisualState();

 protected:
  void InitializeController() override;

 private:
  Dependencies deps;
};

/// Shows and hides the collection menu's root with its transitions.
class CollectionMenuAnimationRootController final
    : public ::Transitions::MenuAnimationRootControllerOf<::Transitions::MenuType::CollectionMenu, "CollectionMenu/AnimationRoot"> {
 public:
  using MenuAnimationRootControllerOf::MenuAnimationRootControllerOf;
};

/// The home screen's collection button asks for the collection menu, without an interstitial.
class WantToDisplayCollectionMenuStream final : public ::Transitions::IWantToDisplayCollectionMenuStream {
 public:
  using Inject = engine::di::Deps<engine::di::Optional<engine::di::Id<"SplashMenu/OpenCollectionButton", engine::scene::Button>>>;
  using Interfaces = engine::di::Interfaces<::Transitions::IWantToDisplayCollectionMenuStream>;
  explicit WantToDisplayCollectionMenuStream(std::shared_ptr<engine::scene::Button> button) : button(std::move(button)) {}
  engine::rx::Disposable SubscribeObserver(engine::rx::ObserverPtr<::Transitions::WantToDisplayMenuParameters> observer) override;

 private:
  std::shared_ptr<engine::scene::Button> button;
};

/// The collection, its loading step (in place of the start-up chain's earlier answerer), its menu request and its list.
class SampleCollectionsInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// The collection menu's title and list under its root.
void BuildCollectionMenuContent(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// "Collection" ("SplashMenu/OpenCollectionButton") at the home screen's left.
void BuildCollectionHomeButton(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace SampleGame::Scripts::Collection
