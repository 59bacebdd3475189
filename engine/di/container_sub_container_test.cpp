// Sub-containers (explicit, by installer, by method) exposing contracts to their parent, their
// forwarded lifecycle, and an application-wide parent whose objects outlive a scene's container.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"

namespace subcontainers {
namespace di = engine::di;

// Each test builds a parent container, attaches a sub-container or a child, and checks which
// contracts can be resolved from where, which object stands behind them and when lifecycle calls
// run. The results are read from a shared Journal, whose lines keep the order of calls, or from
// static counters. Those counters live as long as the process, so a test that reads them sets them
// to zero first. Sub-containers and their bindings are put in place before the parent's Start,
// since the parent refuses a new sub-container afterwards.
struct Journal {
  std::vector<std::string> lines;
};

struct IRewardsService {
  virtual ~IRewardsService() = default;
  virtual int StepCount() const = 0;
};
struct IRewardsReady {
  virtual ~IRewardsReady() = default;
};

// Serves its table under an id in the parent; its other interfaces plainly.
struct RewardsController : IRewardsService, IRewardsReady, di::IInitializable, di::IDisposable {
  using Interfaces = di::Interfaces<IRewardsService, IRewardsReady>;
  using Inject = di::Deps<Journal>;
  explicit RewardsController(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
  int StepCount() const override { return 5; }
  void Initialize() override { journal->lines.push_back("init rewards"); }
  void Dispose() override { journal->lines.push_back("dispose rewards"); }
  std::shared_ptr<Journal> journal;
};

struct ParentController : di::IInitializable {
  using Inject = di::Deps<Journal>;
  explicit ParentController(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}
  // The running count goes into the text, so a second Initialize on the same object would write
  // "init parent 2" and fail the comparison of the whole journal.
  void Initialize() override { journal->lines.push_back("init parent " + std::to_string(++count)); }
  std::shared_ptr<Journal> journal;
  int count = 0;
};

// ---- one collection per sub-container, under an enumeration id ----
enum class CollectionId { Avatar, Image };

struct ICollectionConfig {
  virtual ~ICollectionConfig() = default;
  virtual std::string Name() const = 0;
};
struct CollectionConfig : ICollectionConfig {
  explicit CollectionConfig(std::string name) : name(std::move(name)) {}
  std::string Name() const override { return name; }
  std::string name;
};
struct ICollectionService {
  virtual ~ICollectionService() = default;
  virtual std::string Describe() const = 0;
};
struct CollectionService : ICollectionService {
  using Interfaces = di::Interfaces<ICollectionService>;
  using Inject = di::Deps<ICollectionConfig, std::string>;
  CollectionService(std::shared_ptr<ICollectionConfig> config, std::shared_ptr<std::string> path)
      : config(std::move(config)), path(std::move(path)) {}
  std::string Describe() const override { return config->Name() + "@" + *path; }
  std::shared_ptr<ICollectionConfig> config;
  std::shared_ptr<std::string> path;
};

struct CollectionInnerInstaller : di::Installer {
  CollectionInnerInstaller(CollectionId id, std::string path) : id(id), path(std::move(path)) {}
  void InstallBindings(di::Container& sub) override {
    // CollectionService asks for ICollectionConfig without an id, so the parent's keyed config is
    // bound again here under none. The two differ in id, so this statement does not find itself.
    sub.Bind<ICollectionConfig>().FromResolve(id);  // looks into the parent under the same id
    // The text is bound without an id. Two installers can both do this because each writes into
    // its own sub-container; in one shared container CollectionService would face two candidates
    // for its path.
    sub.Bind<std::string>().FromInstance(path);
    sub.BindInterfacesTo<CollectionService>().AsSingle().NonLazy();
  }
  CollectionId id;
  std::string path;
};

struct CollectionServiceInstaller : di::Installer {
  CollectionServiceInstaller(CollectionId id, std::string path) : id(id), path(std::move(path)) {}
  void InstallBindings(di::Container& container) override {
    // The id serves twice: as the key of the service in the parent, and as an argument that tells
    // the inner installer which config to fetch. ByInstaller copies both arguments into the
    // statement, so building the sub-container does not depend on this installer still being
    // there.
    container.Bind<ICollectionService>()
        .WithId(id)
        .FromSubContainerResolve()
        .ByInstaller<CollectionInnerInstaller>(id, path)
        .AsCached()
        .NonLazy();
  }
  CollectionId id;
  std::string path;
};

// ---- a pool in a sub-container built by a method ----
struct RewardMarker {
  // Counting constructions lets the test tell a pool filled at Start from one filled while binding
  // or on first use.
  RewardMarker() { ++made; }
  static inline int made = 0;
};
using MarkerPool = di::MemoryPool<RewardMarker>;

// ---- a property served by a controller of the parent, exposed through a sub-container ----
struct LastPlayed {
  int level = 0;
};
struct LastPlayedLevelController {
  // Returns another owner of the same object, not a copy of LastPlayed, so the test can compare
  // pointers across both containers.
  std::shared_ptr<LastPlayed> LastLevelPlayed() const { return property; }
  std::shared_ptr<LastPlayed> property = std::make_shared<LastPlayed>();
};

// ---- application-wide and scene containers ----
struct IAdService {
  virtual ~IAdService() = default;
};
// The counters are static because the test must count over all instances and still read them after
// the containers have disposed theirs.
struct AdService : IAdService, di::IDisposable {
  using Interfaces = di::Interfaces<IAdService>;
  AdService() { ++made; }
  void Dispose() override { ++disposed; }
  static inline int made = 0;
  static inline int disposed = 0;
};
struct AdWrapper : di::IDisposable {
  using Inject = di::Deps<IAdService>;
  explicit AdWrapper(std::shared_ptr<IAdService> ads) : ads(std::move(ads)) {}
  void Dispose() override { ++disposed; }
  std::shared_ptr<IAdService> ads;
  static inline int disposed = 0;
};
struct ISceneThing {
  virtual ~ISceneThing() = default;
};
struct SceneThing : ISceneThing {};
// Bound in the application container although ISceneThing is bound in scenes alone, so that
// resolving it shows which container its dependencies are looked up in.
struct WantsSceneThing {
  using Inject = di::Deps<ISceneThing>;
  explicit WantsSceneThing(std::shared_ptr<ISceneThing> thing) : thing(std::move(thing)) {}
  std::shared_ptr<ISceneThing> thing;
};

}  // namespace subcontainers

using namespace subcontainers;

TEST(Container, SubContainerExposesAllInterfacesButOneAndThatOneUnderAnId) {
  auto journal = std::make_shared<Journal>();
  auto container = di::Container::Create();
  container->Bind<Journal>().FromInstance(journal);
  container->BindInterfacesTo<ParentController>().AsSingle();
  auto sub = container->CreateSubContainer();
  // Self is bound too, so that the test can fetch the concrete object from the sub-container and
  // compare addresses with what the parent returns.
  sub->BindInterfacesAndSelfTo<RewardsController>().AsSingle().NonLazy();
  // Forwards IRewardsReady and also the lifecycle contracts, which are added for any class derived
  // from them. IRewardsService is held back so that the next statement can bind it under an id.
  container->BindInterfacesExceptTo<RewardsController, IRewardsService>().FromSubContainerResolve(sub).AsSingle();
  container->Bind<IRewardsService>().WithId("EndGameRewards/NoThemes").FromSubContainerResolve(sub).AsSingle();
  container->Start();

  auto controller = sub->Resolve<RewardsController>();
  EXPECT_EQ(container->Resolve<IRewardsService>("EndGameRewards/NoThemes").get(), controller.get());
  // IRewardsReady is the second base, so its subobject does not start where the controller does.
  // The cast applies the same shift to the expected address.
  EXPECT_EQ(container->Resolve<IRewardsReady>().get(), static_cast<IRewardsReady*>(controller.get()));
  // A binding with an id does not answer a request without one, so the excepted interface stays
  // hidden under its plain type.
  EXPECT_EQ(container->TryResolve<IRewardsService>(), nullptr);
  EXPECT_EQ(container->TryResolve<RewardsController>(), nullptr);
  // The parent's own binding of the controller's lifecycle contracts meets the forwarded ones: one call each.
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"init parent 1", "init rewards"}));
  container->Dispose();
  EXPECT_EQ(journal->lines.back(), "dispose rewards");
  // Two init lines and one dispose line make three. A fourth would mean that Dispose reached the
  // controller once through the sub-container and again through the parent's forwarded contract.
  EXPECT_EQ(journal->lines.size(), 3u);
}

