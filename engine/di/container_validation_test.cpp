// The validation pass: every missing binding and every cycle reported, nothing made.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/container.h"

namespace validation {
namespace di = engine::di;

// Builds small graphs, sound and faulty, runs Validate on them and compares the reported errors as
// whole lists, so both wording and order count. The texts contain qualified type names, so
// renaming a type or the namespace changes what must be expected. Several constructors add to this
// shared counter, which lets a test show that validation constructed none of those objects; a test
// that reads it sets it to zero first.
int made = 0;

struct IConfig {
  virtual ~IConfig() = default;
  virtual int Get() const = 0;
};
struct Config : IConfig {
  Config() { ++made; }
  int Get() const override { return 1; }
};
struct IStore {
  virtual ~IStore() = default;
  virtual void Save() = 0;
};
struct IClock {
  virtual ~IClock() = default;
  virtual long Now() const = 0;
};
struct IButton {
  virtual ~IButton() = default;
  virtual void Press() = 0;
};

// Mixes one required dependency with two that may be absent. With just IConfig bound the graph is
// sound: the clock is then null and the list of buttons empty.
struct Screen : di::IInitializable {
  using Inject = di::Deps<IConfig, di::Optional<IClock>, di::All<IButton>>;
  Screen(std::shared_ptr<IConfig>, std::shared_ptr<IClock>, std::vector<std::shared_ptr<IButton>>) { ++made; }
  void Initialize() override {}
};
// Has two required dependencies, one of them under an id, so a container that binds neither must
// report two errors with the same chain.
struct Saver {
  using Inject = di::Deps<IStore, di::Id<"Menu/Play", IButton>>;
  Saver(std::shared_ptr<IStore>, std::shared_ptr<IButton>) { ++made; }
};
struct Game {
  using Inject = di::Deps<Saver>;
  explicit Game(std::shared_ptr<Saver>) { ++made; }
};

// Declared ahead because Pong's Inject list names it. Both sides of this pair need the finished
// other object, so neither could be built first.
struct Ping;
struct Pong {
  using Inject = di::Deps<Ping>;
  explicit Pong(std::shared_ptr<Ping>) { ++made; }
};
struct Ping {
  using Inject = di::Deps<Pong>;
  explicit Ping(std::shared_ptr<Pong>) { ++made; }
};

// Asks for exactly what KeyOwner asks for. The two differ in class alone, which is what a
// WhenInjectedInto condition looks at.
struct KeyUser {
  using Inject = di::Deps<di::Id<"IOEncryptionKey", std::string>>;
  explicit KeyUser(std::shared_ptr<std::string>) {}
};
struct KeyOwner {
  using Inject = di::Deps<di::Id<"IOEncryptionKey", std::string>>;
  explicit KeyOwner(std::shared_ptr<std::string>) {}
};

// Leaves IStore unbound in the sub-container. The parent in the test supplies the button but no
// store either, so one of Saver's two dependencies is found by looking upwards and the other
// nowhere.
struct NeedsStoreInstaller : di::Installer {
  void InstallBindings(di::Container& sub) override { sub.Bind<Saver>().AsSingle(); }
};

// An installer that checks its settings in the validation pass.
struct IconsInstaller : di::Installer, di::IValidatable {
  explicit IconsInstaller(std::vector<std::string> icons) : icons(std::move(icons)) {}
  void InstallBindings(di::Container&) override {}
  // Throws at the first empty name, and the exception's text becomes the report's entry unchanged.
  // With {"gold", ""} the first name passes and the second throws.
  void Validate() override {
    for (const std::string& icon : icons) {
      if (icon.empty()) {
        throw std::runtime_error("[LeaderboardGameServicesInstaller]: Icon can not be null");
      }
    }
  }
  std::vector<std::string> icons;
};

// The count is static because the container makes the object and the test never holds it.
struct CheckedService : di::IValidatable {
  void Validate() override { ++validated; }
  static inline int validated = 0;
};

// A menu machine reads its request streams, and each stream reads the machine:
// the stream's side is lazy, so both can be built and the circle is not an error.
struct IMachine {
  virtual ~IMachine() = default;
  virtual int State() const = 0;
};
struct Requests {
  using Inject = di::Deps<di::Lazy<IMachine>>;
  explicit Requests(di::LazyRef<IMachine> m) : machine(std::move(m)) {}
  di::LazyRef<IMachine> machine;
};
// The owning side of the circle: it holds its Requests by shared_ptr, so Requests must be built
// first, while Requests refers back through a LazyRef.
struct Machine : IMachine {
  using Inject = di::Deps<Requests>;
  using Interfaces = di::Interfaces<IMachine>;
  explicit Machine(std::shared_ptr<Requests> r) : requests(std::move(r)) {}
  int State() const override { return 7; }
  std::shared_ptr<Requests> requests;
};
struct LazyOrphan {
  using Inject = di::Deps<di::Lazy<IStore>>;
  explicit LazyOrphan(di::LazyRef<IStore> s) : store(std::move(s)) {}
  di::LazyRef<IStore> store;
};

TEST(Container, ALazyDependencyBreaksACircleButAMissingOneIsStillReported) {
  auto container = di::Container::Create();
  container->BindInterfacesAndSelfTo<Machine>().AsSingle().NonLazy();
  container->Bind<Requests>().AsSingle();
  const di::ValidationReport report = container->Validate();
  EXPECT_TRUE(report.Ok()) << report.ToString();
  container->Start();
  auto machine = container->Resolve<Machine>();
  // Resolved on first use, to the one machine (not a second one).
  EXPECT_EQ(machine->requests->machine.Get().get(), static_cast<IMachine*>(machine.get()));
  EXPECT_EQ(machine->requests->machine.Get()->State(), 7);
  // Held weakly: the circle owns nothing, so both go with their container.
  std::weak_ptr<Machine> gone = machine;
  std::weak_ptr<Requests> goneToo = machine->requests;
  // The test's own strong reference must go before the expiry checks, or it would keep the
  // machine, and through it the requests, alive.
  machine.reset();
  container->Dispose();
  container.reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_TRUE(goneToo.expired());

  auto orphan = di::Container::Create();
  orphan->Bind<LazyOrphan>().AsSingle().NonLazy();
  // Laziness delays the lookup, not the check: the missing store is reported in the same words as
  // for a plain dependency.
  EXPECT_EQ(orphan->Validate().errors,
            (std::vector<std::string>{"No binding for validation::IStore, required by validation::LazyOrphan"}));

  // The container gone, a first Get throws instead of touching it.
  di::LazyRef<IStore> late;
  {
    auto shortLived = di::Container::Create();
    shortLived->Bind<LazyOrphan>().AsSingle();
    // Resolving works although IStore is unbound, because a lazy dependency is not looked up when
    // its owner is built. The copied reference then outlives the container, which ends with this
    // block.
    late = shortLived->Resolve<LazyOrphan>()->store;
  }
  EXPECT_THROW(late.Get(), di::ContainerError);
}

}  // namespace validation

