/*
 * Shows a host's scene in an SDL window and feeds the window's input back to it. RunWindowed
 * drives each turn: PumpEvents turns queued SDL events into scene input and flags, the host's tick
 * reaches DrawFrame through the callback Attach registers, and WaitForNextFrame paces the loop.
 * DrawFrame decides whether to draw from redraw_ and captureFile_, set ahead of it by the event
 * and capture methods, and from what it showed last. Between Attach and Detach the scene holds a
 * measurer and a texture reader that come from here, so Detach has to run before the members are
 * torn down.
 */
#include "engine/render/desktop_front_end.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/audio_output.h"
#include "engine/render/fonts.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture_alpha_cache.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/sdk/application_focus.h"
#include "engine/sdk/application_pause.h"

namespace engine::render {

namespace {

// Used twice: as the shortest frame period WaitForNextFrame keeps, and as the length of
// RunWindowed's first tick.
constexpr double kFrameSeconds = 1.0 / 60.0;
// A stall (a debugger, a dragged window) is not replayed as one long frame.
constexpr double kMaxFrameSeconds = 0.1;

// Leaves out unset when it returns false, so the result must be tested before the key is read.
// Some keys share a code: the keypad's Enter counts as Return and the back key as Escape.
bool MapKey(SDL_Keycode key, scene::KeyCode& out) {
  switch (key) {
    case SDLK_ESCAPE: out = scene::KeyCode::Escape; return true;
    case SDLK_AC_BACK: out = scene::KeyCode::Escape; return true;
    case SDLK_RETURN: out = scene::KeyCode::Return; return true;
    case SDLK_KP_ENTER: out = scene::KeyCode::Return; return true;
    case SDLK_BACKSPACE: out = scene::KeyCode::Backspace; return true;
    case SDLK_DELETE: out = scene::KeyCode::Delete; return true;
    case SDLK_TAB: out = scene::KeyCode::Tab; return true;
    case SDLK_SPACE: out = scene::KeyCode::Space; return true;
    case SDLK_LEFT: out = scene::KeyCode::LeftArrow; return true;
    case SDLK_RIGHT: out = scene::KeyCode::RightArrow; return true;
    case SDLK_UP: out = scene::KeyCode::UpArrow; return true;
    case SDLK_DOWN: out = scene::KeyCode::DownArrow; return true;
    case SDLK_RSHIFT: out = scene::KeyCode::RightShift; return true;
    case SDLK_r: out = scene::KeyCode::R; return true;
    default: return false;
  }
}

// Looks for the device nodes of Linux graphics drivers. The error_code overloads answer false
// instead of throwing, so a path that cannot be examined leads to the software renderer.
bool HasGpu() {
  std::error_code ignored;
  return std::filesystem::exists("/dev/dri", ignored) || std::filesystem::exists("/dev/nvidiactl", ignored);
}

/// Whether a GL renderer's driver draws on the processor (a virtual display's GL).
bool RasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A find result of 0 means the name starts with opengl, which takes in the OpenGL ES drivers
  // too. Other drivers are answered false before any GL function is looked up.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  // glGetString needs a current GL context, which creating the renderer has set up. A missing
  // function or a null name counts as not software, so the renderer is kept.
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  const std::string_view text(name);
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (text.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace

DesktopFrontEnd::DesktopFrontEnd(WindowOptions options) : options_(std::move(options)) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  // SDL reads this hint when a texture is created, so it has to be set before the first one; 1
  // asks for linear filtering.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.windowWidth, options_.windowHeight, flags);
  if (window_ && HasGpu()) {
    renderer_ = SDL_CreateRenderer(window_, -1, options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (renderer_ && RasterisesInSoftware(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  // No accelerated renderer (a virtual display, no GPU): SDL's own software
  // renderer draws the same, without a software GL's shader compiler, whose
  // code and heap would be most of the program's memory.
  if (window_ && !renderer_) {
    // Else SDL shows the window's surface through a GL texture: the same compiler again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!window_ || !renderer_) {
    // The message is copied before the cleanup calls, which may replace SDL's error. The cleanup
    // is done by hand because the destructor does not run for a constructor that throws.
    const std::string error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot open a window: " + error);
  }
  SDL_SetWindowMinimumSize(window_, 180, 320);
  // The design size is the renderer's logical size: SDL scales it into the
  // window with bars, and maps mouse positions back into design pixels.
  SDL_RenderSetLogicalSize(renderer_, options_.designWidth, options_.designHeight);
  fonts_ = std::make_shared<FontLibrary>();
  // Takes the font library by reference, so fonts_ is built first and must outlive it.
  sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, *fonts_, options_.assetFolder);
  if (!options_.soundFolder.empty()) audio_ = std::make_unique<AudioOutput>(options_.soundFolder, options_.mixer);
  lastFrame_ = SDL_GetPerformanceCounter();
}

bool DesktopFrontEnd::SetText(const std::string& text) {
  return window_ && SDL_SetClipboardText(text.c_str()) == 0;
}

std::string DesktopFrontEnd::GetText() const {
  if (!window_) return {};
  // SDL allocates this string for the caller, so it is copied and then released with SDL_free.
  char* held = SDL_GetClipboardText();
  if (!held) return {};
  std::string text(held);
  SDL_free(held);
  return text;
}

// The order matters: Detach stops the scene from using the fonts and the renderer, the scene
// renderer then destroys its textures while the SDL renderer still exists, and the window and SDL
// go last.
DesktopFrontEnd::~DesktopFrontEnd() {
  Detach();
  audio_.reset();
  sceneRenderer_.reset();
  fonts_.reset();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Quit();
}

void DesktopFrontEnd::Attach(Host& host) {
  host_ = &host;
  scene::SceneManager& scenes = host.Scenes();
  scenes.GetScreen().SetSize(options_.designWidth, options_.designHeight);
  scenes.SetTextMeasurer(std::make_shared<TtfTextMeasurer>(fonts_));
  scenes.SetTextureReader(sceneRenderer_->DecodedAlpha());
  // The callback captures this, so draw_ keeps the handle for Detach to drop before the object
  // goes away.
  draw_ = host.Loop().Add(core::Phase::Draw, [this] { DrawFrame(); });
}

// Does nothing without a host, so the destructor can call it after an explicit Detach.
void DesktopFrontEnd::Detach() {
  if (!host_) return;
  draw_ = {};
  // Texts keep the measurer's address for their caches: give them one that stays.
  host_->Scenes().SetTextMeasurer(std::make_shared<scene::FixedTextMeasurer>());
  host_->Scenes().SetTextureReader(nullptr);
  host_ = nullptr;
}

bool DesktopFrontEnd::PumpEvents() {
  scene::Input* input = host_ ? &host_->Scenes().GetInput() : nullptr;
  // SDL's y grows downwards and the scene's upwards. With a design height of 1920, a click at y
  // 100 reaches the scene at 1820.
  const float height = float(options_.designHeight);
  auto toScene = [&](int x, int y) { return core::Vector2{float(x), height - float(y)}; };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: redraw_ = true; break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        // The window's pixels may be gone or stretched: the next frame is drawn whole.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESTORED)
          redraw_ = true;
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_RESTORED) {
          minimised_ = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
          if (options_.pauseEvents) options_.pauseEvents->SetPaused(minimised_);
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          // The exchange stores the new state and compares the old one, so a repeated event is not
          // reported twice. As focused_ starts true, a first focus gained event is not reported
          // either.
          if (std::exchange(focused_, focused) != focused && options_.focusEvents) options_.focusEvents->SetFocus(focused);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (input && event.button.button == SDL_BUTTON_LEFT) input->PointerDown(toScene(event.button.x, event.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (input && event.button.button == SDL_BUTTON_LEFT) input->PointerUp(toScene(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (input) input->PointerMove(toScene(event.motion.x, event.motion.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        scene::KeyCode key;
        // Auto-repeat is dropped, so a held key gives a single KeyDown. The tests run left to
        // right, and key is only read once MapKey has filled it.
        if (!input || event.key.repeat || !MapKey(event.key.keysym.sym, key)) break;
        if (event.type == SDL_KEYDOWN) input->KeyDown(key);
        else input->KeyUp(key);
        break;
      }
      case SDL_TEXTINPUT:
        if (input) input->TypeText(event.text.text);
        break;
      default: break;
    }
  }
  // Nothing sets quit_ back, so after a close every later call answers false as well.
  return !quit_;
}

void DesktopFrontEnd::WaitForNextFrame() {
  if (minimised_) {
    // With a null event SDL waits but leaves what arrives in the queue for PumpEvents, so a
    // restore ends the wait early.
    SDL_WaitEventTimeout(nullptr, 100);
    return;
  }
  const double frequency = double(SDL_GetPerformanceFrequency());
  const double elapsed = double(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
  // The cast drops the fraction: 10 ms into a frame, 6.67 ms remain and the delay is 6 ms.
  if (elapsed < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000.0));
  // Read after the sleep, so the next period counts from the wake-up and not from the time the
  // frame was due.
  lastFrame_ = SDL_GetPerformanceCounter();
}

// A non-empty captureFile_ is the pending request: it forces the next DrawFrame to draw even a
// still screen. The result of an earlier capture is cleared here.
void DesktopFrontEnd::CaptureNextFrame(std::filesystem::path file) {
  captureFile_ = std::move(file);
  captureDone_ = false;
  captureError_.clear();
}

void DesktopFrontEnd::DrawFrame() {
  if (!host_) return;
  scene::SceneManager& scenes = host_->Scenes();
  // Comes before the early returns below, so sounds play on frames that draw nothing.
  if (audio_) audio_->Apply(scenes.AudioEvents());
  // A frame like the one shown is neither drawn nor presented: the window keeps showing it.
  const bool force = std::exchange(redraw_, false) || !captureFile_.empty();
  scene::Scene* active = scenes.ActiveScene();
  if (!active) {
    // The exchange runs whether or not the frame is forced, so clearShown_ records that the blank
    // screen is up. The first blank frame is drawn and later ones are skipped unless forced.
    if (std::exchange(clearShown_, true) && !force) return;
    const SDL_Color bg = ToSdlColor(options_.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    // The pixels must be read before the present, after which SDL no longer guarantees the back
    // buffer's contents.
    if (!captureFile_.empty()) SaveCapture();
    SDL_RenderPresent(renderer_);
    ++framesDrawn_;
    return;
  }
  // The scene's first frame after a blank one is drawn whatever it holds.
  const bool afterBlank = std::exchange(clearShown_, false);
  if (!sceneRenderer_->DrawIfChanged(*active, options_.designWidth, options_.designHeight, options_.background,
                                      force || afterBlank))
    return;
  if (!captureFile_.empty()) SaveCapture();
  SDL_RenderPresent(renderer_);
  ++framesDrawn_;
}

void DesktopFrontEnd::SaveCapture() {
  // Taking the path out ends the request even when the capture fails, so one failure does not
  // force every later frame.
  const std::filesystem::path file = std::exchange(captureFile_, {});
  // The whole window, bars included, as it is shown.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // The logical size is still untouched here, so this return has nothing to restore.
  if (!surface) {
    captureError_ = SDL_GetError();
    return;
  }
  // Reading pixels takes coordinates in the logical size; read the output whole.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetScale(renderer_, 1, 1);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0)
    captureError_ = SDL_GetError();
  else if (IMG_SavePNG(surface, file.string().c_str()) != 0)
    captureError_ = IMG_GetError();
  else
    captureDone_ = true;
  SDL_FreeSurface(surface);
  // Without this the following frames would be drawn in window pixels instead of design pixels.
  SDL_RenderSetLogicalSize(renderer_, options_.designWidth, options_.designHeight);
}

long RunWindowed(Host& host, DesktopFrontEnd& frontEnd, long maxFrames, const std::filesystem::path& screenshot,
                 const std::function<bool()>& stop) {
  long frames = 0;
  uint64_t last = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  while (maxFrames < 0 || frames < maxFrames) {
    if (!frontEnd.PumpEvents()) break;
    // Asked for just before the last frame of a limited run; with a negative maxFrames the test is
    // not met and no screenshot is taken.
    if (!screenshot.empty() && frames + 1 == maxFrames) frontEnd.CaptureNextFrame(screenshot);
    const uint64_t now = SDL_GetPerformanceCounter();
    // A two-second stall reaches the game as 0.1 s, and the rest of that time is dropped.
    const double delta = std::clamp(double(now - last) / frequency, 0.0, kMaxFrameSeconds);
    last = now;
    // The first frame has no earlier one to measure from, so it gets a nominal length instead of a
    // delta near zero.
    host.Loop().Tick(frames == 0 ? kFrameSeconds : delta);
    ++frames;
    // Asked after the count goes up, so the frame that stopped the run is included in the result.
    if (stop && stop()) break;
    frontEnd.WaitForNextFrame();
  }
  return frames;
}

}  // namespace engine::render
