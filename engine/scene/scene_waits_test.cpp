// Waits belong to their scene: a scene swap ends every wait its code began
// without a token before its controllers and objects go. Before that rule a
// controller's coroutine resumed into the freed controller (a use after free
// that the asan preset reports; the journal shows it in any build).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/test_kit.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/tasks.h"

namespace engine::scene {
namespace {

using engine::testing::TestBed;

enum class Await { Delay, LoadOtherScene, CompletionSource, WaitUntil, DelayBegunInDispose };

struct Journal {
  std::vector<std::string> lines;
  bool destroyed = false;
};

/// What the test hands the controller of scene 0.
struct Setup {
  Await await = Await::Delay;
  SceneManager* scenes = nullptr;
  tasks::TaskCompletionSource<>* outside = nullptr;
  std::shared_ptr<Journal> journal;
};

/// A controller of scene 0 that awaits without a token, as the language
/// change and the reload button do.
class WaitingController : public di::IInitializable, public di::IDisposable {
 public:
  static inline Setup setup;

  WaitingController() : journal_(setup.journal) {}
  ~WaitingController() override { journal_->destroyed = true; }

  void Initialize() override {
    if (setup.await != Await::DelayBegunInDispose) Run(setup.await, journal_).Forget();
  }
  void Dispose() override {
    if (setup.await == Await::DelayBegunInDispose) Run(setup.await, journal_).Forget();
  }

 private:
  // The journal is a parameter, so it lives in the coroutine frame; `this` is
  // touched only after it was written, as a controller's code would.
  tasks::Task<> Run(Await await, std::shared_ptr<Journal> journal) {
    try {
      switch (await) {
        case Await::Delay:
        case Await::DelayBegunInDispose: co_await tasks::Delay(1.0); break;
        case Await::LoadOtherScene: co_await setup.scenes->LoadSceneAsync(1); break;
        case Await::CompletionSource: co_await setup.outside->Wait(); break;
        case Await::WaitUntil: co_await tasks::WaitUntil([&] { return resumes_ < 0; }); break;
      }
    } catch (const tasks::OperationCanceledException&) {
      journal->lines.push_back(journal->destroyed ? "cancelled after destroy" : "cancelled");
      co_return;
    }
    journal->lines.push_back(journal->destroyed ? "resumed after destroy" : "resumed");
    ++resumes_;
  }

