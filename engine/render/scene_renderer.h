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
///
/// A frame is first recorded as a list of SDL calls (clip, blend, geometry,
/// copies), then replayed. DrawIfChanged replays only when the list differs
/// from the last frame's, so a still screen costs the walk and no pixels.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/fonts.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/fwd.h"
#include "engine/scene/rich_text.h"

namespace engine::render {

class TextureAlphaCache;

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
  /// As Draw, but only when the frame would differ from the one drawn last
  /// (or `force`: the window lost its pixels); true when it drew.
  bool DrawIfChanged(const scene::Scene& scene, int screenWidth, int screenHeight, core::Color background,
                     bool force = false);
  /// The alpha of every texture this renderer decodes, for the scene's hit tests.
  const std::shared_ptr<const TextureAlphaCache>& DecodedAlpha() const { return decodedAlpha_; }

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

  /// One SDL call of a frame, with the clip and blend state it runs under.
  /// Zero-initialised whole, so two frames compare byte for byte.
  struct Command {
    enum class Op : uint8_t { Clear, FillRect, Geometry, Copy };
    Op op = Op::Clear;
    bool clipped = false;
    int flip = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_Color color{};
    SDL_Rect clip{};
    SDL_Rect rect{};
    SDL_FRect dst{};
    SDL_Texture* texture = nullptr;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
  };
  struct Frame {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear();
    bool operator==(const Frame& other) const;
  };

  void Record(const scene::Scene& scene, int screenHeight, core::Color background);
  void Replay(const Frame& frame);
  Command& Emit(Command::Op op);
  void EmitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, size_t vertexCount, const int* indices,
                    size_t indexCount);
  void DrawOne(const scene::DrawPass& pass, const scene::DrawItem& item);
  void DrawMesh(const scene::DrawPass& pass, const scene::DrawItem& item);
  void DrawText(const scene::DrawPass& pass, const scene::DrawItem& item);
  void DrawInlineSprite(const scene::DrawPass& pass, const scene::DrawItem& item, const scene::Text& text,
                        const scene::GlyphBox& box);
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
  // The state the next command runs under.
  bool clipped_ = false;
  SDL_Rect clip_{};
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
  Frame recording_;
  Frame shown_;
  // Set when cached textures went: the same pointers may now hold other pixels.
  bool texturesChanged_ = false;
  std::map<std::string, Texture, std::less<>> textures_;
  std::shared_ptr<const TextureAlphaCache> decodedAlpha_;
  std::map<std::tuple<TTF_Font*, char32_t, bool>, Glyph> glyphs_;
};

/// The colour as SDL bytes, its alpha multiplied by `alpha`.
SDL_Color ToSdlColor(core::Color color, float alpha = 1);

}  // namespace engine::render
