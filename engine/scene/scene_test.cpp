// Scenes: loading by build index and its frames, teardown order, activation
// rules and destruction.

#include "engine/scene/scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/test_kit.h"
#include "engine/tasks/task.h"

namespace engine::scene {
namespace {

using testkit::LifecycleProbe;
using engine::testing::TestBed;
using Log = std::vector<std::string>;

/// A controller of a scene's container that writes its Initialize and Dispose.
class ProbeController : public di::IInitializable, public di::IDisposable {
 public:
  using Inject = di::Deps<di::Id<"Menu/Probe", LifecycleProbe>>;
  // The container supplies the probe by the id "Menu/Probe". Shared ownership keeps the
  // component's memory valid, so Dispose can still ask whether it was destroyed.
  explicit ProbeController(std::shared_ptr<LifecycleProbe> probe) : probe_(std::move(probe)) {}
  // std::to_string has no bool overload, so the flag is promoted to int and logged as 1 or 0,
  // which is why the expected lines end in "awake=1".
  void Initialize() override { log->push_back("Controller:Initialize awake=" + std::to_string(probe_->IsActiveAndEnabled())); }
  void Dispose() override { log->push_back("Controller:Dispose probe alive=" + std::to_string(!probe_->IsDestroyed())); }
  // Static because the container constructs the controller and the test has no chance to pass a
  // log in. A test that loads a ProbeScene sets it first, since Initialize writes through it
  // unchecked.
  static inline Log* log = nullptr;

