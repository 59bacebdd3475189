// Classes that take their dependencies as one Dependencies struct: the fields read, filled,
// checked by validation with the texts of Inject lists, and built by hand in tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/di/container.h"

namespace fields {
namespace di = engine::di;

// Binds classes whose constructor or Construct method takes a nested Dependencies struct, and
// checks what the container puts into each field. BindMenuParts supplies the common bindings for
// the two tests that resolve real objects; a third test fills the struct by hand without a
// container. The parameterised suite then binds small classes, compares the errors from Validate
// and checks whether Start throws. The order and the types of the fields are part of what is
// tested.
struct IStore {
  virtual ~IStore() = default;
  virtual int Saved() const = 0;
};
struct Store : IStore {
  // The default lets the container build a Store with no arguments, which then reports 1. The test
  // with fakes passes 4, so the two cannot be mistaken for each other.
  explicit Store(int saved = 1) : saved(saved) {}
  int Saved() const override { return saved; }
  int saved;
};
struct IClock {
  virtual ~IClock() = default;
};
struct Clock : IClock {};
struct IButton {
  virtual ~IButton() = default;
  virtual std::string Label() const = 0;
};
struct Button : IButton {
  explicit Button(std::string label) : label(std::move(label)) {}
  std::string Label() const override { return label; }
  std::string label;
};
enum class Slot { Reward = 1 };
struct IReward {
  virtual ~IReward() = default;
  virtual int Amount() const = 0;
};
// Each N is a class of its own, so several can be bound AsSingle in one container, and the amount
// tells which one arrived.
template <int N>
struct Reward : IReward {
  int Amount() const override { return N; }
};
struct IMachine {
  virtual ~IMachine() = default;
  virtual int State() const = 0;
};

// Every kind of field once.
struct Menu {
  // The type of a field alone decides how it is filled: a plain shared_ptr is required, Optional
  // may stay null, All gathers each binding of the type, and Lazy waits for Get().
  struct Dependencies {
    std::shared_ptr<IStore> store;
    di::Id<"Menu/Play", IButton> play;
    di::EnumId<Slot::Reward, IButton> rewardButton;
    di::Optional<IClock> clock;
    di::Optional<di::Id<"Menu/Back", IButton>> back;
    di::All<IReward> rewards;
    di::Lazy<IMachine> machine;
  };
  explicit Menu(Dependencies deps) : deps(std::move(deps)) {}
  Dependencies deps;
};

// Checked while compiling: the fields must read as the same list that Inject would spell out, in
// order of declaration, with the shared_ptr field reduced to plain IStore. Adding or moving a
// field in Menu::Dependencies means changing this list too.
static_assert(std::is_same_v<di::detail::FieldList<Menu::Dependencies>,
                             di::Deps<IStore, di::Id<"Menu/Play", IButton>, di::EnumId<Slot::Reward, IButton>,
                                      di::Optional<IClock>, di::Optional<di::Id<"Menu/Back", IButton>>,
                                      di::All<IReward>, di::Lazy<IMachine>>>);

struct Machine : IMachine {
  using Interfaces = di::Interfaces<IMachine>;
  int State() const override { return 7; }
};

// Leaves out IClock and the button "Menu/Back" on purpose, so the two optional fields have nothing
// to find and come out null.
void BindMenuParts(di::Container& c) {
  c.Bind<IStore>().To<Store>().AsSingle();
  c.Bind<IButton>().WithId("Menu/Play").FromInstance(std::make_shared<Button>("play"));
  c.Bind<IButton>().WithId(Slot::Reward).FromInstance(std::make_shared<Button>("reward"));
  // The order of these two statements is the order in which the rewards appear in the resolved
  // list, 1 before 2.
  c.Bind<IReward>().To<Reward<1>>().AsSingle();
  c.Bind<IReward>().To<Reward<2>>().AsSingle();
  c.BindInterfacesTo<Machine>().AsSingle();
}

TEST(DependenciesStruct, EachFieldIsResolvedAsItsTypeSays) {
  auto container = di::Container::Create();
  BindMenuParts(*container);
  container->Bind<Menu>().AsSingle();
  ASSERT_TRUE(container->Validate().Ok()) << container->Validate().ToString();
  container->Start();

  // The reference stays valid after the temporary pointer from Resolve is gone because the
  // container keeps the AsSingle Menu. For a transient Menu it would dangle.
  const Menu::Dependencies& deps = container->Resolve<Menu>()->deps;
  EXPECT_EQ(deps.store, container->Resolve<IStore>());
  EXPECT_EQ(deps.play->Label(), "play");
  EXPECT_EQ(deps.rewardButton->Label(), "reward");
  EXPECT_EQ(deps.clock, nullptr);
  EXPECT_EQ(deps.back, nullptr);
  ASSERT_EQ(deps.rewards.size(), 2u);
  EXPECT_EQ(deps.rewards[0]->Amount(), 1);
  EXPECT_EQ(deps.rewards[1]->Amount(), 2);
  EXPECT_EQ(deps.machine.Get(), container->Resolve<IMachine>());
}

// Explicit arguments come first, as with an Inject list; a scene object gets Construct(Dependencies).
struct Priced {
  struct Dependencies {
    std::shared_ptr<IStore> store;
  };
  Priced(int price, Dependencies deps) : price(price), deps(std::move(deps)) {}
  int price;
  Dependencies deps;
};
// Built by the test and not by the container, so it starts with an empty button and receives its
// dependencies through Construct when InjectInto is called.
struct Component {
  struct Dependencies {
    di::Id<"Menu/Play", IButton> play;
  };
  void Construct(Dependencies given) { deps = std::move(given); }
  Dependencies deps;
};

TEST(DependenciesStruct, ExplicitArgumentsAndConstructTakeTheStructToo) {
  auto container = di::Container::Create();
  BindMenuParts(*container);
  // The constructor receives 5 first and the filled struct after it, which gives a price of 5 and
  // a store that reports 1.
  container->Bind<Priced>().WithArguments(5).AsSingle();
  container->Start();
  auto priced = container->Resolve<Priced>();
  EXPECT_EQ(priced->price, 5);
  EXPECT_EQ(priced->deps.store->Saved(), 1);

  Component component;
  container->InjectInto(component);
  EXPECT_EQ(component.deps.play->Label(), "play");
}

// A test builds the struct itself: fakes of derived classes, lists in braces, a lazy object at hand.
TEST(DependenciesStruct, DesignatedInitialisersTakeFakes) {
  auto store = std::make_shared<Store>(4);
  auto machine = std::make_shared<Machine>();
  // Designated initialisers must follow the order in which the fields are declared, so moving a
  // field in Menu::Dependencies breaks this call as well.
  Menu menu({
      .store = store,
      .play = std::make_shared<Button>("play"),
      .rewardButton = nullptr,
      .clock = std::make_shared<Clock>(),
      .back = nullptr,
      .rewards = {std::make_shared<Reward<3>>(), std::make_shared<Reward<4>>()},
      .machine = machine,
  });
  EXPECT_EQ(menu.deps.store->Saved(), 4);
  EXPECT_EQ(menu.deps.play->Label(), "play");
  EXPECT_EQ(menu.deps.rewardButton, nullptr);
  EXPECT_NE(menu.deps.clock, nullptr);
  EXPECT_EQ(menu.deps.rewards.at(1)->Amount(), 4);
  // A lazy field given an object returns that object from Get() with no container involved.
  EXPECT_EQ(menu.deps.machine.Get(), machine);
}

// Validation sees the fields exactly as it sees an Inject list. Each case's class takes one field
// of type F, and has a name of its own for the error texts.
template <class F>
struct Takes {
  struct Dependencies {
    F field;
  };
  explicit Takes(Dependencies) {}
};
// Dependencies is inherited as a nested type, but the constructor that takes it has to be brought
// in by the using-declaration. The derived class exists so that the errors can say
// fields::NeedsStore and not a template's name.
struct NeedsStore : Takes<std::shared_ptr<IStore>> {
  using Takes::Takes;
};
struct MaybeClock : Takes<di::Optional<IClock>> {
  using Takes::Takes;
};
struct NeedsPlay : Takes<di::Id<"Menu/Play", IButton>> {
  using Takes::Takes;
};
struct AnyRewards : Takes<di::All<IReward>> {
  using Takes::Takes;
};
struct LaterStore : Takes<di::Lazy<IStore>> {
  using Takes::Takes;
};
struct Pong;
struct Ping : Takes<std::shared_ptr<Pong>> {
  using Takes::Takes;
};
// Written out because it has two fields. The unbound optional clock stands before ping and must
// neither be reported nor stop validation from reaching the circle behind it.
struct Pong {
  struct Dependencies {
    di::Optional<IClock> clock;
    std::shared_ptr<Ping> ping;
  };
  explicit Pong(Dependencies) {}
};
// The lazy side of a circle, as a menu machine and its request streams.
struct Requests : Takes<di::Lazy<IMachine>> {
  using Takes::Takes;
};
// Needs its Requests at once, while Requests reads IMachine lazily, so Requests can be built first
// and the machine after it.
struct ReadingMachine : IMachine {
  using Interfaces = di::Interfaces<IMachine>;
  struct Dependencies {
    std::shared_ptr<Requests> requests;
  };
  explicit ReadingMachine(Dependencies) {}
  int State() const override { return 1; }
};

struct ValidationCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*bind)(di::Container&);
  std::vector<std::string> errors;
  bool starts;  ///< a missing lazy field throws only on its first Get()
};

