// The scene's container: objects bound by id, instantiation with injection,
// and prefabs in scenes without a container.

#include "engine/scene/scene_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/prefab.h"
#include "engine/scene/test_kit.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

// The dependency the tests inject. Its text tells where an instance came from: "hello" from
// Greeting, "from the scene" from the component Exposer.
class IGreeting {
 public:
  virtual ~IGreeting() = default;
  virtual std::string Text() const = 0;
};
class Greeting final : public IGreeting {
 public:
  std::string Text() const override { return "hello"; }
};

/// A component that declares what it needs; the container fills it before it wakes.
class Label : public Behaviour {
 public:
  using Inject = di::Deps<IGreeting>;
  void Construct(std::shared_ptr<IGreeting> greeting) { greeting_ = std::move(greeting); }
  std::string seenAtAwake;
  const std::shared_ptr<IGreeting>& Greeting() const { return greeting_; }

 protected:
  // Records the state at this moment, not later: an injection that came after waking would still
  // fill greeting_, but leave "(not injected)" here.
  void Awake() override { seenAtAwake = greeting_ ? greeting_->Text() : "(not injected)"; }

 private:
  std::shared_ptr<IGreeting> greeting_;
};

/// The same, its dependencies written once as a struct.
class StructLabel : public Behaviour {
 public:
  // Stands in for an Inject list: this component declares no such alias, and Construct takes the
  // struct whole.
  struct Dependencies {
    std::shared_ptr<IGreeting> greeting;
  };
  void Construct(Dependencies dependencies) { deps_ = std::move(dependencies); }
  std::string seenAtAwake;

 protected:
  void Awake() override { seenAtAwake = deps_.greeting ? deps_.greeting->Text() : "(not injected)"; }

 private:
  Dependencies deps_;
};

/// A scene component exposed to controllers through an interface.
class Exposer : public Behaviour, public IGreeting {
 public:
  using Interfaces = di::Interfaces<IGreeting>;
  std::string Text() const override { return "from the scene"; }
};

/// A controller that reaches a scene object by id and instantiates prefabs.
class SpawnController : public di::IInitializable {
 public:
  using Inject = di::Deps<di::Id<"Menu/Root", GameObject>, SceneContext>;
  // The parameters follow the order of the Inject list: the object bound as "Menu/Root", then the
  // context, which SceneContext::Start binds in its own container.
  SpawnController(std::shared_ptr<GameObject> root, std::shared_ptr<SceneContext> context)
      : root_(std::move(root)), context_(std::move(context)) {}
  void Initialize() override {
    // Shared by every controller instance, which works because the builder function captures
    // nothing.
    static const Prefab item("Item", false, [](SceneBuilder&, GameObject& object) { object.AddComponent<Label>(); });
    // Initialize runs after the scene has woken, so the root is awake and the copy is injected and
    // woken before this call returns.
    spawned = &context_->Instantiate(item, &root_->GetTransform());
  }
  GameObject* spawned = nullptr;

 private:
  std::shared_ptr<GameObject> root_;
  std::shared_ptr<SceneContext> context_;
};

TEST(SceneContext, InjectsSceneComponentsBeforeTheyWake) {
  TestBed bed;
  Label* label = nullptr;
  StructLabel* structLabel = nullptr;
  // The pointers are taken while the objects are still dormant; by the time Load returns,
  // injection and Awake have both happened.
  bed.Load(
      [&](SceneBuilder& b) {
        label = &b.Object("Root").AddComponent<Label>();
        structLabel = &b.Object("Other").AddComponent<StructLabel>();
      },
      [](di::Container& c) { c.Bind<IGreeting>().To<Greeting>().AsSingle(); });
  ASSERT_NE(label->Greeting(), nullptr);
  EXPECT_EQ(label->seenAtAwake, "hello");
  EXPECT_EQ(structLabel->seenAtAwake, "hello") << "a Dependencies struct is filled like an Inject list";
}

