/*
 * Fills a program's application container with what the scenes resolve from it. Layers the host
 * owns are bound as non-owning pointers, options that were passed in are bound as they are, and a
 * missing mixer, focus source or notice list gets a fresh object. Small adapters in the unnamed
 * namespace turn the host's scenes, input and front end into the interfaces the game expects.
 * Since the adapters and borrowed pointers refer back to the host, it has to outlive the
 * container.
 */
#include "boot/host_services/application_services.h"

#include "shared/saves/config_paths.h"
#include "engine/core/clocks.h"
#include "engine/core/frame_loop.h"
#include "engine/io/web_transport.h"
#include "engine/rx/scheduler.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/audio_mixer.h"
#include "engine/sdk/crash_reporting.h"
#include "engine/sdk/performance_monitoring.h"
#include "engine/sdk/share_sheet.h"
#include "engine/tween/tween_manager.h"
#include "foundations/scenes/scene_platform.h"
#include "platform/net/network_reachability.h"
#include "platform/net/open_url_service.h"
#include "ui/flow/installer/back_and_quit.h"

namespace Boot {
namespace {

/// The Escape key of the scene's input.
class SceneKeyboardInput final : public Common::IKeyboardInput, public Common::IKeyboard {
 public:
  explicit SceneKeyboardInput(engine::scene::SceneManager& scenes) : scenes_(&scenes) {}
  // The object is its own keyboard, so the result is never null and is valid as long as this
  // object is.
  const Common::IKeyboard* CurrentKeyboard() const override { return this; }
  bool EscapeWasPressedThisFrame() const override {
    return scenes_->GetInput().GetKeyDown(engine::scene::KeyCode::Escape);
  }

