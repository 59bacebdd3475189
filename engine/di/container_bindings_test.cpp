// Binding forms: contracts, sources, scopes, ids, lists, optional and method injection, installers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/container.h"

namespace bindings {
namespace di = engine::di;

// Contract bound in most of these tests. The number from `Value` shows which object was resolved:
// Foo gives 7, Controller 3, and OtherFoo the number it was built with, 1 by default.
struct IFoo {
  virtual ~IFoo() = default;
  virtual int Value() const = 0;
};
struct IBar {
  virtual ~IBar() = default;
};

// With two polymorphic bases, the IFoo and IBar parts of one Foo lie at different addresses. The
// container passes results around as `shared_ptr<void>` and casts them straight to the contract,
// so the stored pointer must already be the one for that contract.
struct Foo : IFoo, IBar {
  using Interfaces = di::Interfaces<IFoo, IBar>;
  Foo() { ++made; }
  int Value() const override { return 7; }
  // Shared by all tests in the process, so a test that counts must set it to 0 first.
  static inline int made = 0;
};

struct OtherFoo : IFoo {
  // The default lets the container build the class with no arguments; a test that needs to tell
  // objects apart passes its own number.
  explicit OtherFoo(int value = 1) : value(value) {}
  int Value() const override { return value; }
  int value;
};

// The list names IFoo only. The two lifecycle contracts are left to the base classes, so a binding
// for them shows that the container found them by itself.
struct Controller : IFoo, di::IInitializable, di::IDisposable {
  using Interfaces = di::Interfaces<IFoo>;
  int Value() const override { return 3; }
  void Initialize() override {}
  void Dispose() override {}
};

struct NeedsFoo {
  using Inject = di::Deps<IFoo>;
  explicit NeedsFoo(std::shared_ptr<IFoo> foo) : foo(std::move(foo)) {}
  std::shared_ptr<IFoo> foo;
};

enum class Slot { First = 1, Second = 2 };
// Has the same numeric value as Slot::First on purpose: an id compared by number alone would mix
// the two up.
enum class OtherSlot { First = 1 };

struct IButton {
  virtual ~IButton() = default;
  virtual std::string Label() const = 0;
};
struct Button : IButton {
  using Interfaces = di::Interfaces<IButton>;
  explicit Button(std::string label) : label(std::move(label)) {}
  std::string Label() const override { return label; }
  std::string label;
};

// Takes one constructor parameter for each entry of the list, in the same order: a text id, an
// enumeration id, an optional that may be null, and a list of all bindings without an id. Changing
// the order of one side means changing the other.
struct Menu {
  using Inject = di::Deps<di::Id<"SplashMenu/PlayButton", IButton>, di::EnumId<Slot::Second, IFoo>,
                          di::Optional<IBar>, di::All<IFoo>>;
  Menu(std::shared_ptr<IButton> play, std::shared_ptr<IFoo> second, std::shared_ptr<IBar> bar,
       std::vector<std::shared_ptr<IFoo>> all)
      : play(std::move(play)), second(std::move(second)), bar(std::move(bar)), all(std::move(all)) {}
  std::shared_ptr<IButton> play;
  std::shared_ptr<IFoo> second;
  std::shared_ptr<IBar> bar;
  std::vector<std::shared_ptr<IFoo>> all;
};

// Made by a scene (default constructed), injected through Construct.
struct Component {
  using Inject = di::Deps<IFoo, di::Optional<IButton>>;
  void Construct(std::shared_ptr<IFoo> foo, std::shared_ptr<IButton> button) {
    this->foo = std::move(foo);
    this->button = std::move(button);
    // Counted so that tests can tell one injection from none or from a repeated one.
    ++constructs;
  }
  std::shared_ptr<IFoo> foo;
  std::shared_ptr<IButton> button;
  int constructs = 0;
};

struct Service {
  using Inject = di::Deps<IFoo>;
  // Explicit arguments come first, the injected dependencies after them.
  Service(std::string key, int size, std::shared_ptr<IFoo> foo) : key(std::move(key)), size(size), foo(std::move(foo)) {}
  std::string key;
  int size;
  std::shared_ptr<IFoo> foo;
};

// `Current` hands out the same object each time, so a test can compare pointers to see which
// Holder a getter binding went through. Two Holders have different objects although both hold 42.
struct Holder {
  std::shared_ptr<OtherFoo> Current() const { return current; }
  std::shared_ptr<OtherFoo> current = std::make_shared<OtherFoo>(42);
};

struct Spawner {
  using Inject = di::Deps<di::Instantiator>;
  explicit Spawner(std::shared_ptr<di::Instantiator> instantiator) : instantiator(std::move(instantiator)) {}
  std::shared_ptr<di::Instantiator> instantiator;
};

// ---- installers ----
struct Log {
  std::vector<std::string> lines;
};

struct ListInstaller : di::Installer {
  explicit ListInstaller(std::string id) : id(std::move(id)) {}
  void InstallBindings(di::Container& container) override {
    // The text serves as both binding id and label, so the label read back proves which installer
    // argument reached the binding.
    container.Bind<IButton>().WithId(id).FromInstance(std::make_shared<Button>(id));
  }
  std::string id;
};

template <class T>
struct GenericInstaller : di::Installer {
  void InstallBindings(di::Container& container) override { container.Bind<T>().AsSingle(); }
};

struct FeatureInstaller : di::Installer {
  void InstallBindings(di::Container& container) override {
    // Install builds the installer with the string as its explicit argument and runs its bindings
    // before it returns. Its own pointer to this installer ends with the call, so the bindings
    // must not refer back to the installer object.
    container.Install<ListInstaller>(std::string("Menu/Themes/ThemeList"));
    container.Install<GenericInstaller<OtherFoo>>();
  }
};

}  // namespace bindings

