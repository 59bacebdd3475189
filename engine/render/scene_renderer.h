#pragma once
/// Draws a scene's draw list (engine/scene/draw_list.h) onto an SDL renderer.
///
/// The renderer's output is the scene's screen: scene pixels from the
/// bottom-left, drawn top-down for SDL. Every item goes through
/// SDL_RenderGeometry with its vertices mapped through the item's transform
/// and its pass's camera, so anchors, pivots, scale and rotation land as the
/// scene resolved them:
///
/// | item    | drawn as                                                        |
/// |---------|-----------------------------------------------------------------|
/// | Graphic | its mesh (images: simple, sliced, filled), vertex colours, the sprite's texture when it has one |
/// | Text    | one quad per glyph from the font at the drawn pixel size, in the run's colour (rich-text colours and alpha) or the text's |
/// | Sprite  | a world sprite's quad with its tint and flips                    |
///
/// Alpha is the colour's times the canvas groups' (DrawItem::groupAlpha); a
/// mask clips with SDL's clip rectangle, a camera's pass to its viewport. A
/// camera that clears with a solid colour fills its viewport first.
///
/// Textures are PNG files under the asset root, loaded at first use by
/// Sprite::texture; a sprite's textureRect is in texture pixels from the
/// bottom-left like every rectangle of the engine (empty: the whole file).
/// A texture that cannot be read is logged once and its images draw as
/// plain rectangles of their colour. Materials draw as the default material.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/fonts.h"
#include "engine/scene/draw_list.h"

namespace engine::render {

class SceneRenderer {
 public:
  /// Neither the renderer nor the fonts are owned; both outlive this.
  SceneRenderer(SDL_Renderer* renderer, const FontLibrary& fonts, std::filesystem::path assetRoot);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears to `background` and draws the scene on a screen of the given
  /// size in scene pixels (the renderer's output or logical size).
  void Draw(const scene::Scene& scene, int screenWidth, int screenHeight, core::Color background = {0, 0, 0, 1});

 private:
  struct Glyph {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
  };

  void DrawOne(const scene::DrawPass& pass, const scene::DrawItem& item);
  void DrawMesh(const scene::DrawPass& pass, const scene::DrawItem& item);
  void DrawText(const scene::DrawPass& pass, const scene::DrawItem& item);
  void DrawSprite(const scene::DrawPass& pass, const scene::DrawItem& item);
  /// Four vertices in order round a quad.
  void DrawQuad(SDL_Texture* texture, const SDL_Vertex* quad);
  /// Whether the indices are quads as MeshBuilder::AddQuad lays them.
  static bool IsQuadList(const std::vector<int>& indices, size_t vertexCount);
  void SetClip(const scene::DrawPass& pass, const scene::DrawItem* item);
  SDL_FPoint ToTarget(const scene::DrawPass& pass, const scene::DrawItem& item, core::Vector3 local) const;
  /// The sprite's texture, null when it has none or it cannot be read.
  const Texture* TextureOf(const scene::Sprite* sprite);
  const Glyph* GlyphOf(TTF_Font* font, char32_t codePoint, bool italic);
  /// Texture coordinates (SDL's, top-down) of a sprite's 0..1 coordinate.
  static SDL_FPoint TexCoord(const scene::Sprite& sprite, const Texture& texture, core::Vector2 uv);

  SDL_Renderer* renderer_;
  const FontLibrary& fonts_;
  std::filesystem::path assetRoot_;
  int screenHeight_ = 0;
  std::vector<scene::DrawPass> passes_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::map<std::string, Texture, std::less<>> textures_;
  std::map<std::tuple<TTF_Font*, char32_t, bool>, Glyph> glyphs_;
};

/// The colour as SDL bytes, its alpha multiplied by `alpha`.
SDL_Color ToSdlColor(core::Color color, float alpha = 1);

}  // namespace engine::render
