#pragma once
/// Real fonts for the desktop front end: TrueType files opened through
/// SDL_ttf, one open font per file and pixel size, and a text measurer over
/// them so the scene lays text out with the advances that are drawn.
///
/// A font asset's key picks the file (FontFiles); an unknown key uses the
/// "Default" file. Sizes are opened in whole pixels and advances scaled to
/// the exact size, so auto-size's hundredths of a size stay monotonic.
/// Main thread only (SDL_ttf is not thread-safe).

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/scene/font.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine::render {

/// Regular and bold files of a font key.
struct FontFile {
  std::string regular;
  std::string bold;
};

/// "Default" and "Mono" on the DejaVu files of the system.
std::map<std::string, FontFile, std::less<>> DefaultFontFiles();

class FontLibrary {
 public:
  /// Initialises SDL_ttf for the library's lifetime. Throws std::runtime_error
  /// when the "Default" font cannot be opened (nothing could draw text).
  explicit FontLibrary(std::map<std::string, FontFile, std::less<>> files = DefaultFontFiles());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The open font of the key at a whole pixel size (at least 1); null only
  /// when the file cannot be opened (logged once per file).
  TTF_Font* Get(const std::string& key, bool bold, int pixelSize) const;

 private:
  const FontFile& FileOf(const std::string& key) const;
  std::map<std::string, FontFile, std::less<>> files_;
  mutable std::map<std::tuple<std::string, int>, TTF_Font*> open_;
  mutable std::map<std::string, bool> failed_;
};

/// Advances and line metrics from the font files.
class TtfTextMeasurer final : public scene::ITextMeasurer {
 public:
  explicit TtfTextMeasurer(std::shared_ptr<const FontLibrary> fonts) : fonts_(std::move(fonts)) {}
  float Advance(const scene::FontAsset& font, char32_t codePoint, float fontSize, bool bold) const override;
  scene::FontMetrics Metrics(const scene::FontAsset& font, float fontSize) const override;

 private:
  std::shared_ptr<const FontLibrary> fonts_;
};

}  // namespace engine::render