using namespace bindings;

TEST(Container, BindsAContractToItsClassAndAClassToItself) {
  auto container = di::Container::Create();
  container->Bind<IFoo>().To<OtherFoo>().AsSingle();
  container->Bind<NeedsFoo>().AsTransient();
  EXPECT_EQ(container->Resolve<IFoo>()->Value(), 1);
  // NeedsFoo is made anew here, yet its dependency is the same object as the direct resolve,
  // because the scope of IFoo is set by its own binding.
  EXPECT_EQ(container->Resolve<NeedsFoo>()->foo, container->Resolve<IFoo>());
  // `To` names the class to build but does not bind that class as a contract.
  EXPECT_EQ(container->TryResolve<OtherFoo>(), nullptr);
}

TEST(Container, SeveralContractsOfOneStatementShareOneObject) {
  auto container = di::Container::Create();
  container->Bind<IFoo, IBar>().To<Foo>().AsSingle();
  auto foo = container->Resolve<IFoo>();
  // The two pointers have unrelated static types and different addresses, so both are cast back to
  // Foo before they are compared.
  EXPECT_EQ(dynamic_cast<Foo*>(foo.get()), dynamic_cast<Foo*>(container->Resolve<IBar>().get()));
}

TEST(Container, BindInterfacesToLeavesTheClassOutAndAddsLifecycleContracts) {
  auto container = di::Container::Create();
  container->BindInterfacesTo<Controller>().AsSingle();
  EXPECT_TRUE(container->HasBinding<IFoo>());
  EXPECT_TRUE(container->HasBinding<di::IInitializable>());
  EXPECT_TRUE(container->HasBinding<di::IDisposable>());
  EXPECT_FALSE(container->HasBinding<Controller>());
  // Only the interfaces were bound, so asking for the class itself is a missing binding even
  // though the container can build it.
  EXPECT_THROW(container->Resolve<Controller>(), di::MissingBindingError);
}

TEST(Container, BindInterfacesAndSelfToServesTheClassAndEveryInterfaceWithOneObject) {
  auto container = di::Container::Create();
  container->BindInterfacesAndSelfTo<Foo>().AsSingle();
  auto self = container->Resolve<Foo>();
  // The cast moves the Foo pointer to its IFoo part. Equality therefore proves both that there is
  // one object and that the container adjusted the address for the contract.
  EXPECT_EQ(static_cast<IFoo*>(self.get()), container->Resolve<IFoo>().get());
  EXPECT_EQ(static_cast<IBar*>(self.get()), container->Resolve<IBar>().get());
}

