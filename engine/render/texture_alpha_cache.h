#pragma once
/// The decoded textures' alpha, kept where the renderer decodes them so that
/// the scene's hit tests can read it back; a texture not drawn yet is decoded
/// here at its first read. Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/texture_reader.h"

struct SDL_Surface;

namespace engine::render {

class TextureAlphaCache final : public scene::ITextureReader {
 public:
  explicit TextureAlphaCache(std::filesystem::path assetRoot) : assetRoot_(std::move(assetRoot)) {}

  /// Keeps the alpha of a surface just decoded for `texture`.
  void Keep(const std::string& texture, SDL_Surface& surface) const;
  std::shared_ptr<const scene::TextureAlpha> ReadAlpha(const std::string& texture, std::string& why) const override;

 private:
  std::filesystem::path assetRoot_;
  // A texture that cannot be decoded is remembered too (null), with its reason.
  mutable std::map<std::string, std::pair<std::shared_ptr<const scene::TextureAlpha>, std::string>, std::less<>> kept_;
};

}  // namespace engine::render
