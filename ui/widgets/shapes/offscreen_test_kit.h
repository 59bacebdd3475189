#pragma once
/// Tests only: a scene drawn by the desktop front end's renderer onto a
/// software surface (no display), read back pixel by pixel.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <ostream>

#include "engine/render/fonts.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/scene.h"

namespace Common::UI::testkit {

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

/// Within `tolerance` on each channel (the rasteriser's rounding).
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
  auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class OffscreenPicture {
 public:
  OffscreenPicture(const engine::scene::Scene& scene, int width, int height, const std::filesystem::path& assets,
                   engine::core::Color background = {0, 0, 0, 1})
      : height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    engine::render::FontLibrary fonts;
    engine::render::SceneRenderer drawer(renderer_, fonts, assets);
    drawer.Draw(scene, width, height, background);
    SDL_RenderPresent(renderer_);
  }
  ~OffscreenPicture() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  OffscreenPicture(const OffscreenPicture&) = delete;
  OffscreenPicture& operator=(const OffscreenPicture&) = delete;

  /// The pixel whose lower-left corner is the scene point (x, y).
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch;
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {r, g, b};
  }

 private:
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace Common::UI::testkit