  std::shared_ptr<Journal> journal_;
  int resumes_ = 0;
};

TEST(SceneWaits, ASceneSwapEndsTheWaitsOfTheOldSceneWhileItsControllerLives) {
  struct Case {
    const char* name;
    Await await;
  };
  const Case cases[] = {
      {"Delay(1.0) without a token", Await::Delay},
      {"LoadSceneAsync of another scene", Await::LoadOtherScene},
      {"a completion source set after the swap", Await::CompletionSource},
      {"WaitUntil", Await::WaitUntil},
      {"a Delay begun in Dispose", Await::DelayBegunInDispose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestBed bed;
    tasks::TaskCompletionSource<> outside;
    auto journal = std::make_shared<Journal>();
    WaitingController::setup = {c.await, &bed.Scenes(), &outside, journal};
    bed.Scenes().AddScene({"First", [](SceneBuilder& b) { b.Object("Root"); },
                           [](di::Container& container) {
                             container.BindInterfacesAndSelfTo<WaitingController>().AsSingle().NonLazy();
                           }});
    bed.Scenes().AddScene({"Second", [](SceneBuilder& b) { b.Object("Root"); }, {}});
    // The test's own flow outlives the scenes.
    tasks::Task<> first = bed.Scenes().LoadSceneAsync(0, tasks::CancellationToken::None());
    bed.RunFrames(1);
    ASSERT_EQ(first.Status(), tasks::TaskStatus::Succeeded);

    if (c.await != Await::LoadOtherScene) {
      tasks::Task<> second = bed.Scenes().LoadSceneAsync(1, tasks::CancellationToken::None());
      bed.RunFrames(1);
      EXPECT_EQ(second.Status(), tasks::TaskStatus::Succeeded);
    } else {
      bed.RunFrames(1);
    }
    ASSERT_NE(bed.Scenes().ActiveScene(), nullptr);
    EXPECT_EQ(bed.Scenes().ActiveScene()->Name(), "Second");
    outside.SetResult();
    bed.Advance(2.0);
    EXPECT_TRUE(journal->destroyed);
    EXPECT_EQ(journal->lines, std::vector<std::string>{"cancelled"});
  }
}

TEST(SceneWaits, AWaitGivenItsOwnTokenOutlivesTheScene) {
  TestBed bed;
  tasks::CancellationTokenSource appLifetime;
  bool resumed = false;
  bed.Scenes().AddScene({"First", [](SceneBuilder& b) { b.Object("Root"); }, {}});
  bed.Scenes().AddScene({"Second", [](SceneBuilder& b) { b.Object("Root"); }, {}});
  bed.Scenes().LoadSceneAsync(0, tasks::CancellationToken::None()).Forget();
  bed.RunFrames(1);
  auto flow = [](bool& done, tasks::CancellationToken token) -> tasks::Task<> {
    co_await tasks::Delay(1.0, token);
    done = true;
  }(resumed, appLifetime.Token());
  // Begun while "First" is active, without a token: it belongs to "First".
  tasks::Task<> scoped = []() -> tasks::Task<> { co_await tasks::Delay(1.0); }();
  tasks::Task<> second = bed.Scenes().LoadSceneAsync(1, tasks::CancellationToken::None());
  bed.Advance(2.0);
  EXPECT_EQ(second.Status(), tasks::TaskStatus::Succeeded);
  EXPECT_EQ(scoped.Status(), tasks::TaskStatus::Canceled);
  EXPECT_TRUE(resumed);
  EXPECT_EQ(flow.Status(), tasks::TaskStatus::Succeeded);
}

/// Where a behaviour begins its wait without a token.
enum class BegunIn { Awake, OnEnable, Start, Update };

/// A behaviour that starts waiting without a token in one of its callbacks.
class WaitingBehaviour : public Behaviour {
 public:
  WaitingBehaviour(std::shared_ptr<Journal> journal, BegunIn from) : journal_(std::move(journal)), from_(from) {
    ReceiveUpdates(kUpdate);
  }
  ~WaitingBehaviour() override { journal_->destroyed = true; }

 protected:
  void Awake() override { BeginIn(BegunIn::Awake); }
  void OnEnable() override { BeginIn(BegunIn::OnEnable); }
  void Start() override { BeginIn(BegunIn::Start); }
  void Update() override { BeginIn(BegunIn::Update); }

 private:
  void BeginIn(BegunIn here) {
    if (here != from_ || started_) return;
    started_ = true;
    Run(journal_).Forget();
  }
  tasks::Task<> Run(std::shared_ptr<Journal> journal) {
    try {
      co_await tasks::Delay(1.0);
    } catch (const tasks::OperationCanceledException&) {
      journal->lines.push_back(journal->destroyed ? "cancelled after destroy" : "cancelled");
      co_return;
    }
    journal->lines.push_back(journal->destroyed ? "resumed after destroy" : "resumed");
    ++resumes_;
  }

  std::shared_ptr<Journal> journal_;
  BegunIn from_;
  bool started_ = false;
  int resumes_ = 0;
};

TEST(SceneWaits, DestroyingAnObjectEndsTheWaitsItsBehavioursBeganWithoutAToken) {
  for (const auto& [begunIn, name] : {std::pair{BegunIn::Awake, "Awake"}, std::pair{BegunIn::OnEnable, "OnEnable"},
                                      std::pair{BegunIn::Start, "Start"}, std::pair{BegunIn::Update, "Update"}}) {
    const BegunIn from = begunIn;  // captured below, which clang 14 refuses for a binding
    SCOPED_TRACE(std::string("begun in ") + name);
    TestBed bed;
    auto journal = std::make_shared<Journal>();
    GameObject* waiter = nullptr;
    Scene& scene = bed.Load([&](SceneBuilder& b) {
      waiter = &b.Object("Waiter");
      waiter->AddComponent<WaitingBehaviour>(journal, from);
    });
    bed.RunFrames(2);
    scene.Destroy(*waiter);
    bed.Advance(2.0);
    EXPECT_TRUE(journal->destroyed);
    EXPECT_EQ(journal->lines, std::vector<std::string>{"cancelled"});
    EXPECT_EQ(scene.FindByName("Waiter"), nullptr);
  }
}

}  // namespace
}  // namespace engine::scene