// Runs one row per scope on a fresh container. In the instance row AsTransient changes nothing,
// because the source hands back an object that already exists instead of making one.
TEST(Container, ScopesDecideHowManyObjectsAreMade) {
  struct Case {
    const char* name;
    void (*bind)(di::Container&);
    bool same;
  };
  const Case cases[] = {
      {"single", [](di::Container& c) { c.Bind<IFoo>().To<OtherFoo>().AsSingle(); }, true},
      {"cached", [](di::Container& c) { c.Bind<IFoo>().To<OtherFoo>().AsCached(); }, true},
      {"transient", [](di::Container& c) { c.Bind<IFoo>().To<OtherFoo>().AsTransient(); }, false},
      {"default is transient", [](di::Container& c) { c.Bind<IFoo>().To<OtherFoo>(); }, false},
      {"instance", [](di::Container& c) { c.Bind<IFoo>().FromInstance(std::make_shared<OtherFoo>()).AsTransient(); }, true},
  };
  for (const Case& test : cases) {
    auto container = di::Container::Create();
    test.bind(*container);
    // Both temporary pointers live until the whole expression ends, so a second transient object
    // cannot take the address of the first and look the same.
    EXPECT_EQ(container->Resolve<IFoo>() == container->Resolve<IFoo>(), test.same) << test.name;
  }
}

TEST(Container, NonLazyObjectsAreMadeAtStartAndLazyOnesOnFirstRequest) {
  Foo::made = 0;
  auto container = di::Container::Create();
  container->Bind<IFoo>().To<Foo>().AsSingle().NonLazy();
  // A separate statement holds its own object, apart from the IFoo single, so the first resolve of
  // Foo raises the count from 1 to 2.
  container->Bind<Foo>().AsCached();
  EXPECT_EQ(Foo::made, 0);
  container->Start();
  // Exactly 1: Start made the non-lazy object and left the cached one alone.
  EXPECT_EQ(Foo::made, 1);
  container->Resolve<Foo>();
  EXPECT_EQ(Foo::made, 2);
}

TEST(Container, SourcesInstanceMethodResolveAndGetter) {
  auto container = di::Container::Create();
  auto holder = std::make_shared<Holder>();
  container->Bind<Holder>().FromInstance(holder);
  container->Bind<Holder>().WithId("LeaderboardLoader").FromInstance(std::make_shared<Holder>());
  // Without an id the getter reads the Holder bound without one; the next statement names
  // "LeaderboardLoader" and takes the shared pointer instead of a reference.
  container->Bind<OtherFoo>().WithId("from getter").FromResolveGetter<Holder>([](Holder& h) { return h.Current(); });
  container->Bind<OtherFoo>()
      .WithId("from getter by id")
      .FromResolveGetter<Holder>("LeaderboardLoader",
                                 [](const std::shared_ptr<Holder>& h) { return h->Current(); });
  // Resolving IFoo follows a chain: the OtherFoo under "from getter", then the Holder without an
  // id, then its `current`. The result is the very object the test holds.
  container->Bind<IFoo>().To<OtherFoo>().FromResolve("from getter");
  container->Bind<std::string>().FromInstance("plain text");
  const std::type_info* seenRequester = nullptr;
  container->Bind<OtherFoo>()
      .WithId("from method")
      .FromMethod([&](const di::InjectContext& context) {
        // Set when the factory runs, not when it is bound. The pointer stays valid after the call
        // because type_info objects live until the program ends.
        seenRequester = context.ObjectType();
        return OtherFoo(context.Resolve<IFoo>()->Value() + 1);
      })
      .AsSingle();
  container->Bind<NeedsFoo>().FromMethod([](const di::InjectContext& context) {
    // Resolving through the context, not the container, makes NeedsFoo the requester seen by the
    // "from method" factory; a direct Resolve would pass null there.
    return std::make_shared<NeedsFoo>(context.Resolve<OtherFoo>("from method"));
  });

  EXPECT_EQ(container->Resolve<Holder>(), holder);
  EXPECT_EQ(container->Resolve<IFoo>(), holder->current);
  EXPECT_EQ(container->Resolve<OtherFoo>("from getter by id"),
            container->Resolve<Holder>("LeaderboardLoader")->current);
  EXPECT_NE(container->Resolve<OtherFoo>("from getter by id"), holder->current);
  EXPECT_EQ(*container->Resolve<std::string>(), "plain text");
  // The Holder's 42 arrives through IFoo, the "from method" factory adds 1, and NeedsFoo receives
  // 43.
  EXPECT_EQ(container->Resolve<NeedsFoo>()->foo->Value(), 43);
  ASSERT_NE(seenRequester, nullptr);
  // Compares the type_info objects by value, since one type is not guaranteed a single type_info
  // address.
  EXPECT_EQ(*seenRequester, typeid(NeedsFoo));
}