class DependenciesStructValidation : public testing::TestWithParam<ValidationCase> {};

TEST_P(DependenciesStructValidation, ReportsAsForAnInjectList) {
  auto container = di::Container::Create();
  GetParam().bind(*container);
  // The whole list is compared, so a case with no expected errors also fails on an unexpected one.
  EXPECT_EQ(container->Validate().errors, GetParam().errors);
  if (GetParam().starts) {
    EXPECT_NO_THROW(container->Start());
  } else {
    // A missing required field and a true circle must both make Start throw, not just fill the
    // report.
    EXPECT_THROW(container->Start(), di::ContainerError);
  }
}

// Each case binds the class under test NonLazy; otherwise Start would not build it and the cases
// that expect a throw would see none. LazyMissing has an error and still starts, because nothing
// calls Get(). The names become part of the test names, so they must be unique and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, DependenciesStructValidation,
    testing::Values(
        ValidationCase{"MissingRequired", [](di::Container& c) { c.Bind<NeedsStore>().AsSingle().NonLazy(); },
                       {"No binding for fields::IStore, required by fields::NeedsStore"}, false},
        ValidationCase{"OptionalUnbound", [](di::Container& c) { c.Bind<MaybeClock>().AsSingle().NonLazy(); }, {},
                       true},
        ValidationCase{"MissingId", [](di::Container& c) { c.Bind<NeedsPlay>().AsSingle().NonLazy(); },
                       {"No binding for fields::IButton with id \"Menu/Play\", required by fields::NeedsPlay"}, false},
        ValidationCase{"AllOfNone", [](di::Container& c) { c.Bind<AnyRewards>().AsSingle().NonLazy(); }, {}, true},
        ValidationCase{"LazyMissing", [](di::Container& c) { c.Bind<LaterStore>().AsSingle().NonLazy(); },
                       {"No binding for fields::IStore, required by fields::LaterStore"}, true},
        ValidationCase{"Cycle",
                       [](di::Container& c) {
                         // The first of the two statements and the NonLazy one, so the expected
                         // chain starts and ends at Ping.
                         c.Bind<Ping>().AsSingle().NonLazy();
                         c.Bind<Pong>().AsSingle();
                       },
                       {"Cycle in bindings: fields::Ping -> fields::Pong -> fields::Ping"}, false},
        ValidationCase{"LazyBreaksACycle",
                       [](di::Container& c) {
                         // Binding the interfaces matters here: the lazy field of Requests asks
                         // for IMachine, not for ReadingMachine, and would be reported as missing
                         // without it.
                         c.BindInterfacesAndSelfTo<ReadingMachine>().AsSingle().NonLazy();
                         c.Bind<Requests>().AsSingle();
                       },
                       {}, true}),
    [](const testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

}  // namespace fields