using namespace validation;

TEST(Container, ValidationOfASoundGraphMakesNothing) {
  made = 0;
  auto container = di::Container::Create();
  container->Bind<IConfig>().To<Config>().AsSingle().NonLazy();
  container->BindInterfacesAndSelfTo<Screen>().AsSingle().NonLazy();
  const di::ValidationReport report = container->Validate();
  EXPECT_TRUE(report.Ok()) << report.ToString();
  EXPECT_EQ(made, 0);
  container->Start();
  // One Config and one Screen, both made by Start.
  EXPECT_EQ(made, 2);
}

TEST(Container, ValidationReportsEveryMissingBindingAndEveryCycleWithTheChain) {
  made = 0;
  auto container = di::Container::Create();
  // Bound first, so the missing store and button are reported with the chain from Game through
  // Saver. Saver's own statement below does not add them a second time.
  container->Bind<Game>().AsSingle().NonLazy();
  container->Bind<Saver>().AsSingle();
  container->Bind<Ping>().AsSingle();
  container->Bind<Pong>().AsSingle();
  // The condition hides this text from classes other than KeyOwner, so KeyUser is reported as
  // lacking it while KeyOwner is not.
  container->Bind<std::string>().WithId("IOEncryptionKey").FromInstance("k").WhenInjectedInto<KeyOwner>();
  container->Bind<KeyOwner>().AsSingle();
  container->Bind<KeyUser>().AsSingle();

  const di::ValidationReport report = container->Validate();
  // The entries follow the order of the statements: Game's two, then the circle, reported once
  // from Ping though Pong is bound as well, then KeyUser.
  EXPECT_EQ(report.errors, (std::vector<std::string>{
                               "No binding for validation::IStore, required by validation::Game -> validation::Saver",
                               "No binding for validation::IButton with id \"Menu/Play\", required by validation::Game -> "
                               "validation::Saver",
                               "Cycle in bindings: validation::Ping -> validation::Pong -> validation::Ping",
                               "No binding for std::string with id \"IOEncryptionKey\", required by validation::KeyUser",
                           }));
  EXPECT_EQ(made, 0);
}