TEST(Container, WithArgumentsPassesExplicitArgumentsBeforeTheInjectedOnes) {
  auto container = di::Container::Create();
  container->Bind<IFoo>().To<OtherFoo>().AsSingle();
  // The two arguments fill `key` and `size`; the container supplies only the last parameter,
  // `foo`.
  container->Bind<Service>().WithArguments(std::string("key"), 16).AsSingle();
  auto service = container->Resolve<Service>();
  EXPECT_EQ(service->key, "key");
  EXPECT_EQ(service->size, 16);
  EXPECT_EQ(service->foo, container->Resolve<IFoo>());
}

TEST(Container, IdsOfTextAndOfEachEnumerationAreSeparateBindings) {
  auto container = di::Container::Create();
  container->Bind<IFoo>().FromInstance(std::make_shared<OtherFoo>(0));
  container->Bind<IFoo>().WithId("Menu/A").FromInstance(std::make_shared<OtherFoo>(10));
  container->Bind<IFoo>().WithId(Slot::First).FromInstance(std::make_shared<OtherFoo>(11));
  container->Bind<IFoo>().WithId(Slot::Second).FromInstance(std::make_shared<OtherFoo>(12));
  container->Bind<IFoo>().WithId(OtherSlot::First).FromInstance(std::make_shared<OtherFoo>(21));
  // Five bindings of IFoo exist, but a lookup without an id sees only the one bound without an id,
  // so it is not ambiguous.
  EXPECT_EQ(container->Resolve<IFoo>()->Value(), 0);
  EXPECT_EQ(container->Resolve<IFoo>("Menu/A")->Value(), 10);
  EXPECT_EQ(container->Resolve<IFoo>(Slot::First)->Value(), 11);
  EXPECT_EQ(container->Resolve<IFoo>(Slot::Second)->Value(), 12);
  EXPECT_EQ(container->Resolve<IFoo>(OtherSlot::First)->Value(), 21);
  EXPECT_EQ(container->TryResolve<IFoo>("Menu/B"), nullptr);
}

TEST(Container, DependencyListResolvesIdsOptionalsAndListsInBindingOrder) {
  auto container = di::Container::Create();
  container->Bind<IButton>().WithId("SplashMenu/PlayButton").FromInstance(std::make_shared<Button>("Play"));
  container->Bind<IFoo>().FromInstance(std::make_shared<OtherFoo>(1));
  container->Bind<IFoo>().To<Foo>().AsSingle();
  container->Bind<IFoo>().FromInstance(std::make_shared<OtherFoo>(3));
  // Bound under an id, so it fills `second` and stays out of the list: `all` holds 1, 7 and 3,
  // without this 2.
  container->Bind<IFoo>().WithId(Slot::Second).FromInstance(std::make_shared<OtherFoo>(2));
  container->Bind<Menu>().AsSingle();

  auto menu = container->Resolve<Menu>();
  EXPECT_EQ(menu->play->Label(), "Play");
  EXPECT_EQ(menu->second->Value(), 2);
  EXPECT_EQ(menu->bar, nullptr);
  ASSERT_EQ(menu->all.size(), 3u);
  EXPECT_EQ(menu->all[0]->Value(), 1);
  EXPECT_EQ(menu->all[1]->Value(), 7);
  EXPECT_EQ(menu->all[2]->Value(), 3);
  EXPECT_TRUE(container->ResolveAll<IBar>().empty());
  // The same three bindings that fill a list are an error for a single request, which has no rule
  // for choosing one.
  EXPECT_THROW(container->Resolve<IFoo>(), di::AmbiguousBindingError);
}

