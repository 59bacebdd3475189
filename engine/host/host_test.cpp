// The host's order: what runs first in a frame, and what ends first.

#include "engine/host/host.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/rx/every_update.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/test_kit.h"
#include "engine/tasks/tasks.h"
#include "engine/testing/test_bed.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

/// A behaviour that notes its Update and, at its end, whether the layers below still live.
class Noter : public scene::Behaviour {
 public:
  Noter(Log& log, Host& host) : log_(&log), host_(&host) { ReceiveUpdates(kUpdate); }

 protected:
  void Update() override { log_->push_back("scene"); }
  void OnDestroy() override {
    // OnDestroy runs inside the reset of the scene manager, which Host does before it resets the
    // tasks scheduler, so the two pointers still match.
    log_->push_back(tasks::Scheduler::TryCurrent() == &host_->Tasks() ? "scene ends, tasks live" : "scene ends late");
  }

 private:
  Log* log_;
  Host* host_;
};

class RecordingFrontEnd final : public IFrontEnd {
 public:
  explicit RecordingFrontEnd(Log& log) : log_(&log) {}
  void Attach(Host& host) override {
    host_ = &host;
    log_->push_back("front end attached");
  }
  void Detach() override {
    // ActiveScene() is still non-null here because Host's destructor calls Detach before it resets
    // the scene manager.
    log_->push_back(host_->Scenes().ActiveScene() ? "front end detached, scene live" : "front end detached late");
  }

 private:
  Log* log_;
  Host* host_ = nullptr;
};

TEST(Host, EachUpdateRunsWaitsThenRxThenTweensThenTheSceneThenLaterCallbacks) {
  Log log;  // before the bed: the scene writes to it while the bed ends
  bool recording = false;
  float value = 0;
  testing::TestBed bed;
  bed.Load([&](scene::SceneBuilder& b) { b.Object("Noter").AddComponent<Noter>(log, bed.GetHost()); });
  // The flag and the log come in as parameters, not captures: the closure is a temporary that dies
  // with this statement, while the coroutine frame keeps its own parameters across every wait.
  auto waits = [](bool& on, Log& out) -> tasks::Task<> {
    for (;;) {
      co_await tasks::NextFrame(tasks::CancellationToken::None());
      if (on) out.push_back("wait");
    }
  }(recording, log);
  auto rx = rx::EveryUpdate(bed.Rx()).Subscribe([&](int64_t) {
    if (recording) log.push_back("rx");
  });
  // The duration is long enough for the tween to be still running in the recorded frame, the third
  // one.
  bed.Tweens().To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 10.0).OnUpdate([&] {
    if (recording) log.push_back("tween");
  });
  auto later = bed.Loop().Add(core::Phase::Update, [&] {
    if (recording) log.push_back("later");
  });
  bed.RunFrames(2);
  // Noter writes without looking at `recording`, so the two warm-up frames leave "scene" entries
  // that must go before the order is compared.
  log.clear();
  recording = true;
  bed.RunFrames(1);
  EXPECT_EQ(log, (Log{"wait", "rx", "tween", "scene", "later"}));
}

TEST(Host, EndsTheFrontEndThenTheSceneThenTheLayersBelow) {
  Log log;
  // Declared outside the block so that its status can still be read after the host has gone.
  tasks::Task<> pending;
  {
    Host host(HostOptions{.systemClock = std::make_shared<core::FakeSystemClock>()});
    host.AttachFrontEnd(std::make_unique<RecordingFrontEnd>(log));
    // The throw comes before Attach, so the rejected front end adds no line to the log.
    EXPECT_THROW(host.AttachFrontEnd(std::make_unique<RecordingFrontEnd>(log)), std::logic_error);
    host.Scenes().LoadSceneNow({"Only", [&](scene::SceneBuilder& b) { b.Object("Noter").AddComponent<Noter>(log, host); }, {}});
    pending = []() -> tasks::Task<> { co_await tasks::Never(tasks::CancellationToken::None()); }();
    // A single tick accounts for the single "scene" entry expected below.
    host.Loop().Tick(1.0 / 60);
  }
  EXPECT_EQ(log, (Log{"front end attached", "scene", "front end detached, scene live", "scene ends, tasks live"}));
  // The tasks scheduler ended every wait still pending, and is no longer current.
  EXPECT_EQ(pending.Status(), tasks::TaskStatus::Canceled);
  EXPECT_EQ(tasks::Scheduler::TryCurrent(), nullptr);
}

}  // namespace
}  // namespace engine