 private:
  engine::scene::SceneManager* scenes_;
};

/// A shared handle on something the host owns.
template <class T>
std::shared_ptr<T> Borrowed(T& object) {
  // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing: its
  // use count is 0 and no copy deletes the object or prolongs its life. A weak_ptr made from it
  // counts as expired at once, so it can't be used to track the object.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

/// Marks its operation done when the engine's load has finished.
engine::tasks::Task<> LoadAndMark(std::shared_ptr<engine::scene::SceneManager> scenes, int buildIndex,
                                  std::shared_ptr<bool> done) {
  // Both pointers are taken by value so that the coroutine's frame keeps them alive across the
  // wait, after the caller has returned. If the load throws, the next line is skipped and the
  // operation never reports done.
  co_await scenes->LoadSceneAsync(buildIndex, engine::tasks::CancellationToken::None());
  *done = true;
}

class SceneLoadOperation final : public Common::ISceneLoadOperation {
 public:
  explicit SceneLoadOperation(std::shared_ptr<bool> done) : done_(std::move(done)) {}
  bool IsDone() const override { return *done_; }
  // There is no partial progress: the value jumps from 0 to 1 when the load is done.
  float Progress() const override { return *done_ ? 1.0f : 0.0f; }

 private:
  // Shared with the running coroutine, so the caller may drop this operation before the load ends.
  std::shared_ptr<bool> done_;
};

/// The engine's scene manager as the game's loaders see it (single mode only: no scene is loaded additively).
class EngineSceneManager final : public Common::ISceneManager {
 public:
  explicit EngineSceneManager(std::shared_ptr<engine::scene::SceneManager> scenes) : scenes_(std::move(scenes)) {}
  // Starts the load without waiting for it and returns a handle to poll. The requested mode is
  // ignored.
  std::shared_ptr<Common::ISceneLoadOperation> LoadSceneAsync(int32_t buildIndex, Common::LoadSceneMode) override {
    auto done = std::make_shared<bool>(false);
    LoadAndMark(scenes_, buildIndex, done).Forget();
    return std::make_shared<SceneLoadOperation>(done);
  }

 private:
  std::shared_ptr<engine::scene::SceneManager> scenes_;
};

/// The window's clipboard when a front end that has one is attached, else a
/// clipboard of its own; it keeps what was copied either way, so a run
/// without a window can still tell what the player would paste.
class HostClipboard final : public engine::sdk::IClipboard {
 public:
  explicit HostClipboard(engine::Host& host) : host_(&host) {}
  // The own copy is written first, so GetText returns the text even if the window refuses it. The
  // front end is looked up on each call, which picks up one attached later; with none, or one that
  // is no clipboard, the result is true.
  bool SetText(const std::string& text) override {
    kept_.SetText(text);
    auto* window = dynamic_cast<engine::sdk::IClipboard*>(host_->FrontEnd());
    return !window || window->SetText(text);
  }
  // Reads the kept copy and not the window, so text copied in another program is not seen here.
  std::string GetText() const override { return kept_.GetText(); }

 private:
  engine::Host* host_;
  engine::sdk::MemoryClipboard kept_;
};

}  // namespace

void BindApplicationServices(engine::di::Container& c, engine::Host& host, const BootOptions& services) {
  c.Bind<engine::rx::MainThreadScheduler>().FromInstance(Borrowed(host.Rx()));
  c.Bind<engine::core::Clocks>().FromInstance(Borrowed(host.Clocks()));
  c.Bind<engine::core::FrameLoop>().FromInstance(Borrowed(host.Loop()));
  c.Bind<engine::sdk::DeviceLanguage>().FromInstance(std::make_shared<engine::sdk::DeviceLanguage>(services.deviceLanguage));
  c.Bind<engine::tween::TweenManager>().FromInstance(Borrowed(host.Tweens()));
  c.Bind<engine::scene::SceneManager>().FromInstance(Borrowed(host.Scenes()));
  c.Bind<engine::core::ISystemClock>().FromInstance(Borrowed(host.Clocks().SystemClock()));
  c.Bind<engine::io::WebTransport>().FromInstance(std::make_shared<engine::io::WebTransport>(host.Loop()));
  c.Bind<engine::io::IPreferences>().FromInstance(services.preferences);
  // A mixer from the options is shared with its giver, so a volume set through the container
  // reaches the very object the sound output reads.
  c.Bind<engine::sdk::AudioMixer>().FromInstance(
      services.mixer ? services.mixer
                     : std::make_shared<engine::sdk::AudioMixer>(std::vector<std::pair<std::string, float>>{
                           {"MusicGroup_Volume", 0}, {"SoundEffectGroup_Volume", 0}}));
  c.Bind<engine::sdk::ApplicationFocusEvents>().FromInstance(
      services.focus ? services.focus : std::make_shared<engine::sdk::ApplicationFocusEvents>());
  c.Bind<engine::io::IAssetLoader>().FromInstance(services.assets);
  c.Bind<::User::ConfigPaths>().FromInstance(std::make_shared<::User::ConfigPaths>(services.persistentDataPath));
  // The run may already have raised notices about the preferences in this object, so a given one
  // must be bound itself and not replaced by a new one.
  c.Bind<::User::StorageNotices>().FromInstance(services.notices ? services.notices
                                                                 : std::make_shared<::User::StorageNotices>());
  // No crash-reporting, analytics or performance SDK on this platform: their local recorders stand in.
  c.Bind<engine::sdk::IPerformanceMonitoring>().To<engine::sdk::RecordingPerformanceMonitoring>().AsSingle();
  c.Bind<engine::sdk::ICrashReporting>().To<engine::sdk::RecordingCrashReporting>().AsSingle();
  c.Bind<engine::sdk::IAnalytics>().FromInstance(std::make_shared<engine::sdk::RecordingAnalytics>(host.Loop()));
  // One object serves both bindings below, so text the share sheet puts on the clipboard can be
  // read back through IClipboard.
  auto clipboard = std::make_shared<HostClipboard>(host);
  c.Bind<engine::sdk::IClipboard>().FromInstance(clipboard);
  c.Bind<engine::sdk::IShareSheet>().FromInstance(std::make_shared<engine::sdk::ClipboardShareSheet>(clipboard));
  c.Bind<Common::ISceneManager>().FromInstance(std::make_shared<EngineSceneManager>(Borrowed(host.Scenes())));
  c.Bind<Common::IKeyboardInput>().FromInstance(std::make_shared<SceneKeyboardInput>(host.Scenes()));
  c.Bind<Common::Web::INetworkReachability>().To<Common::Web::SystemNetworkReachability>().AsSingle();
  c.Bind<Common::Web::IProcessLauncher>().To<Common::Web::PosixSpawnLauncher>().AsSingle();
  // RunGame's quit callback only sets a flag, so the run ends through its normal teardown and
  // save.
  c.Bind<::Transitions::IApplicationQuitter>().FromInstance(
      std::make_shared<::Transitions::OrderlyApplicationQuitter>(services.quit));
}

}  // namespace Boot