// Each contract logs when the container makes its object.
template <int N>
struct Logged {
  // N goes into the log when the object is made, so the log gives the order of creation and shows
  // what was never made.
  static std::shared_ptr<Logged> Make(std::vector<int>& log) {
    log.push_back(N);
    return std::make_shared<Logged>();
  }
};

// Mixes each kind of dependency, with a plain required one at the end, so that the log shows
// whether the kinds are resolved in list order or in groups.
struct Ordered {
  using Inject = di::Deps<Logged<1>, di::Lazy<Logged<2>>, di::All<Logged<3>>, di::Optional<Logged<4>>, Logged<5>>;
  Ordered(std::shared_ptr<Logged<1>> first, di::LazyRef<Logged<2>> lazy, std::vector<std::shared_ptr<Logged<3>>> all,
          std::shared_ptr<Logged<4>> optional, std::shared_ptr<Logged<5>> last)
      : first(std::move(first)), lazy(std::move(lazy)), all(std::move(all)), optional(std::move(optional)),
        last(std::move(last)) {}
  std::shared_ptr<Logged<1>> first;
  di::LazyRef<Logged<2>> lazy;
  std::vector<std::shared_ptr<Logged<3>>> all;
  std::shared_ptr<Logged<4>> optional;
  std::shared_ptr<Logged<5>> last;
};

// Has the same dependencies but receives them through Construct. Packing them into an Ordered lets
// one set of checks serve all the ways of building.
struct OrderedByConstruct {
  using Inject = Ordered::Inject;
  void Construct(std::shared_ptr<Logged<1>> first, di::LazyRef<Logged<2>> lazy,
                 std::vector<std::shared_ptr<Logged<3>>> all, std::shared_ptr<Logged<4>> optional,
                 std::shared_ptr<Logged<5>> last) {
    inner = std::make_shared<Ordered>(std::move(first), std::move(lazy), std::move(all), std::move(optional),
                                      std::move(last));
  }
  std::shared_ptr<Ordered> inner;
};

TEST(Container, DependenciesAreResolvedInListOrderAndAFailureStopsTheRest) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Ordered>(di::Container&)> build;
  };
  // Each row returns an Ordered by another route: constructor arguments, Construct on an object
  // the container makes, and Construct on an object that already exists.
  const Case cases[] = {
      {"constructor", [](di::Container& c) { return c.Instantiate<Ordered>(); }},
      {"Construct", [](di::Container& c) { return c.Instantiate<OrderedByConstruct>()->inner; }},
      {"existing object", [](di::Container& c) {
         OrderedByConstruct object;
         c.InjectInto(object);
         return object.inner;
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Declared before the containers because their factories hold a reference to it and must not
    // outlive it.
    std::vector<int> log;
    auto container = di::Container::Create();
    container->Bind<Logged<1>>().FromMethod([&] { return Logged<1>::Make(log); }).AsSingle();
    container->Bind<Logged<2>>().FromMethod([&] { return Logged<2>::Make(log); }).AsSingle();
    container->Bind<Logged<3>>().FromMethod([&] { return Logged<3>::Make(log); });
    container->Bind<Logged<3>>().FromMethod([&] { return Logged<3>::Make(log); });
    EXPECT_THROW(test.build(*container), di::MissingBindingError);
    // The trace is 1, nothing for the lazy 2, 3 twice for its two bindings, and nothing for the
    // unbound optional 4. Then 5 is required but not bound, which throws.
    EXPECT_EQ(log, (std::vector<int>{1, 3, 3}));

    auto late = di::Container::Create();
    late->Bind<Logged<1>>().FromMethod([&] { return Logged<1>::Make(log); }).AsSingle();
    late->Bind<Logged<2>>().FromMethod([&] { return Logged<2>::Make(log); }).AsSingle();
    late->Bind<Logged<3>>().FromMethod([&] { return Logged<3>::Make(log); });
    late->Bind<Logged<5>>().FromMethod([&] { return Logged<5>::Make(log); });
    // Drops the entries of the failed build so that the next comparison covers this container
    // alone.
    log.clear();
    std::shared_ptr<Ordered> made = test.build(*late);
    // The lazy one waits for its first Get; the missing optional one is null.
    EXPECT_EQ(log, (std::vector<int>{1, 3, 5}));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->first, nullptr);
    EXPECT_EQ(made->all.size(), 1u);
    EXPECT_EQ(made->optional, nullptr);
    EXPECT_NE(made->last, nullptr);
    // The first Get makes the single, and the direct resolve returns the same object whichever
    // side runs first. That is why 2 appears just once in the log below.
    EXPECT_EQ(made->lazy.Get(), late->Resolve<Logged<2>>());
    EXPECT_EQ(log, (std::vector<int>{1, 3, 5, 2}));
  }
}

