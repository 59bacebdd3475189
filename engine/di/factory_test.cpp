// Factories and memory pools, alone and bound in the container.

#include "engine/di/factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/di/container.h"

namespace pools {
namespace di = engine::di;

struct ISprites {
  virtual ~ISprites() = default;
  virtual std::string Name() const = 0;
};
struct Sprites : ISprites {
  std::string Name() const override { return "sprites"; }
};

// A pooled row: hears its spawn arguments and its return.
struct Row : di::IPoolable<int, std::string> {
  using Inject = di::Deps<ISprites>;
  explicit Row(std::shared_ptr<ISprites> sprites) : sprites(std::move(sprites)) {}
  // Logs the arguments as text, so rank 1 and "alice" become "spawn 1 alice".
  void OnSpawned(int rank, std::string name) override { events.push_back("spawn " + std::to_string(rank) + " " + name); }
  void OnDespawned() override { events.push_back("despawn"); }
  std::shared_ptr<ISprites> sprites;
  std::vector<std::string> events;
};

// Does not derive from IPoolable, so the pool skips the spawn and despawn calls for it.
struct Marker {};

struct Enemy {
  using Inject = di::Deps<ISprites>;
  // The explicit level comes before the injected pointer, the order in which the container passes
  // them.
  Enemy(int level, std::shared_ptr<ISprites> sprites) : level(level), sprites(std::move(sprites)) {}
  int level;
  std::shared_ptr<ISprites> sprites;
};

}  // namespace pools

using namespace pools;

TEST(MemoryPool, PrefillsReusesAndTracksItsItems) {
  int made = 0;
  di::MemoryPool<Marker> pool({.initialSize = 2}, [&] {
    ++made;
    return std::make_shared<Marker>();
  });
  // The pool's constructor has already made both items, before any Spawn.
  EXPECT_EQ(made, 2);
  auto first = pool.Spawn();
  auto second = pool.Spawn();
  // The first two calls emptied the pool, so this one has to make a third item.
  auto third = pool.Spawn();
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool.NumActive(), 3u);
  EXPECT_EQ(pool.NumInactive(), 0u);
  pool.Despawn(second);
  EXPECT_EQ(pool.Spawn(), second);  // the last one returned comes out first
  // One item went back and came out again: 3 active plus 0 inactive, with nothing new made.
  EXPECT_EQ(pool.NumTotal(), 3u);
  EXPECT_EQ(made, 3);
}

TEST(MemoryPool, RefusesAnItemThatIsNotOutOfThePool) {
  di::MemoryPool<Marker> pool({}, [] { return std::make_shared<Marker>(); });
  auto item = pool.Spawn();
  pool.Despawn(item);
  // The first return removed the item from the active set, so the second finds nothing to erase
  // and throws before storing it again.
  EXPECT_THROW(pool.Despawn(item), std::logic_error);
  EXPECT_THROW(pool.Despawn(std::make_shared<Marker>()), std::logic_error);
  // Neither refused item was added.
  EXPECT_EQ(pool.NumInactive(), 1u);

  // With an initial size of 0 the create function is not called here, so its null result only
  // shows at the first Spawn.
  di::MemoryPool<Marker> empty({}, [] { return std::shared_ptr<Marker>(); });
  EXPECT_THROW(empty.Spawn(), std::logic_error);
}

TEST(MemoryPool, BoundPoolBuildsItemsThroughTheContainerAndPassesSpawnArguments) {
  auto container = di::Container::Create();
  container->Bind<ISprites>().To<Sprites>().AsSingle();
  container->BindMemoryPool<Row, int, std::string>({.initialSize = 1});
  container->Start();
  auto pool = container->Resolve<di::MemoryPool<Row, int, std::string>>();
  using RowPool = di::MemoryPool<Row, int, std::string>;
  // Resolving twice must give the same pool, or its items would not be shared.
  EXPECT_EQ(pool, container->Resolve<RowPool>());
  EXPECT_EQ(pool->NumInactive(), 1u);

  auto row = pool->Spawn(1, "alice");
  EXPECT_EQ(row->sprites, container->Resolve<ISprites>());
  pool->Despawn(row);
  EXPECT_EQ(pool->Spawn(2, "bob"), row);
  // One row holds all three events because it was reused, not rebuilt.
  EXPECT_EQ(row->events, (std::vector<std::string>{"spawn 1 alice", "despawn", "spawn 2 bob"}));
}

TEST(MemoryPool, BoundPoolCanUseItsOwnCreateFunction) {
  auto container = di::Container::Create();
  container->Bind<ISprites>().To<Sprites>().AsSingle();
  container->BindMemoryPool<Enemy>({.initialSize = 3}, [](di::Instantiator& instantiator) {
    // Only the level is given; the instantiator supplies the sprites.
    return instantiator.Instantiate<Enemy>(9);
  }).WithId("Enemies");
  auto pool = container->Resolve<di::MemoryPool<Enemy>>("Enemies");
  EXPECT_EQ(pool->NumInactive(), 3u);
  EXPECT_EQ(pool->Spawn()->level, 9);
}

TEST(Factory, BoundFactoryMakesANewObjectPerCallWithArgumentsAndDependencies) {
  auto container = di::Container::Create();
  container->Bind<ISprites>().To<Sprites>().AsSingle();
  // The int becomes the argument of Create and ends up as the enemy's level.
  container->BindFactory<Enemy, int>();
  auto factory = container->Resolve<di::Factory<Enemy, int>>();
  auto first = factory->Create(1);
  auto second = factory->Create(2);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->level, 2);
  // Each call makes a new enemy, but the single behind ISprites is shared.
  EXPECT_EQ(second->sprites, container->Resolve<ISprites>());
}