TEST(SceneContext, InstantiatesPrefabsWithInjectionUnderABoundObject) {
  TestBed bed;
  std::shared_ptr<SpawnController> controller;
  // Binds the object itself rather than a component, through Bind's GameObject overload.
  Scene& scene = bed.Load([&](SceneBuilder& b) { b.Bind("Menu/Root", b.Object("Root")); },
                          [&](di::Container& c) {
                            c.Bind<IGreeting>().To<Greeting>().AsSingle();
                            // NonLazy has the controller made during the start, its bound
                            // interface gets Initialize called, and the self binding lets the
                            // Resolve below find it. AsSingle makes that the same instance that
                            // did the spawning.
                            c.BindInterfacesAndSelfTo<SpawnController>().AsSingle().NonLazy();
                          });
  controller = scene.Context()->Container().Resolve<SpawnController>();
  ASSERT_NE(controller->spawned, nullptr);
  EXPECT_EQ(controller->spawned->Parent(), scene.Find("Root"));
  Label* label = controller->spawned->GetComponent<Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->seenAtAwake, "hello") << "injected, then woken, inside Instantiate";
  EXPECT_TRUE(label->IsActiveAndEnabled());
}

TEST(SceneContext, ResolvesSceneObjectsBoundByTheirIdAndInterfaces) {
  TestBed bed;
  // No installer is given: the recorded binding alone is enough for SceneManager::Load to make a
  // container.
  Scene& scene = bed.Load([&](SceneBuilder& b) { b.Bind("SplashMenu/PlayButton", b.Object("Play").AddComponent<Exposer>()); });
  di::Container& container = scene.Context()->Container();
  // One Bind call registers the component twice under the same id, as IGreeting through its
  // Interfaces list and as Exposer.
  EXPECT_EQ(container.Resolve<IGreeting>("SplashMenu/PlayButton")->Text(), "from the scene");
  EXPECT_NE(container.Resolve<Exposer>("SplashMenu/PlayButton"), nullptr);
}

// SpawnController is non-lazy and needs "Menu/Root", which this builder doesn't bind either. The
// failure therefore arises in SceneContext::Start, while the context still holds the build scope.
TEST(SceneContext, AContainerThatCannotStartLeavesNoSceneBehind) {
  TestBed bed;
  // Label needs an IGreeting that nothing binds: the container refuses to start.
  EXPECT_THROW(bed.Load([](SceneBuilder& b) { b.Object("Root").AddComponent<Label>(); },
                        [](di::Container& c) { c.BindInterfacesAndSelfTo<SpawnController>().AsSingle().NonLazy(); }),
               std::exception);
  // SceneManager::Load unloads the half-built scene before it rethrows.
  EXPECT_EQ(bed.Scenes().ActiveScene(), nullptr);
  // Frames without a scene have to pass quietly: the update passes return early when none is
  // active.
  bed.RunFrames(2);
  Label* label = nullptr;
  bed.Load([&](SceneBuilder& b) { label = &b.Object("Root").AddComponent<Label>(); },
           [](di::Container& c) { c.Bind<IGreeting>().To<Greeting>().AsSingle(); });
  EXPECT_EQ(label->seenAtAwake, "hello") << "the next scene loads as usual";
}

TEST(Prefab, InstantiatesAndWakesInASceneWithoutAContainer) {
  // Declared before the bed and so destroyed after it: the prefab's function writes here by
  // reference, and the scene must be gone before the log is.
  std::vector<std::string> log;
  TestBed bed;
  // With no builder function, installer or bindings, the scene gets no container and Instantiate
  // has nothing to inject from.
  Scene& scene = bed.Load({});
  const Prefab cell("Cell", true, [&](SceneBuilder& b, GameObject& root) {
    root.AddComponent<testkit::LifecycleProbe>(log, "Cell", false);
    b.AddImage(root, "Tile", UiRect::Stretch());
    log.push_back("built");
  });
  GameObject& a = Instantiate(scene, cell);
  GameObject& b = Instantiate(cell, a.GetTransform());
  // The probe is added before "built" is logged, yet its Awake comes after: waking is held back
  // until the whole copy stands, even under a parent that is already awake.
  EXPECT_EQ(log, (std::vector<std::string>{"built", "Cell:Awake", "Cell:OnEnable", "built", "Cell:Awake", "Cell:OnEnable"}))
      << "each copy is built whole, then woken";
  EXPECT_NE(a.GetRectTransform(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_NE(b.Find("Tile"), nullptr);
  log.clear();
  GameObject& hidden = Instantiate(scene, cell, nullptr, false);
  EXPECT_EQ(log, (std::vector<std::string>{"built"})) << "an inactive copy wakes only when activated";
  // No frame runs in between, so Awake and OnEnable must happen inside SetActive itself. The log
  // isn't cleared, hence the leading "built".
  hidden.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"built", "Cell:Awake", "Cell:OnEnable"}));
}

}  // namespace
}  // namespace engine::scene
