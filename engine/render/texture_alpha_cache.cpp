/*
 * Extracts alpha values from textures and caches them in one map keyed by the texture string. Keep
 * fills an entry from a surface its caller already holds, while ReadAlpha loads the image file
 * when the key is missing. Both go through AlphaOf, and the first call for a key settles it: later
 * calls neither replace nor retry the entry, even a failed one.
 */
#include "engine/render/texture_alpha_cache.h"

#include <SDL.h>
#include <SDL_image.h>


namespace engine::render {

namespace {

std::shared_ptr<const scene::TextureAlpha> AlphaOf(SDL_Surface& surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto alpha = std::make_shared<scene::TextureAlpha>();
  alpha->width = rgba->w;
  alpha->height = rgba->h;
  alpha->alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows step by pitch, which may include padding, while the output is packed. At width 3, pixel
    // x=2, y=1 is byte 11 of its row and lands at index 5.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
    for (int x = 0; x < rgba->w; ++x) {
      alpha->alpha[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) + static_cast<size_t>(x)] = row[4 * x + 3];
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return alpha;
}

}  // namespace

void TextureAlphaCache::Keep(const std::string& texture, SDL_Surface& surface) const {
  if (kept_.find(texture) != kept_.end()) return;
  auto alpha = AlphaOf(surface);
  kept_.emplace(texture, std::make_pair(alpha, alpha ? std::string() : std::string(SDL_GetError())));
}

std::shared_ptr<const scene::TextureAlpha> TextureAlphaCache::ReadAlpha(const std::string& texture,
                                                                          std::string& why) const {
  auto found = kept_.find(texture);
  if (found == kept_.end()) {
    const std::filesystem::path relative(texture);
    // The test looks only at the path's text, so "a/../b.png" is refused although it resolves
    // under the root.
    bool inside = !texture.empty() && !relative.is_absolute();
    for (const auto& part : relative) {
      if (part == "..") inside = false;
    }
    std::shared_ptr<const scene::TextureAlpha> alpha;
    std::string reason;
    if (!inside) {
      reason = "The texture \"" + texture + "\" is outside the asset folder.";
    } else if (SDL_Surface* surface = IMG_Load((assetRoot_ / relative).string().c_str())) {
      alpha = AlphaOf(*surface);
      SDL_FreeSurface(surface);
      if (!alpha) reason = "The texture \"" + texture + "\" cannot be converted: " + SDL_GetError();
    } else {
      reason = "The texture \"" + texture + "\" cannot be read: " + IMG_GetError();
    }
    found = kept_.emplace(texture, std::make_pair(alpha, reason)).first;
  }
  // On success `why` keeps whatever the caller had in it.
  if (!found->second.first) why = found->second.second;
  return found->second.first;
}

}  // namespace engine::render
