// Lifecycle: creation of non-lazy singles, Initialize in binding order, Dispose in reverse, teardown.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"

namespace lifecycle {
namespace di = engine::di;

struct Journal {
  std::vector<std::string> lines;
};

// A controller that writes its life into the journal: "new X", "init X", "dispose X", "delete X".
template <class Tag>
struct Recorder : di::IInitializable, di::IDisposable {
  using Inject = di::Deps<Journal>;
  explicit Recorder(std::shared_ptr<Journal> journal) : journal(std::move(journal)) { Write("new"); }
  ~Recorder() override { Write("delete"); }
  void Initialize() override { Write("init"); }
  void Dispose() override { Write("dispose"); }
  void Write(const char* what) { journal->lines.push_back(std::string(what) + " " + Tag::name); }
  std::shared_ptr<Journal> journal;
};

struct TagA {
  static constexpr const char* name = "A";
};
struct TagB {
  static constexpr const char* name = "B";
};
struct TagC {
  static constexpr const char* name = "C";
};
struct TagDebug {
  static constexpr const char* name = "Debug";
};
using A = Recorder<TagA>;
using B = Recorder<TagB>;
using Debug = Recorder<TagDebug>;

// Bound before A but needs it: A is made first, yet initialised in binding order.
struct C : Recorder<TagC> {
  using Inject = di::Deps<Journal, A>;
  C(std::shared_ptr<Journal> journal, std::shared_ptr<A> a) : Recorder<TagC>(std::move(journal)), a(std::move(a)) {}
  std::shared_ptr<A> a;
};

struct Failing : di::IDisposable {
  void Dispose() override { throw std::runtime_error("dispose failed"); }
};

struct IPlain {
  virtual ~IPlain() = default;
};
struct PlainButInitializable : IPlain, di::IInitializable {
  void Initialize() override { ++initialised; }
  static inline int initialised = 0;
};

std::shared_ptr<di::Container> NewContainer(std::shared_ptr<Journal> journal) {
  auto container = di::Container::Create();
  container->Bind<Journal>().FromInstance(std::move(journal));
  return container;
}

}  // namespace lifecycle

using namespace lifecycle;

TEST(Container, MakesNonLazySinglesThenInitialisesInBindingOrderAndDisposesInReverse) {
  auto journal = std::make_shared<Journal>();
  auto container = NewContainer(journal);
  container->BindInterfacesAndSelfTo<C>().AsSingle().NonLazy();
  container->BindInterfacesAndSelfTo<A>().AsSingle().NonLazy();
  container->BindInterfacesAndSelfTo<B>().AsSingle().NonLazy();
  EXPECT_TRUE(journal->lines.empty());

  container->Start();
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"new A", "new C", "new B", "init C", "init A", "init B"}));

  journal->lines.clear();
  container->Dispose();
  EXPECT_EQ(journal->lines,
            (std::vector<std::string>{"dispose B", "dispose A", "dispose C", "delete B", "delete C", "delete A"}));
  EXPECT_EQ(container->State(), di::ContainerState::Disposed);
}

TEST(Container, ExecutionOrderRunsAnObjectBeforeTheOthers) {
  auto journal = std::make_shared<Journal>();
  auto container = NewContainer(journal);
  container->BindInterfacesTo<A>().AsSingle();
  container->BindInterfacesTo<Debug>().AsSingle();
  container->BindExecutionOrder<Debug>(-999);
  container->Start();
  journal->lines.clear();
  container->Dispose();
  // Initialisation ran Debug first, so teardown ends with it.
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"dispose A", "dispose Debug", "delete Debug", "delete A"}));
}

TEST(Container, InitialisesAnObjectOnceThoughTwoBindingsServeIt) {
  auto journal = std::make_shared<Journal>();
  auto container = NewContainer(journal);
  container->BindInterfacesAndSelfTo<A>().AsSingle();
  container->Bind<di::IInitializable>().To<A>().FromResolve();
  container->Start();
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"new A", "init A"}));
}

TEST(Container, OnlyBindingsOfTheInitialiseContractAreInitialised) {
  PlainButInitializable::initialised = 0;
  auto container = di::Container::Create();
  container->Bind<IPlain>().To<PlainButInitializable>().AsSingle().NonLazy();
  container->Start();
  EXPECT_EQ(PlainButInitializable::initialised, 0);
}

TEST(Container, AFailingDisposeIsLoggedAndTheOthersStillRun) {
  engine::core::ScopedLogCapture capture;
  auto journal = std::make_shared<Journal>();
  auto container = NewContainer(journal);
  container->BindInterfacesTo<A>().AsSingle();
  container->BindInterfacesTo<Failing>().AsSingle();
  container->BindInterfacesTo<B>().AsSingle();
  container->Start();
  journal->lines.clear();
  container->Dispose();
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"dispose B", "dispose A", "delete B", "delete A"}));
  ASSERT_EQ(capture->Count(engine::core::LogLevel::Exception), 1u);
  EXPECT_TRUE(capture->Contains("dispose failed"));
}

