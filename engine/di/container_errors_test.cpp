// The exact texts of the container's run-time errors.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/di/container.h"

namespace ditest {
namespace di = engine::di;

struct IFoo {
  virtual ~IFoo() = default;
  virtual void Touch() = 0;
};
struct Foo : IFoo {
  void Touch() override {}
};
struct IBaz {
  virtual ~IBaz() = default;
  virtual void Touch() = 0;
};
struct IButton {
  virtual ~IButton() = default;
  virtual void Press() = 0;
};
enum class Slot { First = 1, Second = 2 };

struct Middle {
  using Inject = di::Deps<IBaz>;
  explicit Middle(std::shared_ptr<IBaz>) {}
};
struct Top {
  using Inject = di::Deps<Middle>;
  explicit Top(std::shared_ptr<Middle>) {}
};
struct Menu {
  using Inject = di::Deps<di::Id<"Menu/Play", IButton>>;
  explicit Menu(std::shared_ptr<IButton>) {}
};
struct Bar {
  using Inject = di::Deps<IFoo>;
  explicit Bar(std::shared_ptr<IFoo>) {}
};

struct CycleB;
struct CycleA {
  using Inject = di::Deps<CycleB>;
  explicit CycleA(std::shared_ptr<CycleB>) {}
};
struct CycleB {
  using Inject = di::Deps<CycleA>;
  explicit CycleB(std::shared_ptr<CycleA>) {}
};

struct Installed : di::Installer {
  using Inject = di::Deps<IFoo>;
  explicit Installed(std::shared_ptr<IFoo>) {}
  void InstallBindings(di::Container&) override {}
};

template <class E>
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const E& error) {
    return error.what();
  } catch (const std::exception& error) {
    return std::string("wrong error type: ") + error.what();
  }
  return "no error";
}

}  // namespace ditest

using namespace ditest;

TEST(Container, ResolutionErrorsNameTheTypesAndTheChain) {
  struct Case {
    const char* name;
    std::function<void(di::Container&)> bind;
    std::function<void(di::Container&)> resolve;
    std::string expected;
  };
  const Case cases[] = {
      {"missing at the top", [](di::Container&) {}, [](di::Container& c) { c.Resolve<IFoo>(); },
       "No binding for ditest::IFoo"},
      {"missing deep down", [](di::Container& c) { c.Bind<Top>().AsSingle(); c.Bind<Middle>().AsSingle(); },
       [](di::Container& c) { c.Resolve<Top>(); }, "No binding for ditest::IBaz, required by ditest::Top -> ditest::Middle"},
      {"missing text id", [](di::Container& c) { c.Bind<Menu>().AsSingle(); }, [](di::Container& c) { c.Resolve<Menu>(); },
       "No binding for ditest::IButton with id \"Menu/Play\", required by ditest::Menu"},
      {"missing enumeration id", [](di::Container& c) { c.Bind<IFoo>().To<Foo>().WithId(Slot::First); },
       [](di::Container& c) { c.Resolve<IFoo>(Slot::Second); }, "No binding for ditest::IFoo with id ditest::Slot(2)"},
      {"missing for an installer", [](di::Container&) {}, [](di::Container& c) { c.Install<Installed>(); },
       "No binding for ditest::IFoo, required by ditest::Installed"},
      {"cycle", [](di::Container& c) { c.Bind<CycleA>().AsSingle(); c.Bind<CycleB>().AsSingle(); },
       [](di::Container& c) { c.Resolve<CycleA>(); }, "Cycle in bindings: ditest::CycleA -> ditest::CycleB -> ditest::CycleA"},
      {"cycle of transients", [](di::Container& c) { c.Bind<CycleA>(); c.Bind<CycleB>(); },
       [](di::Container& c) { c.Resolve<CycleB>(); }, "Cycle in bindings: ditest::CycleB -> ditest::CycleA -> ditest::CycleB"},
      {"ambiguous",
       [](di::Container& c) {
         c.Bind<IFoo>().To<Foo>().AsCached();
         c.Bind<IFoo>().To<Foo>().AsCached();
         c.Bind<Bar>();
       },
       [](di::Container& c) { c.Resolve<Bar>(); }, "Ambiguous binding: 2 bindings for ditest::IFoo, required by ditest::Bar"},
  };
  for (const Case& test : cases) {
    auto container = di::Container::Create();
    test.bind(*container);
    EXPECT_EQ(ErrorOf<di::ContainerError>([&] { test.resolve(*container); }), test.expected) << test.name;
    // A failed build leaves nothing half made: the same request fails the same way again.
    EXPECT_EQ(ErrorOf<di::ContainerError>([&] { test.resolve(*container); }), test.expected) << test.name;
  }
}

TEST(Container, ErrorsHaveTheirOwnTypes) {
  auto container = di::Container::Create();
  container->Bind<CycleA>().AsSingle();
  container->Bind<CycleB>().AsSingle();
  EXPECT_THROW(container->Resolve<IFoo>(), di::MissingBindingError);
  EXPECT_THROW(container->Resolve<CycleA>(), di::CycleError);
}

TEST(Container, FaultyStatementsAreReportedWhenTakenIn) {
  struct Case {
    const char* name;
    std::function<void(di::Container&)> bind;
    std::string expected;
  };
  const Case cases[] = {
      {"no source for an interface", [](di::Container& c) { c.Bind<IFoo>().AsSingle(); },
       "The binding of ditest::IFoo has no source, and the container cannot build ditest::IFoo from its Inject list"},
      {"two sources",
       [](di::Container& c) { c.Bind<IFoo>().To<Foo>().FromNew().FromInstance(std::make_shared<Foo>()); },
       "The binding of ditest::IFoo has more than one source"},
      {"several contracts without a class", [](di::Container& c) { c.Bind<IFoo, IBaz>().WithId("x"); },
       "Bind<ditest::IFoo, ditest::IBaz with id \"x\">() needs To<T>() to name the class behind the contracts"},
      {"single twice",
       [](di::Container& c) {
         c.Bind<IFoo>().To<Foo>().AsSingle();
         c.Bind<Foo>().AsSingle();
       },
       "ditest::Foo is bound AsSingle twice in one container; use one statement with several contracts, or AsCached"},
      {"nothing to decorate", [](di::Container& c) { c.Decorate<IFoo>().With<Foo>(); },
       "Nothing to decorate: no binding for ditest::IFoo in this container"},
      {"null instance", [](di::Container& c) { c.Bind<IFoo>().FromInstance(std::shared_ptr<IFoo>()); },
       "FromInstance of ditest::IFoo was given no object"},
  };
  for (const Case& test : cases) {
    auto container = di::Container::Create();
    test.bind(*container);
    EXPECT_EQ(ErrorOf<di::BindingError>([&] { container->Start(); }), test.expected) << test.name;
  }
}