 private:
  std::shared_ptr<LifecycleProbe> probe_;
};

// Builds a root and a child with one probe each, plus a controller bound to the root's probe. The
// lambdas run later, at load time, so the name is captured by copy, while the log is captured by
// reference and has to outlive the scene. The tests therefore declare their Log before the
// TestBed, which is then destroyed first.
SceneDefinition ProbeScene(std::string name, Log& log) {
  return {name,
          [&log, name](SceneBuilder& b) {
            GameObject& root = b.Object(name);
            // With false as the last argument the expected logs hold no Update or LateUpdate
            // entries; the probes built without it do log them.
            auto& probe = root.AddComponent<LifecycleProbe>(log, name, false);
            b.Object("Child", &root).AddComponent<LifecycleProbe>(log, name + "/Child", false);
            // This id has to match the one in ProbeController's Inject list, or the controller
            // cannot be given its probe.
            b.Bind("Menu/Probe", probe);
          },
          [](di::Container& c) { c.BindInterfacesAndSelfTo<ProbeController>().AsSingle().NonLazy(); }};
}

TEST(SceneManager, LoadsAtTheNextDispatchAndCompletesTheTask) {
  Log log;
  TestBed bed;
  ProbeController::log = &log;
  bed.Scenes().AddScene(ProbeScene("Loading", log));
  tasks::Task<> load = bed.Scenes().LoadSceneAsync(0);
  // The call only requests the load: until a frame runs, the task stays open and there is no
  // active scene.
  EXPECT_FALSE(load.IsCompleted());
  EXPECT_EQ(bed.Scenes().ActiveScene(), nullptr);
  bed.RunFrames(1);
  ASSERT_TRUE(load.IsCompleted());
  EXPECT_EQ(load.Status(), tasks::TaskStatus::Succeeded);
  ASSERT_NE(bed.Scenes().ActiveScene(), nullptr);
  EXPECT_EQ(bed.Scenes().ActiveScene()->BuildIndex(), 0);
  EXPECT_TRUE(bed.Scenes().ActiveScene()->IsLoaded());
  // Woken parents first, before any controller's Initialize; Start in the same frame's Update.
  const Log expected{"Loading:Awake",   "Loading:OnEnable", "Loading/Child:Awake", "Loading/Child:OnEnable",
                     "Controller:Initialize awake=1", "Loading:Start", "Loading/Child:Start"};
  EXPECT_EQ(log, expected);
}

TEST(SceneManager, ReplacingASceneDisposesControllersBeforeObjectsGo) {
  Log log;
  TestBed bed;
  ProbeController::log = &log;
  bed.Scenes().AddScene(ProbeScene("A", log));
  bed.Scenes().AddScene(ProbeScene("B", log));
  bed.Scenes().LoadSceneAsync(0).Forget();
  bed.RunFrames(1);
  // Drops the entries of A's own load, so the expected log covers the swap alone.
  log.clear();
  // One frame does the whole swap. The controller goes first and still finds its probe alive, then
  // every OnDisable of A runs before the first OnDestroy, and only then does B wake.
  tasks::Task<> load = bed.Scenes().LoadSceneAsync(1);
  bed.RunFrames(1);
  ASSERT_TRUE(load.IsCompleted());
  const Log expected{"Controller:Dispose probe alive=1",
                     "A:OnDisable",
                     "A/Child:OnDisable",
                     "A:OnDestroy",
                     "A/Child:OnDestroy",
                     "B:Awake",
                     "B:OnEnable",
                     "B/Child:Awake",
                     "B/Child:OnEnable",
                     "Controller:Initialize awake=1",
                     "B:Start",
                     "B/Child:Start"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(bed.Scenes().ActiveScene()->Name(), "B");
}

TEST(SceneManager, UnknownBuildIndexFailsAndKeepsTheActiveScene) {
  Log log;
  TestBed bed;
  ProbeController::log = &log;
  bed.Scenes().AddScene(ProbeScene("A", log));
  bed.Scenes().LoadSceneAsync(0).Forget();
  bed.RunFrames(1);
  // Only index 0 is registered. The bad index faults the task inside the call, so the status is
  // checked before another frame runs.
  tasks::Task<> load = bed.Scenes().LoadSceneAsync(3);
  ASSERT_EQ(load.Status(), tasks::TaskStatus::Faulted);
  EXPECT_THROW(load.Result(), std::out_of_range);
  // A further frame shows that the failed request left nothing behind that would unload A later.
  bed.RunFrames(1);
  EXPECT_EQ(bed.Scenes().ActiveScene()->Name(), "A");
}

TEST(SceneManager, ABuilderThatThrowsFailsTheLoadAndLeavesNoScene) {
  TestBed bed;
  core::ScopedLogCapture capture;
  bed.Scenes().AddScene({"Broken", [](SceneBuilder& b) {
                         // An object exists already when the builder throws, so the test covers a
                         // half-built scene and not just an empty one.
                         b.Object("Half");
                         throw std::runtime_error("bad scene data");
                       },
                       {}});
  tasks::Task<> load = bed.Scenes().LoadSceneAsync(0);
  bed.RunFrames(1);
  ASSERT_EQ(load.Status(), tasks::TaskStatus::Faulted);
  // The builder's exception reaches the caller through Result with its type kept.
  EXPECT_THROW(load.Result(), std::runtime_error);
  EXPECT_EQ(bed.Scenes().ActiveScene(), nullptr);
}

// --- Activation -----------------------------------------------------------------------

struct Tree {
  // The probes write here by reference, so a Tree is declared before its TestBed and outlives the
  // scene's teardown.
  Log log;
  // These four pointers are borrowed from the scene and are filled in by BuildTree while the scene
  // is being built.
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  LifecycleProbe* rootProbe = nullptr;
  LifecycleProbe* childProbe = nullptr;
};

void BuildTree(TestBed& bed, Tree& tree, bool childActive = true) {
  bed.Load([&](SceneBuilder& b) {
    tree.root = &b.Object("Root");
    tree.child = &b.Object("Child", tree.root);
    tree.rootProbe = &tree.root->AddComponent<LifecycleProbe>(tree.log, "Root");
    tree.childProbe = &tree.child->AddComponent<LifecycleProbe>(tree.log, "Child");
    // Runs inside the builder, before anything wakes. A child switched off here therefore logs
    // neither Awake nor OnEnable during the load.
    tree.child->SetActive(childActive);
  });
}

TEST(GameObject, ActiveInHierarchyNeedsEveryAncestorActive) {
  Tree tree;
  TestBed bed;
  BuildTree(bed, tree);
  EXPECT_TRUE(tree.child->ActiveInHierarchy());
  tree.root->SetActive(false);
  // Switching off the parent leaves the child's own flag alone, which is why reactivating the root
  // alone brings the child back.
  EXPECT_TRUE(tree.child->ActiveSelf());
  EXPECT_FALSE(tree.child->ActiveInHierarchy());
  EXPECT_FALSE(tree.childProbe->IsActiveAndEnabled());
  tree.root->SetActive(true);
  EXPECT_TRUE(tree.child->ActiveInHierarchy());
  // Awake appears once per probe; the second activation brings OnEnable only.
  const Log expected{"Root:Awake",     "Root:OnEnable",   "Child:Awake", "Child:OnEnable", "Root:OnDisable",
                     "Child:OnDisable", "Root:OnEnable", "Child:OnEnable"};
  EXPECT_EQ(tree.log, expected);
}

TEST(GameObject, AnInactiveObjectWakesOnlyWhenFirstActivated) {
  Tree tree;
  TestBed bed;
  BuildTree(bed, tree, false);
  EXPECT_EQ(tree.log, (Log{"Root:Awake", "Root:OnEnable"}));
  bed.RunFrames(2);
  EXPECT_EQ(tree.childProbe->updates, 0);
  tree.log.clear();
  tree.child->SetActive(true);
  EXPECT_EQ(tree.log, (Log{"Child:Awake", "Child:OnEnable"}));
  bed.RunFrames(1);
  // Root has no Start entry here because it started during the two earlier frames, before the log
  // was cleared.
  EXPECT_EQ(tree.log, (Log{"Child:Awake", "Child:OnEnable", "Child:Start", "Root:Update", "Child:Update",
                           "Root:LateUpdate", "Child:LateUpdate"}))
      << "a behaviour enabled between frames starts in the next Update pass, before any Update";
}

TEST(Behaviour, ADisabledBehaviourWakesButIsNotEnabledNorStarted) {
  Log log;
  TestBed bed;
  LifecycleProbe* probe = nullptr;
  bed.Load([&](SceneBuilder& b) {
    probe = &b.Object("Root").AddComponent<LifecycleProbe>(log, "P");
    // Awake depends on the object being active, while OnEnable and Start also need the behaviour
    // to be enabled, so only Awake is logged until line-up changes with SetEnabled(true).
    probe->SetEnabled(false);
  });
  bed.RunFrames(1);
  EXPECT_EQ(log, (Log{"P:Awake"}));
  probe->SetEnabled(true);
  bed.RunFrames(1);
  EXPECT_EQ(log, (Log{"P:Awake", "P:OnEnable", "P:Start", "P:Update", "P:LateUpdate"}));
}

/// Enables another behaviour from its own Update.
class Enabler : public Behaviour {
 public:
  Enabler() { ReceiveUpdates(kUpdate); }
  Behaviour* target = nullptr;

 protected:
  void Update() override {
    // The Enabled check makes this act once, and the null check covers an Enabler whose target has
    // not been assigned.
    if (target && !target->Enabled()) target->SetEnabled(true);
  }
};

TEST(Behaviour, ABehaviourEnabledDuringUpdateStartsInTheNextFrame) {
  Log log;
  TestBed bed;
  LifecycleProbe* late = nullptr;
  bed.Load([&](SceneBuilder& b) {
    GameObject& root = b.Object("Root");
    auto& enabler = root.AddComponent<Enabler>();
    late = &b.Object("Late", &root).AddComponent<LifecycleProbe>(log, "Late");
    late->SetEnabled(false);
    enabler.target = late;
  });
  log.clear();
  bed.RunFrames(1);
  // Late is enabled from inside the Update pass, after this frame's Start calls. OnEnable runs
  // immediately, but Start, Update and LateUpdate all wait for the second frame.
  EXPECT_EQ(log, (Log{"Late:OnEnable"}));
  bed.RunFrames(1);
  EXPECT_EQ(log, (Log{"Late:OnEnable", "Late:Start", "Late:Update", "Late:LateUpdate"}));
}

TEST(Scene, DestroyIsSeenAtOnceAndRunsItsCallbacksAtTheEndOfTheFrame) {
  Tree tree;
  TestBed bed;
  BuildTree(bed, tree);
  bed.RunFrames(1);
  tree.log.clear();
  // The Refs are taken while the objects live; they turn false as soon as Destroy is called,
  // before any callback has run.
  Ref<GameObject> ref(tree.child);
  Ref<LifecycleProbe> probe(tree.childProbe);
  // Destroying the root takes the child with it, although only the root is named.
  bed.Scenes().ActiveScene()->Destroy(*tree.root);
  EXPECT_TRUE(tree.child->IsDestroyed()) << "the subtree reads destroyed at once";
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_TRUE(tree.log.empty()) << "callbacks wait for the end of the frame";
  bed.RunFrames(1);
  EXPECT_EQ(tree.log, (Log{"Root:OnDisable", "Child:OnDisable", "Root:OnDestroy", "Child:OnDestroy"}))
      << "a destroyed behaviour gets no more Update";
  EXPECT_TRUE(bed.Scenes().ActiveScene()->RootObjects().empty());
}

TEST(Scene, OnDestroyOnlyReachesComponentsThatWoke) {
  Tree tree;
  TestBed bed;
  BuildTree(bed, tree, false);
  // Unlike Destroy, this runs the callbacks within the call, so no frame is needed before the log
  // is checked. The child never woke and thus gets neither OnDisable nor OnDestroy.
  bed.Scenes().ActiveScene()->DestroyImmediate(*tree.root);
  EXPECT_EQ(tree.log, (Log{"Root:Awake", "Root:OnEnable", "Root:OnDisable", "Root:OnDestroy"}));
}

TEST(Scene, AccessToADestroyedComponentsObjectThrows) {
  Tree tree;
  TestBed bed;
  BuildTree(bed, tree);
  // The shared pointer keeps the component itself valid after its object is gone, so its destroyed
  // state can be queried without touching freed memory.
  std::shared_ptr<LifecycleProbe> kept = tree.childProbe->Shared<LifecycleProbe>();
  bed.Scenes().ActiveScene()->DestroyImmediate(*tree.root);
  EXPECT_TRUE(kept->IsDestroyed());
  EXPECT_THROW(kept->GetGameObject(), MissingReferenceException);
}

TEST(Scene, ExceptionsInCallbacksAreLoggedAndTheOthersStillRun) {
  class Thrower : public Behaviour {
   public:
    Thrower() { ReceiveUpdates(kUpdate); }

   protected:
    void Update() override { throw std::runtime_error("update failed"); }
  };
  Log log;
  TestBed bed;
  core::ScopedLogCapture capture;
  LifecycleProbe* probe = nullptr;
  bed.Load([&](SceneBuilder& b) {
    GameObject& root = b.Object("Root");
    root.AddComponent<Thrower>();
    probe = &root.AddComponent<LifecycleProbe>(log, "P");
  });
  bed.RunFrames(2);
  EXPECT_EQ(probe->updates, 2);
  // One throw in each of two frames gives two entries, so a behaviour that throws stays in the
  // Update pass and is called again.
  EXPECT_EQ(capture->Count(core::LogLevel::Exception), 2u);
}

TEST(Scene, FindsObjectsByPathAndByName) {
  TestBed bed;
  Scene& scene = bed.Load([](SceneBuilder& b) {
    GameObject& menu = b.Object("SplashMenu");
    GameObject& canvas = b.Object("Canvas", &menu);
    b.Object("PlayButton", &canvas);
  });
  ASSERT_NE(scene.Find("SplashMenu/Canvas/PlayButton"), nullptr);
  // Find follows a path of names from a root object, separated by slashes, whereas FindByName
  // takes a bare name at any depth. Both return null when nothing matches.
  EXPECT_EQ(scene.Find("SplashMenu/Canvas/PlayButton"), scene.FindByName("PlayButton"));
  EXPECT_EQ(scene.Find("SplashMenu/Missing"), nullptr);
  EXPECT_EQ(scene.FindByName("Nothing"), nullptr);
}

}  // namespace
}  // namespace engine::scene