TEST(Container, SubContainersByInstallerServeOneCollectionEachUnderItsId) {
  auto container = di::Container::Create();
  container->Bind<ICollectionConfig>().WithId(CollectionId::Avatar).FromInstance(std::make_shared<CollectionConfig>("avatars"));
  container->Bind<ICollectionConfig>().WithId(CollectionId::Image).FromInstance(std::make_shared<CollectionConfig>("images"));
  container->Install<CollectionServiceInstaller>(CollectionId::Avatar, std::string("AvatarCollection.json"));
  container->Install<CollectionServiceInstaller>(CollectionId::Image, std::string("ImageCollection.json"));
  ASSERT_TRUE(container->Validate().Ok()) << container->Validate().ToString();
  container->Start();
  EXPECT_EQ(container->Resolve<ICollectionService>(CollectionId::Avatar)->Describe(), "avatars@AvatarCollection.json");
  EXPECT_EQ(container->Resolve<ICollectionService>(CollectionId::Image)->Describe(), "images@ImageCollection.json");
  // The paths stay inside the sub-containers: the parent resolves the services built from them but
  // not the texts themselves.
  EXPECT_EQ(container->TryResolve<std::string>(), nullptr);
}

TEST(Container, SubContainerByMethodHoldsAPoolMadeAtStart) {
  RewardMarker::made = 0;
  auto container = di::Container::Create();
  // The parent's own statement is not NonLazy. The pool is made at Start because the statement
  // inside the sub-container is.
  container->Bind<MarkerPool>()
      .FromSubContainerResolve()
      .ByMethod([](di::Container& sub) { sub.BindMemoryPool<RewardMarker>({.initialSize = 6}).NonLazy(); })
      .AsCached();
  EXPECT_EQ(RewardMarker::made, 0);
  container->Start();
  EXPECT_EQ(RewardMarker::made, 6);
  auto pool = container->Resolve<MarkerPool>();
  EXPECT_EQ(pool, container->Resolve<MarkerPool>());
  // Nothing has been taken from the pool, so all six objects made at Start are still inactive.
  EXPECT_EQ(pool->NumInactive(), 6u);
}

