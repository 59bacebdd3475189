#pragma once
/// The desktop front end: a window that shows the scene, the mouse and
/// keyboard as the scene's input, and sound, attached to a Host.
///
/// The scene's screen is the design size (portrait 1080 × 1920 unless set);
/// the window opens at a size of its own (540 × 960), can be resized, and
/// shows the design scaled to fit with bars where the aspect differs. Mouse
/// positions are mapped back to design pixels, so the scene sees the same
/// points whatever the window's size.
///
/// | window event                  | scene                                      |
/// |-------------------------------|--------------------------------------------|
/// | left button down / up         | Input::PointerDown / PointerUp (pointer 0) |
/// | mouse motion                  | Input::PointerMove                         |
/// | Escape                        | KeyCode::Escape down and up (the back key) |
/// | Return, Backspace, arrows ... | their KeyCodes; typed text as TypeText     |
/// | minimised / restored          | ApplicationPauseEvents true / false        |
/// | focus gained / lost           | ApplicationFocusEvents true / false        |
/// | closed                        | QuitRequested()                            |
///
/// Each frame's Draw phase plays the frame's audio events, then draws the
/// scene and shows it only when what it would draw changed (or the window
/// was exposed, resized or restored): the game's frames run at the same pace
/// whether or not one is drawn. Events are read before a frame (PumpEvents), so
/// what happened between two frames is seen by the next one, as in tests.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/frame_loop.h"
#include "engine/core/math.h"
#include "engine/host/host.h"
#include "engine/sdk/share_sheet.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdk {
class AudioMixer;
class ApplicationPauseEvents;
class ApplicationFocusEvents;
}  // namespace engine::sdk

namespace engine::render {

class FontLibrary;
class SceneRenderer;
class AudioOutput;

struct WindowOptions {
  std::string title = "Velmora";
  int windowWidth = 540;
  int windowHeight = 960;
  int designWidth = 1080;
  int designHeight = 1920;
  /// Kept off screen (tests of the drawing through a window).
  bool hidden = false;
  bool vsync = true;
  /// Where sprite textures are read.
  std::filesystem::path assetFolder = ".";
  /// Where the synthesised sounds are; empty: no sound.
  std::filesystem::path soundFolder;
  /// The group levels; null: both at full level. Must outlive the front end.
  const sdk::AudioMixer* mixer = nullptr;
  /// Told when the window is minimised and restored; may be null.
  sdk::ApplicationPauseEvents* pauseEvents = nullptr;
  /// Told when the window gains and loses the keyboard focus (changes only); may be null.
  sdk::ApplicationFocusEvents* focusEvents = nullptr;
  /// Behind the scene: the colour of the bars and of what no camera clears.
  core::Color background{0, 0, 0, 1};
};

/// The window's clipboard is the system's: what the game copies can be pasted elsewhere.
class DesktopFrontEnd final : public IFrontEnd, public sdk::IClipboard {
 public:
  /// Opens the window (std::runtime_error when there is no display).
  explicit DesktopFrontEnd(WindowOptions options);
  ~DesktopFrontEnd() override;

  void Attach(Host& host) override;
  void Detach() override;

  /// Reads the window's events into the scene's input. False once the window was closed.
  bool PumpEvents();
  bool QuitRequested() const { return quit_; }
  /// Sleeps until the next frame is due: 60 frames a second at most, and a
  /// tenth of a second at a time while the window is minimised.
  void WaitForNextFrame();
  /// Writes a PNG of the next frame drawn (before it is shown).
  void CaptureNextFrame(std::filesystem::path file);
  /// Whether the last capture was written; its error otherwise.
  const std::string& CaptureError() const { return captureError_; }
  bool CaptureDone() const { return captureDone_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  /// Frames drawn and shown so far (a still screen draws none).
  long FramesDrawn() const { return framesDrawn_; }
  AudioOutput* Audio() const { return audio_.get(); }
  /// SDL's clipboard (false without a window).
  bool SetText(const std::string& text) override;
  std::string GetText() const override;

 private:
  void DrawFrame();
  void SaveCapture();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<FontLibrary> fonts_;
  std::unique_ptr<SceneRenderer> sceneRenderer_;
  std::unique_ptr<AudioOutput> audio_;
  Host* host_ = nullptr;
  core::FrameCallbackHandle draw_;
  bool quit_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool redraw_ = true;
  bool clearShown_ = false;
  long framesDrawn_ = 0;
  uint64_t lastFrame_ = 0;
  std::filesystem::path captureFile_;
  bool captureDone_ = false;
  std::string captureError_;
};

/// Runs frames of real time until the window is closed, `maxFrames` frames
/// ran (negative: no limit) or `stop` answers true after a frame (the
/// program's own quit). Returns the frames run.
long RunWindowed(Host& host, DesktopFrontEnd& frontEnd, long maxFrames, const std::filesystem::path& screenshot = {},
                 const std::function<bool()>& stop = {});

}  // namespace engine::render
