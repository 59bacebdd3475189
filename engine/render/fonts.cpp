#include "engine/render/fonts.h"

#include <SDL_ttf.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine::render {

std::map<std::string, FontFile, std::less<>> DefaultFontFiles() {
  const std::string dir = "/usr/share/fonts/truetype/dejavu/";
  return {
      {"Default", {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf"}},
      {"Mono", {dir + "DejaVuSansMono.ttf", dir + "DejaVuSansMono-Bold.ttf"}},
  };
}

FontLibrary::FontLibrary(std::map<std::string, FontFile, std::less<>> files) : files_(std::move(files)) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  if (files_.find("Default") == files_.end() || !Get("Default", false, 16)) {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
    open_.clear();
    TTF_Quit();
    throw std::runtime_error("no default font file could be opened");
  }
}

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  TTF_Quit();
}

const FontFile& FontLibrary::FileOf(const std::string& key) const {
  auto it = files_.find(key);
  if (it == files_.end()) it = files_.find("Default");
  return it->second;
}

TTF_Font* FontLibrary::Get(const std::string& key, bool bold, int pixelSize) const {
  if (pixelSize < 1) pixelSize = 1;
  const FontFile& file = FileOf(key);
  const std::string& path = bold && !file.bold.empty() ? file.bold : file.regular;
  auto id = std::make_tuple(path, pixelSize);
  if (auto it = open_.find(id); it != open_.end()) return it->second;
  if (failed_.count(path)) return nullptr;
  // SDL_ttf's point sizes are pixels at its default 72 dots per inch.
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    failed_[path] = true;
    core::Log::Error("cannot open font " + path + ": " + TTF_GetError(), "render");
    return nullptr;
  }
  open_.emplace(id, font);
  return font;
}

namespace {

// A font opened at a pixel or two has metrics that are mostly rounding (an advance of 0 or 1, a line twice its
// ascent): a text sized in world units (a tile's letter is 0.7 high) is measured at a size whose metrics hold and
// scaled down. Texts of a few pixels and more are measured at their own whole size, as they are drawn.
constexpr float kSmallestOwnSize = 8;
constexpr int kSmallTextMeasuredAt = 64;
int WholeSize(float size) { return size < kSmallestOwnSize ? kSmallTextMeasuredAt : static_cast<int>(std::lround(size)); }

}  // namespace

float TtfTextMeasurer::Advance(const scene::FontAsset& font, char32_t codePoint, float fontSize, bool bold) const {
  if (!(fontSize > 0)) return 0;
  const int whole = WholeSize(fontSize);
  TTF_Font* ttf = fonts_->Get(font.key, bold, whole);
  int advance = 0;
  if (!ttf || TTF_GlyphMetrics32(ttf, static_cast<Uint32>(codePoint), nullptr, nullptr, nullptr, nullptr, &advance) != 0)
    return 0;
  return static_cast<float>(advance) * fontSize / static_cast<float>(whole);
}

scene::FontMetrics TtfTextMeasurer::Metrics(const scene::FontAsset& font, float fontSize) const {
  if (!(fontSize > 0)) return {};
  const int whole = WholeSize(fontSize);
  TTF_Font* ttf = fonts_->Get(font.key, false, whole);
  if (!ttf) return {};
  const float scale = fontSize / static_cast<float>(whole);
  return {static_cast<float>(TTF_FontAscent(ttf)) * scale, static_cast<float>(-TTF_FontDescent(ttf)) * scale,
          static_cast<float>(TTF_FontLineSkip(ttf)) * scale};
}

}  // namespace engine::render