TEST(Container, ParentResolvesLazilyFromASubContainerThatReadsTheParent) {
  auto container = di::Container::Create();
  container->Bind<LastPlayedLevelController>().AsSingle().NonLazy();
  auto sub = container->CreateSubContainer();
  // The sub-container does not bind the controller itself, so this lookup climbs to the parent.
  // The parent's LastPlayed therefore goes down into the sub-container and back up to the
  // controller, which needs nothing further, so the path ends there.
  sub->Bind<LastPlayed>()
      .FromResolveGetter<LastPlayedLevelController>([](LastPlayedLevelController& c) { return c.LastLevelPlayed(); })
      .AsSingle();
  container->Bind<LastPlayed>().FromSubContainerResolve(sub).AsSingle();
  container->Start();
  EXPECT_EQ(container->Resolve<LastPlayed>(), container->Resolve<LastPlayedLevelController>()->property);
}

TEST(Container, SubContainerLifecycleBelongsToItsParent) {
  auto container = di::Container::Create();
  auto sub = container->CreateSubContainer();
  EXPECT_THROW(sub->Start(), di::ContainerError);
  EXPECT_THROW(sub->Dispose(), di::ContainerError);
  container->Start();
  EXPECT_EQ(sub->State(), di::ContainerState::Started);
  // A started container takes no new sub-container, unlike CreateChild, which the scene test calls
  // on a started application.
  EXPECT_THROW(container->CreateSubContainer(), di::BindingError);
}

TEST(Container, ApplicationWideBindingsOutliveASceneReload) {
  AdService::made = AdService::disposed = AdWrapper::disposed = 0;
  auto application = di::Container::Create();
  application->BindInterfacesTo<AdService>().AsSingle().NonLazy();
  // Not NonLazy, so Start leaves it alone and the missing ISceneThing comes up at the resolve
  // inside the loop. Built at Start, it would fail before any scene exists.
  application->Bind<WantsSceneThing>().AsTransient();
  application->Start();

  std::shared_ptr<IAdService> firstSceneAds;
  for (int load = 0; load < 2; ++load) {
    auto scene = application->CreateChild();
    scene->BindInterfacesAndSelfTo<AdWrapper>().AsSingle().NonLazy();
    scene->Bind<ISceneThing>().To<SceneThing>().AsSingle();
    scene->Start();
    auto ads = scene->Resolve<AdWrapper>()->ads;
    EXPECT_EQ(ads, application->Resolve<IAdService>());
    // The first round has no earlier scene to compare with; the second proves that both scenes
    // were given the same service.
    if (load == 1) {
      EXPECT_EQ(ads, firstSceneAds);
    }
    firstSceneAds = ads;
    // An application object is built from application bindings only, never a scene's.
    EXPECT_THROW(scene->Resolve<WantsSceneThing>(), di::MissingBindingError);
    scene->Dispose();
    // Each scene disposes its own wrapper, giving 1 after the first round and 2 after the second,
    // while the application's service stays at 0.
    EXPECT_EQ(AdWrapper::disposed, load + 1);
    EXPECT_EQ(AdService::disposed, 0);
  }
  EXPECT_EQ(AdService::made, 1);
  application->Dispose();
  // Dispose is called by the owning container and does not wait for the last reference:
  // firstSceneAds still holds the service here.
  EXPECT_EQ(AdService::disposed, 1);
}

TEST(Container, ChildKeepsItsParentAliveAndSubContainerDoesNot) {
  std::shared_ptr<di::Container> child;
  std::shared_ptr<di::Container> sub;
  {
    auto parent = di::Container::Create();
    parent->Bind<Journal>().AsSingle();
    child = parent->CreateChild();
    // The parent is a temporary that nothing else holds, so it is gone at the end of this
    // statement and the sub-container is left without it.
    sub = di::Container::Create()->CreateSubContainer();
  }
  // The parent's local pointer has gone out of scope, so the child itself must be holding it.
  // Neither was started; resolving does not need that here.
  EXPECT_NE(child->Resolve<Journal>(), nullptr);
  EXPECT_THROW(sub->Resolve<Journal>(), di::ContainerError);
}