TEST(Container, OptionalDependencyIsFilledWhenBound) {
  auto container = di::Container::Create();
  container->Bind<IFoo>().To<OtherFoo>().AsSingle();
  container->Bind<IButton>().FromInstance(std::make_shared<Button>("x"));
  // Lives on the stack: InjectInto takes a reference and calls Construct, without taking
  // ownership.
  Component component;
  container->InjectInto(component);
  EXPECT_EQ(component.foo, container->Resolve<IFoo>());
  ASSERT_NE(component.button, nullptr);
  EXPECT_EQ(component.button->Label(), "x");
}

TEST(Container, BuildsThroughConstructWhenNoConstructorTakesTheDependencies) {
  auto container = di::Container::Create();
  container->Bind<IFoo>().To<OtherFoo>().AsSingle();
  container->Bind<Component>().AsSingle();
  auto component = container->Resolve<Component>();
  // The container default-constructs the class, as no constructor takes its dependencies, and then
  // calls Construct exactly once.
  EXPECT_EQ(component->constructs, 1);
  EXPECT_EQ(component->foo, container->Resolve<IFoo>());
  EXPECT_EQ(component->button, nullptr);
}

TEST(Container, QueuedObjectsAreInjectedAtStartBeforeTheNonLazySingles) {
  auto container = di::Container::Create();
  auto component = std::make_shared<Component>();
  std::vector<std::string> order;
  // Queued before IFoo is bound. This works because the injection waits for Start, when all the
  // bindings are in place.
  container->QueueForInject(component);
  container->Bind<IFoo>()
      .FromMethod([&] {
        order.push_back("foo");
        return std::make_shared<OtherFoo>();
      })
      .AsSingle();
  container->Bind<NeedsFoo>()
      .FromMethod([&](const di::InjectContext& context) {
        // Logs before it resolves IFoo. Were this object made first, the log would read "non-lazy
        // before inject" and then "foo".
        order.push_back(component->foo ? "non-lazy after inject" : "non-lazy before inject");
        return std::make_shared<NeedsFoo>(context.Resolve<IFoo>());
      })
      .AsSingle()
      .NonLazy();
  EXPECT_EQ(component->constructs, 0);
  container->Start();
  EXPECT_EQ(component->constructs, 1);
  // Injecting the queued component makes the IFoo single, which logs "foo". NeedsFoo then finds
  // the component filled and reuses that single, so "foo" is not logged again.
  EXPECT_EQ(order, (std::vector<std::string>{"foo", "non-lazy after inject"}));
}

TEST(Container, InstantiateBuildsWithDependenciesWithoutHoldingTheObject) {
  auto container = di::Container::Create();
  container->Bind<IFoo>().To<OtherFoo>().AsSingle();
  auto service = container->Instantiate<Service>(std::string("k"), 2);
  EXPECT_EQ(service->foo, container->Resolve<IFoo>());
  std::weak_ptr<Service> weak = service;
  service.reset();
  // The test held the only strong pointer, so the object ends with it; a container that kept what
  // it instantiates would leave the weak pointer alive.
  EXPECT_TRUE(weak.expired());
}

TEST(Container, InstantiatorIsInjectableAndDoesNotKeepTheContainerAlive) {
  auto container = di::Container::Create();
  container->Bind<IFoo>().To<OtherFoo>().AsSingle();
  container->Bind<Spawner>().AsSingle();
  auto spawner = container->Resolve<Spawner>();
  auto made = spawner->instantiator->Instantiate<NeedsFoo>();
  EXPECT_EQ(made->foo, container->Resolve<IFoo>());

  Component component;
  // The injector casts the untyped pointer straight back to Component, so the address must be that
  // of a Component and not of some base part of another object.
  spawner->instantiator->InjectInto(di::Container::InjectorFor<Component>(), &component);
  EXPECT_EQ(component.foo, container->Resolve<IFoo>());

  // Ends the container while the test still holds the spawner. The instantiator keeps only a weak
  // pointer, so its next use throws instead of reaching a destroyed container.
  container.reset();
  EXPECT_THROW(spawner->instantiator->Instantiate<NeedsFoo>(), di::ContainerError);
}