TEST(Container, ValidationReportsAmbiguityAndFaultyStatements) {
  auto container = di::Container::Create();
  // AsCached, because a class built by the container may be AsSingle just once per container. That
  // fault would get in the way of the ambiguity tested here.
  container->Bind<IConfig>().To<Config>().AsCached();
  container->Bind<IConfig>().To<Config>().AsCached();
  container->Bind<Screen>().AsSingle();
  // IStore is abstract and the statement names no source, so there is nothing to build. This fault
  // is in the statement itself and is listed ahead of the ambiguity, although it was bound last.
  container->Bind<IStore>().AsSingle();
  const di::ValidationReport report = container->Validate();
  EXPECT_EQ(report.errors,
            (std::vector<std::string>{
                "The binding of validation::IStore has no source, and the container cannot build validation::IStore "
                "from its Inject list",
                "Ambiguous binding: 2 bindings for validation::IConfig, required by validation::Screen",
            }));
}

TEST(Container, ValidationLooksIntoSubContainersAndTheirParents) {
  auto container = di::Container::Create();
  // The binding's presence is what counts here: the method returns null, yet the expected errors
  // do not mention IButton.
  container->Bind<IButton>().WithId("Menu/Play").FromMethod([]() -> std::shared_ptr<IButton> { return nullptr; });
  container->Bind<Saver>().FromSubContainerResolve().ByInstaller<NeedsStoreInstaller>();
  EXPECT_EQ(container->Validate().errors,
            (std::vector<std::string>{"No binding for validation::IStore, required by validation::Saver"}));
}

TEST(Container, ValidationRunsValidatablesOnlyOnASoundGraph) {
  CheckedService::validated = 0;
  auto container = di::Container::Create();
  container->Install<IconsInstaller>(std::vector<std::string>{"gold", ""});
  container->BindInterfacesTo<CheckedService>().AsSingle();
  EXPECT_EQ(container->Validate().errors,
            (std::vector<std::string>{"[LeaderboardGameServicesInstaller]: Icon can not be null"}));
  // The installer's exception does not keep the service's check from running, nor is that check
  // run twice.
  EXPECT_EQ(CheckedService::validated, 1);

  auto broken = di::Container::Create();
  broken->BindInterfacesTo<CheckedService>().AsSingle();
  broken->Bind<Game>().AsSingle();
  EXPECT_FALSE(broken->Validate().Ok());
  // Still 1 from the first container: with Saver unbound the second graph is unsound, so its
  // CheckedService was not asked.
  EXPECT_EQ(CheckedService::validated, 1);
}
