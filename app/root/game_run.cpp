#include "app/root/game_run.h"

#include <cstdio>
#include <exception>

#include "engine/core/frame_loop.h"
#include "engine/io/asset_loader.h"
#include "engine/io/data_paths.h"
#include "engine/io/sqlite_preferences.h"
#include "engine/scene/selectable.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/input.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_manager.h"
#include "meta/popups/popup_type.h"
#include "meta/popups/streams/popup_streams.h"
#include "ui/flow/popups/popup_models.h"

namespace Lettora::Scripts::Runtime::Root {
namespace {

/// Presses the consent popup's accept button once the popup has opened and
/// settled: down on one frame, up on the next, where a player's finger would be.
class ConsentAnswerer {
 public:
  ConsentAnswerer(const GameBoot& boot, engine::scene::SceneManager& scenes) : boot_(&boot), scenes_(&scenes) {}

  void Update() {
    if (stage_ == Stage::Done) return;
    if (stage_ == Stage::Pressed) {
      scenes_->GetInput().PointerUp(at_, 0);
      stage_ = Stage::Done;
      return;
    }
    auto container = boot_->MainSceneContainer();
    if (!container) return;
    auto popups = container->TryResolve<::Popups::IPopupController<Popups::PopupType>>();
    if (!popups) return;
    const auto state = popups->CurrentPopupState().Value();
    if (state.CustomInfo != Popups::PopupType::GDPR || state.TransitionState != ::Popups::PopupTransitionState::Opened) {
      openedFrames_ = 0;
      return;
    }
    // The button listens once the popup's opening has finished; a few frames more cost nothing.
    if (++openedFrames_ < kSettleFrames) return;
    auto accept = container->TryResolve<Popups::Streams::GdprAcceptButtonDispatcher>("Popup/Gdpr/AcceptButton");
    const engine::scene::Button* button = accept ? accept->GetComponent<engine::scene::Button>() : nullptr;
    if (!button) return;
    const engine::scene::RectTransform& rect = *button->GetRectTransform();
    const engine::scene::Canvas* canvas = rect.GetGameObject().GetComponentInParent<engine::scene::Canvas>();
    at_ = engine::scene::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr,
                                                                  rect.WorldCenter());
    scenes_->GetInput().PointerDown(at_, 0);
    stage_ = Stage::Pressed;
  }
  bool Answered() const { return stage_ == Stage::Done; }

 private:
  static constexpr int kSettleFrames = 10;
  enum class Stage { Waiting, Pressed, Done };
  const GameBoot* boot_;
  engine::scene::SceneManager* scenes_;
  Stage stage_ = Stage::Waiting;
  int openedFrames_ = 0;
  engine::scene::Vector2 at_{};
};

}  // namespace

int RunGame(const RunOptions& options, const HostPreparer& prepare, const FrameDriver& drive, RunReport& report) {
  auto settings = Common::GameSettingsReader::Load(options.assetFolder / Common::GameSettingsReader::kFileName,
                                                   engine::io::SystemEnvironment());
  if (settings.IsErr()) {
    std::fprintf(stderr, "velmora: %s\n", settings.UnsafeGetErr().c_str());
    return 1;
  }
  auto preferences = engine::io::SqlitePreferences::Open(options.persistentDataPath / "preferences.sqlite");
  if (!preferences) {
    std::fprintf(stderr, "velmora: %s\n", preferences.Error().message.c_str());
    return 1;
  }
  int exitCode = 0;
  {
    engine::Host host;
    if (prepare && !prepare(host)) return 1;
    auto assets = engine::io::AssetLoader::FromManifestFiles(engine::io::PackagedAssetManifests(), host.Loop());
    if (!assets) {
      std::fprintf(stderr, "velmora: %s\n", assets.Error().message.c_str());
      return 1;
    }
    bool quit = false;
    GameBoot boot(host, {options.persistentDataPath, preferences.Value(), assets.Value(), settings.UnsafeUnwrap(),
                         [&] { quit = true; }, options.deviceLanguage});
    ConsentAnswerer answerer(boot, host.Scenes());
    engine::core::FrameCallbackHandle answering;
    if (options.answerConsent) answering = host.Loop().Add(engine::core::Phase::Update, [&] { answerer.Update(); });
    try {
      boot.Start();
      report.frames = drive(host, [&] { return quit; });
    } catch (const std::exception& e) {
      std::fprintf(stderr, "velmora: %s\n", e.what());
      exitCode = 1;
    }
    report.boot = boot.Report();
    report.consentAnswered = answerer.Answered();
    // The host goes here: the front end, then the scenes and their controllers, then the engine's layers.
  }
  // Saved after the scenes are gone, so whatever they wrote on their way out is kept too.
  preferences.Value()->Save();
  return exitCode;
}

std::string DescribeReached(const BootReport& report) {
  return "scene " + std::to_string(report.sceneIndex) + "; menu " + (report.menu.empty() ? "(none)" : report.menu) +
         "; level " + std::to_string(report.level) + "; start-up steps answered " + std::to_string(report.stepsAnswered);
}

}  // namespace Lettora::Scripts::Runtime::Root