TEST(Container, SceneObjectsAreBoundByTheirIdsAsThemselvesAndTheirInterfaces) {
  auto container = di::Container::Create();
  auto play = std::make_shared<Button>("Play");
  auto shop = std::make_shared<Button>("Shop");
  container->BindSceneObject("SplashMenu/PlayButton", play);
  container->BindSceneObject("SplashMenu/ShopButton", shop);
  EXPECT_EQ(container->Resolve<Button>("SplashMenu/PlayButton"), play);
  EXPECT_EQ(container->Resolve<IButton>("SplashMenu/ShopButton"), shop);
  // Scene objects are bound under their ids only, so a request without an id finds neither button.
  EXPECT_EQ(container->TryResolve<IButton>(), nullptr);
}

TEST(Container, InstallersInstallOtherInstallersInPlaceWithArguments) {
  auto container = di::Container::Create();
  container->Install<FeatureInstaller>();
  EXPECT_EQ(container->Resolve<IButton>("Menu/Themes/ThemeList")->Label(), "Menu/Themes/ThemeList");
  // Two resolves give one object, which shows that the AsSingle binding of the nested generic
  // installer took effect.
  EXPECT_EQ(container->Resolve<OtherFoo>(), container->Resolve<OtherFoo>());
}

// Enough classes to make the lookup tables grow several times over.
template <int N>
struct Numbered {
  int Value() const { return N; }
};

template <int... N>
void BindNumbered(di::Container& container, bool resolveEach, std::integer_sequence<int, N...>) {
  // The empty tag argument carries the number as a type, so `I` is deduced and can be used as a
  // template argument. The fold below calls this for 0, 1, 2 and so on, in order.
  auto bindOne = [&]<int I>(std::integral_constant<int, I>) {
    container.Bind<Numbered<I>>().AsSingle();
    // Each resolve makes the container take in the statement just made, so its tables grow one
    // binding at a time between lookups.
    if (resolveEach) {
      EXPECT_EQ(container.Resolve<Numbered<I>>()->Value(), I);  // taken in one by one
    }
  };
  (bindOne(std::integral_constant<int, N>{}), ...);
}

template <int... N>
int SumNumbered(di::Container& container, std::integer_sequence<int, N...>) {
  return (container.Resolve<Numbered<N>>()->Value() + ...);
}

TEST(Container, ManyBindingsTakenInAtOnceOrOneByOneAllResolveAndASecondSingleIsStillFound) {
  using Range = std::make_integer_sequence<int, 200>;
  for (const bool resolveEach : {false, true}) {
    auto container = di::Container::Create();
    BindNumbered(*container, resolveEach, Range{});
    // Start is inside the `try` below but this line is not: the repeated single is reported when
    // the statement is taken in, not when it is written.
    container->Bind<Numbered<0>>().AsSingle();  // the same class again, after every table has grown
    try {
      container->Start();
      // Reached only when Start does not throw. The explicit catch, in place of EXPECT_THROW, lets
      // the test check the message as well as the type.
      ADD_FAILURE() << "a second AsSingle of one class was taken in";
    } catch (const di::BindingError& error) {
      EXPECT_NE(std::string(error.what()).find("is bound AsSingle twice"), std::string::npos) << error.what();
    }

    // Uses a new container, as the first one holds the faulty binding and its Start has failed.
    auto clean = di::Container::Create();
    BindNumbered(*clean, resolveEach, Range{});
    clean->Start();
    // The classes return 0 to 199, so the sum is 19900; a lookup that found the wrong entry or
    // none would not pass unnoticed in most cases.
    EXPECT_EQ(SumNumbered(*clean, Range{}), 199 * 200 / 2) << "resolveEach " << resolveEach;
    EXPECT_EQ(clean->Resolve<Numbered<150>>(), clean->Resolve<Numbered<150>>());
  }
}