TEST(Container, DestructorDisposesAndAfterDisposalNothingResolves) {
  auto journal = std::make_shared<Journal>();
  {
    auto container = NewContainer(journal);
    container->BindInterfacesAndSelfTo<A>().AsSingle().NonLazy();
    container->Start();
  }
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"new A", "init A", "dispose A", "delete A"}));

  auto container = NewContainer(journal);
  container->Bind<A>().AsSingle();
  container->Start();
  container->Dispose();
  container->Dispose();
  try {
    container->Resolve<A>();
    FAIL();
  } catch (const di::ContainerError& error) {
    EXPECT_STREQ(error.what(), "The container has been disposed");
  }
}

TEST(Container, BindingsCloseWhenTheContainerStarts) {
  auto container = di::Container::Create();
  container->Start();
  try {
    container->Bind<Journal>().AsSingle();
    FAIL();
  } catch (const di::BindingError& error) {
    EXPECT_STREQ(error.what(), "Bindings are closed: the container has started");
  }
  EXPECT_THROW(container->Start(), di::ContainerError);
}

TEST(Container, AnInitializeThatThrowsStopsStartAndTeardownStillDisposes) {
  struct Throwing : di::IInitializable {
    void Initialize() override { throw std::runtime_error("init failed"); }
  };
  auto journal = std::make_shared<Journal>();
  auto container = NewContainer(journal);
  container->BindInterfacesTo<A>().AsSingle();
  container->BindInterfacesTo<Throwing>().AsSingle();
  container->BindInterfacesTo<B>().AsSingle();
  EXPECT_THROW(container->Start(), std::runtime_error);
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"new A", "new B", "init A"}));
  journal->lines.clear();
  container.reset();
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"dispose B", "dispose A", "delete B", "delete A"}));
}

// Shared objects live in their container's memory; whoever still holds one after the
// container is gone must keep a whole object, whatever its size or alignment.
namespace {
struct Small {
  int value = 7;
};
struct Large {
  std::array<int, 1024> values{};
  int value = 7;
};
struct alignas(64) Aligned {
  int value = 7;
};
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
  int value = 7;
};
}  // namespace

template <class T>
class ObjectsOutliveTheirContainer : public ::testing::Test {};
using ObjectKinds = ::testing::Types<Small, Large, Aligned, Counted>;
TYPED_TEST_SUITE(ObjectsOutliveTheirContainer, ObjectKinds);

TYPED_TEST(ObjectsOutliveTheirContainer, SingleCachedAndTransient) {
  std::vector<std::shared_ptr<TypeParam>> kept;
  for (int round = 0; round < 2; ++round) {  // the second container reuses the first one's memory
    auto container = di::Container::Create();
    container->Bind<TypeParam>().AsSingle();
    container->Bind<TypeParam>().WithId("cached").AsCached();
    container->Bind<TypeParam>().WithId("new").AsTransient();
    container->Start();
    kept.push_back(container->Resolve<TypeParam>());
    kept.push_back(container->Resolve<TypeParam>("cached"));
    kept.push_back(container->Resolve<TypeParam>("new"));
    EXPECT_EQ(container->Resolve<TypeParam>(), kept[kept.size() - 3]);
    for (std::size_t i = kept.size() - 3; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i]->value, 7);
      kept[i]->value = static_cast<int>(i);  // overwritten should the next container reuse its memory
    }
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i]->value, static_cast<int>(i));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(kept[i].get()) % alignof(TypeParam), 0u);
  }
  if constexpr (std::is_same_v<TypeParam, Counted>) {
    EXPECT_EQ(Counted::alive, 6);
    kept.clear();
    EXPECT_EQ(Counted::alive, 0);
  }
}

TEST(Container, DisposeLetsGoOfEveryInstanceHandedIn) {
  struct Thing {};
  auto taken = std::make_shared<Thing>();
  auto skipped = std::make_shared<Thing>();
  auto waiting = std::make_shared<Thing>();
  auto container = di::Container::Create();
  container->Bind<Thing>().FromInstance(taken);
  container->Bind<Thing>().FromInstance(skipped).IfNotBound();
  EXPECT_EQ(container->Resolve<Thing>(), taken);  // takes the two statements in
  container->Bind<Thing>().WithId("later").FromInstance(waiting);  // never taken in
  container->Dispose();
  EXPECT_EQ(taken.use_count(), 1);
  EXPECT_EQ(skipped.use_count(), 1);
  EXPECT_EQ(waiting.use_count(), 1);
}
