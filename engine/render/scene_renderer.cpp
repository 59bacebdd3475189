/*
 * Turns a scene into a list of SDL draw commands and sends it to the renderer only when it differs
 * from the list shown before. Record walks the scene's draw passes, and each item passes through
 * DrawOne to a mesh, sprite or text routine, which ends in DrawQuad or EmitGeometry. Emit stamps
 * each command with the current clip and blend state, so that state must be set before the drawing
 * it applies to. Replay then issues the commands in order. Commands hold raw texture pointers, so
 * the texture and glyph caches must not free a texture that a command still to be replayed uses.
 * The scene's y grows upwards and SDL's downwards; the flip happens on the way into the commands.
 */
#include "engine/render/scene_renderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture_alpha_cache.h"
#include "engine/scene/camera.h"
#include "engine/scene/graphic.h"
#include "engine/scene/mesh.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text.h"

namespace engine::render {

namespace {

// A long session with many sizes of text would otherwise keep every glyph.
constexpr size_t kMaxGlyphs = 4096;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rounds the edges and not the size, so rectangles that share an edge still meet. With x 0.4 and
// width 10.3 the edges become 0 and 11, and a neighbour starting at 10.7 starts at 11 too.
// Vertically, y 100 and height 50 on a screen 1920 high give a top of 1770 and a bottom of 1820.
SDL_Rect ToSdlRect(core::Rect r, int screenHeight) {
  const int x0 = static_cast<int>(std::floor(r.x + 0.5f));
  const int x1 = static_cast<int>(std::floor(r.x + r.width + 0.5f));
  const int yTop = static_cast<int>(std::floor(float(screenHeight) - (r.y + r.height) + 0.5f));
  const int yBottom = static_cast<int>(std::floor(float(screenHeight) - r.y + 0.5f));
  return {x0, yTop, std::max(0, x1 - x0), std::max(0, yBottom - yTop)};
}

// Rectangles that do not overlap give a zero width or height, not a negative one, which SetClip
// then treats as an empty clip.
core::Rect Intersect(core::Rect a, core::Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// The extra alpha multiplies the colour's own: 0.5 and 0.5 give 0.25, stored as 64. The colour
// channels are not premultiplied.
SDL_Color ToSdlColor(core::Color color, float alpha) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a * alpha)};
}

// decodedAlpha_ is built from the member assetRoot_, because the parameter has been moved from by
// then. The member must therefore be declared before decodedAlpha_.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FontLibrary& fonts, std::filesystem::path assetRoot)
    : renderer_(renderer),
      fonts_(fonts),
      assetRoot_(std::move(assetRoot)),
      decodedAlpha_(std::make_shared<TextureAlphaCache>(assetRoot_)) {}

// Must run while the SDL renderer is still alive, since the textures belong to it. Entries with a
// null texture are remembered failures.
SceneRenderer::~SceneRenderer() {
  for (auto& [key, texture] : textures_)
    if (texture.texture) SDL_DestroyTexture(texture.texture);
  for (auto& [key, glyph] : glyphs_)
    if (glyph.texture) SDL_DestroyTexture(glyph.texture);
}

void SceneRenderer::Frame::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
}

bool SceneRenderer::Frame::operator==(const Frame& other) const {
  auto same = [](const auto& a, const auto& b) {
    // Compares raw bytes, which works only while padding and unused fields are zeroed as Emit
    // does. Two empty lists are equal without passing memcmp a pointer that may be null. A zero
    // that changes sign counts as a difference, which costs one extra draw. Textures compare by
    // address, not by content.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
  };
  return same(commands, other.commands) && same(vertices, other.vertices) && same(indices, other.indices);
}

void SceneRenderer::Draw(const scene::Scene& scene, int screenWidth, int screenHeight, core::Color background) {
  DrawIfChanged(scene, screenWidth, screenHeight, background, true);
}

bool SceneRenderer::DrawIfChanged(const scene::Scene& scene, int screenWidth, int screenHeight, core::Color background,
                                  bool force) {
  (void)screenWidth;
  // Recording can itself draw: when the glyph cache fills up, GlyphOf replays the commands
  // gathered so far.
  Record(scene, screenHeight, background);
  // After a glyph flush part of the frame is already on the target and recording_ holds only the
  // rest, so the rest must be replayed whatever the comparison says. The exchange resets the flag
  // for the next frame.
  const bool flushed = std::exchange(texturesChanged_, false);
  const bool changed = force || flushed || !(recording_ == shown_);
  if (changed) Replay(recording_);
  // The new list becomes the one to compare with, and the old one's storage is reused. After a
  // flush the kept list lacks its opening Clear, so the next full recording differs and is drawn
  // whole.
  std::swap(recording_, shown_);
  return changed;
}

// The returned reference is for filling in at once: the next Emit may move the commands in memory.
SceneRenderer::Command& SceneRenderer::Emit(Command::Op op) {
  // Value-initialised: its padding is zero too, for the byte comparison.
  Command& command = recording_.commands.emplace_back();
  command.op = op;
  command.clipped = clipped_;
  // An unclipped command keeps a zero rectangle. Copying the stale clip_ would make frames that
  // look the same compare as different.
  if (clipped_) command.clip = clip_;
  command.blend = blend_;
  return command;
}

// Indices stay relative to the command's own first vertex, because Replay passes SDL a pointer to
// that vertex. A second quad starts at vertex 4 and index 6, yet its indices still run from 0 to
// 3.
void SceneRenderer::EmitGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, size_t vertexCount,
                                 const int* indices, size_t indexCount) {
  Command& command = Emit(Command::Op::Geometry);
  command.texture = texture;
  command.firstVertex = static_cast<uint32_t>(recording_.vertices.size());
  command.vertexCount = static_cast<uint32_t>(vertexCount);
  command.firstIndex = static_cast<uint32_t>(recording_.indices.size());
  command.indexCount = static_cast<uint32_t>(indexCount);
  recording_.vertices.insert(recording_.vertices.end(), vertices, vertices + vertexCount);
  recording_.indices.insert(recording_.indices.end(), indices, indices + indexCount);
}

void SceneRenderer::Record(const scene::Scene& scene, int screenHeight, core::Color background) {
  screenHeight_ = screenHeight;
  recording_.Clear();
  // State left over from the previous frame's last item is reset, so the opening Clear records the
  // same bytes each time.
  clipped_ = false;
  blend_ = SDL_BLENDMODE_NONE;
  Emit(Command::Op::Clear).color = ToSdlColor(background);

  scene::CollectDrawPasses(scene, passes_);
  for (const scene::DrawPass& pass : passes_) {
    if (pass.camera && pass.camera->ClearFlags() == scene::CameraClearFlags::SolidColor) {
      // The items of the pass before may have left a clip on, which would cut this camera's fill.
      clipped_ = false;
      blend_ = SDL_BLENDMODE_NONE;
      Command& fill = Emit(Command::Op::FillRect);
      fill.color = ToSdlColor(pass.camera->BackgroundColor());
      fill.rect = ToSdlRect(pass.pixelRect, screenHeight_);
    }
    // Untextured geometry blends with the renderer's draw mode.
    blend_ = SDL_BLENDMODE_BLEND;
    for (const scene::DrawItem& item : pass.items) DrawOne(pass, item);
  }
}

// Sets clip and blend mode for each command, so no command depends on what the one before left
// behind. GlyphOf also calls this halfway through a recording, so it must work on a partial list.
void SceneRenderer::Replay(const Frame& frame) {
  for (const Command& c : frame.commands) {
    SDL_RenderSetClipRect(renderer_, c.clipped ? &c.clip : nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, c.blend);
    switch (c.op) {
      case Command::Op::Clear:
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(renderer_);
        break;
      case Command::Op::FillRect:
        SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(renderer_, &c.rect);
        break;
      case Command::Op::Geometry:
        SDL_RenderGeometry(renderer_, c.texture, &frame.vertices[c.firstVertex], int(c.vertexCount),
                           c.indexCount ? &frame.indices[c.firstIndex] : nullptr, int(c.indexCount));
        break;
      case Command::Op::Copy:
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_RenderCopyExF(renderer_, c.texture, &c.rect, &c.dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        // The tint is state of the texture and not of the copy, so it is put back to neutral
        // instead of being left on a shared texture.
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        break;
    }
  }
  // Leaves the renderer unclipped for whatever draws next.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Combines two limits: the camera's pixel rectangle and the item's own clip. With both, only the
// overlap is kept; with neither, clipping is off. The result goes into clipped_ and clip_, from
// which Emit copies it.
void SceneRenderer::SetClip(const scene::DrawPass& pass, const scene::DrawItem* item) {
  core::Rect clip{};
  bool on = false;
  if (pass.camera) {
    clip = pass.pixelRect;
    on = true;
  }
  if (item && item->clipped) {
    clip = on ? Intersect(clip, item->clipRect) : item->clipRect;
    on = true;
  }
  clipped_ = on;
  if (!on) return;
  clip_ = ToSdlRect(clip, screenHeight_);
  // SDL reads an empty clip rectangle as no clip at all.
  if (clip_.w <= 0 || clip_.h <= 0) clip_ = {-2, -2, 1, 1};
}

// Goes from the item's local space to the world, through the pass's camera to the screen, and then
// flips y for SDL.
SDL_FPoint SceneRenderer::ToTarget(const scene::DrawPass& pass, const scene::DrawItem& item, core::Vector3 local) const {
  const core::Vector2 screen = scene::RectTransformUtility::WorldToScreenPoint(pass.camera, item.localToWorld.Apply(local));
  return {screen.x, float(screenHeight_) - screen.y};
}

void SceneRenderer::DrawOne(const scene::DrawPass& pass, const scene::DrawItem& item) {
  // A fully faded group emits nothing, so changes inside it do not cause a redraw.
  if (item.groupAlpha <= 0) return;
  SetClip(pass, &item);
  switch (item.kind) {
    case scene::DrawItem::Kind::Graphic: DrawMesh(pass, item); break;
    case scene::DrawItem::Kind::Text: DrawText(pass, item); break;
    case scene::DrawItem::Kind::Sprite: DrawSprite(pass, item); break;
  }
}

// A sprite without a texture rectangle uses the whole texture. The rectangle and uv count y from
// the bottom, SDL's coordinate from the top, hence the final flip. In a 100 by 200 texture,
// rectangle {10, 20, 30, 40} and uv (0, 1) give pixel (10, 60) and the coordinate (0.1, 0.7).
SDL_FPoint SceneRenderer::TexCoord(const scene::Sprite& sprite, const Texture& texture, core::Vector2 uv) {
  core::Rect r = sprite.textureRect;
  if (r.width <= 0 || r.height <= 0) r = {0, 0, float(texture.width), float(texture.height)};
  const float px = r.x + uv.x * r.width;
  const float py = r.y + uv.y * r.height;
  return {px / float(texture.width), 1.0f - py / float(texture.height)};
}

void SceneRenderer::DrawMesh(const scene::DrawPass& pass, const scene::DrawItem& item) {
  if (!item.mesh || item.mesh->TriangleCount() == 0) return;
  // Null for a missing sprite as well as for a texture that could not be loaded; the mesh is then
  // drawn in its vertex colours. A non-null texture implies a sprite, which is why item.sprite is
  // dereferenced only under that test.
  const Texture* texture = TextureOf(item.sprite);
  vertices_.clear();
  indices_.clear();
  for (const scene::Vertex& v : item.mesh->Vertices()) {
    SDL_Vertex out{};
    out.position = ToTarget(pass, item, v.position);
    out.color = ToSdlColor(v.color, item.groupAlpha);
    if (texture) out.tex_coord = TexCoord(*item.sprite, *texture, v.uv);
    vertices_.push_back(out);
  }
  for (uint32_t index : item.mesh->Indices()) indices_.push_back(static_cast<int>(index));
  // Meshes made purely of quads are split up, so that DrawQuad can turn the upright ones into
  // plain copies. Other meshes go to SDL as one piece of geometry.
  if (texture && IsQuadList(indices_, vertices_.size())) {
    for (size_t q = 0; q < vertices_.size(); q += 4) DrawQuad(texture->texture, &vertices_[q]);
    return;
  }
  EmitGeometry(texture ? texture->texture : nullptr, vertices_.data(), vertices_.size(), indices_.data(),
               indices_.size());
}

void SceneRenderer::DrawSprite(const scene::DrawPass& pass, const scene::DrawItem& item) {
  const Texture* texture = TextureOf(item.sprite);
  // A component of another type leaves this null, and the item is drawn unflipped.
  const auto* renderer = dynamic_cast<const scene::SpriteRenderer*>(item.component);
  const bool flipX = renderer && renderer->FlipX();
  const bool flipY = renderer && renderer->FlipY();
  const core::Rect r = item.localRect;
  const core::Vector3 corners[4] = {
      {r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
  // Listed in the same order as the corners: bottom left, top left, top right, bottom right.
  const core::Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const SDL_Color color = ToSdlColor(item.color, item.groupAlpha);
  SDL_Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i] = {};
    quad[i].position = ToTarget(pass, item, corners[i]);
    quad[i].color = color;
    core::Vector2 uv = uvs[i];
    // Flipping changes the texture coordinates and not the corners, so the sprite keeps its place.
    if (flipX) uv.x = 1 - uv.x;
    if (flipY) uv.y = 1 - uv.y;
    if (texture) quad[i].tex_coord = TexCoord(*item.sprite, *texture, uv);
  }
  DrawQuad(texture ? texture->texture : nullptr, quad);
}

void SceneRenderer::DrawText(const scene::DrawPass& pass, const scene::DrawItem& item) {
  const auto* text = dynamic_cast<const scene::Text*>(item.component);
  if (!text || !item.text || item.text->glyphs.empty()) return;
  const scene::TextLayout& layout = *item.text;
  const scene::ParsedText& parsed = text->Parsed();
  const std::string& fontKey = item.font ? item.font->key : scene::DefaultFont()->key;

  // Pixels of the target per local unit, so glyphs are rasterised at the size they show.
  const SDL_FPoint o = ToTarget(pass, item, {0, 0, 0});
  const SDL_FPoint ux = ToTarget(pass, item, {1, 0, 0});
  const SDL_FPoint uy = ToTarget(pass, item, {0, 1, 0});
  // The determinant is the factor by which areas grow, and its root is one length factor that
  // rotation does not alter. Scales of 2 and 2 give 2, and so do 4 and 1.
  const float scale = std::sqrt(std::abs((ux.x - o.x) * (uy.y - o.y) - (ux.y - o.y) * (uy.x - o.x)));
  // Written as a negation so that NaN leaves here too, along with text squeezed to no area.
  if (!(scale > 0)) return;

  for (const scene::GlyphBox& box : layout.glyphs) {
    // Code point 0 marks the place of an inline sprite in the layout.
    if (box.codePoint == 0) {
      DrawInlineSprite(pass, item, *text, box);
      continue;
    }
    if (box.codePoint == U' ' || box.line < 0 || box.line >= int(layout.lines.size())) continue;
    if (box.run < 0 || box.run >= int(parsed.runs.size())) continue;
    const scene::TextStyle& style = parsed.runs[size_t(box.run)].style;
    // An explicit size in the run wins; otherwise the layout's size is scaled by the run. At size
    // 30 and scale 1.5 the font is opened at 45 pixels.
    const float size = style.size ? *style.size : layout.fontSize * style.sizeScale;
    const int pixels = static_cast<int>(std::lround(size * scale));
    if (pixels < 1) continue;
    TTF_Font* font = fonts_.Get(fontKey, style.bold, pixels);
    if (!font) continue;
    const Glyph* glyph = GlyphOf(font, box.codePoint, style.italic);
    if (!glyph) continue;

    core::Color color = style.color ? *style.color : item.color;
    // Applied after the colour, so a run's own alpha replaces whichever alpha the colour brought;
    // the group's alpha still multiplies it.
    if (style.alpha) color.a = *style.alpha;
    const SDL_Color c = ToSdlColor(color, item.groupAlpha);

    // The glyph's bitmap has the font's ascent above the baseline at its top.
    const float toLocal = 1.0f / scale;
    const float left = box.rect.x;
    const float raise = style.Raise(size);
    // Bitmap pixels are divided by the scale to get local units, so one bitmap pixel covers about
    // one target pixel. At scale 1.5 a bitmap 45 pixels high becomes 30 units.
    const float top = layout.lines[size_t(box.line)].baseline + raise + float(TTF_FontAscent(font)) * toLocal;
    const float right = left + float(glyph->width) * toLocal;
    const float bottom = top - float(glyph->height) * toLocal;
    SDL_Vertex quad[4];
    const core::Vector3 corners[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
    // A glyph fills its whole texture, so these are SDL coordinates with 0 at the top and do not
    // pass through TexCoord.
    const SDL_FPoint uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
      quad[i].position = ToTarget(pass, item, corners[i]);
      quad[i].color = c;
      quad[i].tex_coord = uvs[i];
    }
    DrawQuad(glyph->texture, quad);

    if (style.underline || style.strikethrough) {
      // A fourteenth of the size in target pixels, but at least one pixel so that small text keeps
      // its line: size 28 at scale 1 gives 2 pixels, size 7 gives 1 and not 0.5.
      const float thickness = std::max(1.0f, size * scale / 14.0f) * toLocal;
      const float baseline = layout.lines[size_t(box.line)].baseline + raise;
      // One bar is drawn per glyph; when both styles are set, the underline's position is used.
      const float y = style.underline ? baseline - 2 * thickness : baseline + size * 0.3f;
      const float x1 = box.rect.x + box.rect.width;
      const core::Vector3 bar[4] = {{left, y + thickness, 0}, {x1, y + thickness, 0}, {x1, y, 0}, {left, y, 0}};
      SDL_Vertex line[4];
      for (int i = 0; i < 4; ++i) line[i] = {ToTarget(pass, item, bar[i]), c, {0, 0}};
      DrawQuad(nullptr, line);
    }
  }
}

// An inline sprite of the catalog, untinted, a square of the run's size standing on the line's baseline
// (a little below it, as letters with descenders do); one the catalog does not hold yet leaves its gap.
void SceneRenderer::DrawInlineSprite(const scene::DrawPass& pass, const scene::DrawItem& item, const scene::Text& text,
                                     const scene::GlyphBox& box) {
  const scene::TextLayout& layout = *item.text;
  const scene::ParsedText& parsed = text.Parsed();
  // The layout and the parsed runs are separate lists, so both indices are checked before use.
  if (box.line < 0 || box.line >= int(layout.lines.size()) || box.run < 0 || box.run >= int(parsed.runs.size())) return;
  const scene::TextRun& run = parsed.runs[size_t(box.run)];
  if (run.sprite.empty()) return;
  const scene::SpriteRef sprite = text.GetScene().Manager().Sprites().Find(run.sprite);
  const Texture* texture = TextureOf(sprite.get());
  if (!texture) return;
  const float size = run.style.size ? *run.style.size : layout.fontSize * run.style.sizeScale;
  // Centres the square in its box: a box at 100 with width 40 and a size of 30 puts the left edge
  // at 105.
  const float left = box.rect.x + box.rect.width * 0.5f - size * 0.5f;
  const float bottom = layout.lines[size_t(box.line)].baseline - size * 0.2f;
  const core::Vector3 corners[4] = {{left, bottom + size, 0}, {left + size, bottom + size, 0}, {left + size, bottom, 0}, {left, bottom, 0}};
  // Here y counts from the bottom, as TexCoord expects, unlike the glyph coordinates in DrawText.
  const core::Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  // White keeps the texture's own colours, while the item's alpha and the group's alpha still fade
  // the sprite.
  const SDL_Color white = ToSdlColor({1, 1, 1, item.color.a}, item.groupAlpha);
  SDL_Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i] = {};
    quad[i].position = ToTarget(pass, item, corners[i]);
    quad[i].color = white;
    quad[i].tex_coord = TexCoord(*sprite, *texture, uvs[i]);
  }
  DrawQuad(texture->texture, quad);
}

// Accepts only the index order 0, 1, 2, 2, 3, 0 repeated for each four vertices, so eight vertices
// need twelve indices and the second six must be 4, 5, 6, 6, 7, 4. This is DrawQuad's own order,
// so the triangles stay the same if a quad falls back to geometry.
bool SceneRenderer::IsQuadList(const std::vector<int>& indices, size_t vertexCount) {
  if (vertexCount == 0 || vertexCount % 4 != 0 || indices.size() != vertexCount / 4 * 6) return false;
  for (size_t q = 0; q < vertexCount / 4; ++q) {
    const int f = static_cast<int>(q * 4);
    const int* i = &indices[q * 6];
    if (i[0] != f || i[1] != f + 1 || i[2] != f + 2 || i[3] != f + 2 || i[4] != f + 3 || i[5] != f) return false;
  }
  return true;
}

void SceneRenderer::DrawQuad(SDL_Texture* texture, const SDL_Vertex* quad) {
  static const int kOrder[6] = {0, 1, 2, 2, 3, 0};
  // An upright textured rectangle of one colour is a plain copy. Besides being
  // cheaper, it avoids the software renderer's sampling fault on some
  // triangles of a textured quad (the whole triangle takes one texel).
  auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  bool upright = texture != nullptr;
  // A copy carries a single tint, so corners of different colours need geometry.
  for (int k = 1; k < 4 && upright; ++k)
    upright = std::memcmp(&quad[k].color, &quad[0].color, sizeof(SDL_Color)) == 0;
  if (upright) {
    // Each edge runs along one axis, in both position and texture coordinate.
    for (int k = 0; k < 4 && upright; ++k) {
      const SDL_Vertex& a = quad[k];
      const SDL_Vertex& b = quad[(k + 1) % 4];
      const bool alongX = same(a.position.y, b.position.y) && same(a.tex_coord.y, b.tex_coord.y);
      const bool alongY = same(a.position.x, b.position.x) && same(a.tex_coord.x, b.tex_coord.x);
      // Exactly one must hold. Neither means a slanted edge or a texture turned against the
      // rectangle; both means an edge of no length. Either case is left to geometry.
      upright = alongX != alongY;
    }
  }
  if (!upright) {
    EmitGeometry(texture, quad, 4, kOrder, 6);
    return;
  }
  // In an upright rectangle the top left corner has the smallest x + y and the bottom right the
  // largest, whatever order the vertices come in. Corners (10, 20), (10, 60), (50, 60) and (50,
  // 20) sum to 30, 70, 110 and 70.
  int minIndex = 0, maxIndex = 0;
  for (int k = 1; k < 4; ++k) {
    if (quad[k].position.x + quad[k].position.y < quad[minIndex].position.x + quad[minIndex].position.y) minIndex = k;
    if (quad[k].position.x + quad[k].position.y > quad[maxIndex].position.x + quad[maxIndex].position.y) maxIndex = k;
  }
  const SDL_Vertex& lo = quad[minIndex];
  const SDL_Vertex& hi = quad[maxIndex];
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  // Sorted because the source rectangle needs a positive size; the direction lost here returns as
  // a flip flag below.
  const float u0 = std::min(lo.tex_coord.x, hi.tex_coord.x), u1 = std::max(lo.tex_coord.x, hi.tex_coord.x);
  const float v0 = std::min(lo.tex_coord.y, hi.tex_coord.y), v1 = std::max(lo.tex_coord.y, hi.tex_coord.y);
  const SDL_Rect src{static_cast<int>(std::lround(u0 * float(width))), static_cast<int>(std::lround(v0 * float(height))),
                     static_cast<int>(std::lround((u1 - u0) * float(width))),
                     static_cast<int>(std::lround((v1 - v0) * float(height)))};
  // A source that rounds to no texels in either direction is dropped.
  if (src.w <= 0 || src.h <= 0) return;
  // Widened to whole pixels of the window: the renderer scales a copy and then truncates its place and its size
  // apart, so two copies that share an edge (the slices of a sliced frame) would leave a pixel's seam between them.
  // A quarter pixel in, each truncation lands on the pixel meant.
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  if (scaleX <= 0 || scaleY <= 0) return;
  const float x0 = std::floor(lo.position.x * scaleX), y0 = std::floor(lo.position.y * scaleY);
  const float x1 = std::ceil(hi.position.x * scaleX), y1 = std::ceil(hi.position.y * scaleY);
  if (x1 <= x0 || y1 <= y0) return;
  // At scale 0.5, edges at 101 and 201 fall on 50.5 and 100.5 and widen to 50 and 101. The copy is
  // then placed at 50.25 / 0.5 = 100.5 with width 51.25 / 0.5 = 102.5, which SDL scales back and
  // truncates to 50 and 51.
  const SDL_FRect dst{(x0 + 0.25f) / scaleX, (y0 + 0.25f) / scaleY, (x1 - x0 + 0.25f) / scaleX, (y1 - y0 + 0.25f) / scaleY};
  int flip = SDL_FLIP_NONE;
  // lo is the top left on screen, so a larger coordinate there means the texture runs backwards
  // along that axis.
  if (lo.tex_coord.x > hi.tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
  if (lo.tex_coord.y > hi.tex_coord.y) flip |= SDL_FLIP_VERTICAL;
  Command& copy = Emit(Command::Op::Copy);
  copy.texture = texture;
  copy.color = quad[0].color;
  copy.rect = src;
  copy.dst = dst;
  copy.flip = flip;
}

// Loads a texture on first use and caches the outcome under its path. Failures are stored with a
// null texture, so a bad path is warned about once and not read again on every frame.
const SceneRenderer::Texture* SceneRenderer::TextureOf(const scene::Sprite* sprite) {
  if (!sprite || sprite->texture.empty()) return nullptr;
  if (auto it = textures_.find(sprite->texture); it != textures_.end()) return it->second.texture ? &it->second : nullptr;
  Texture entry;
  const std::filesystem::path relative(sprite->texture);
  // Asset paths stay inside the asset root.
  bool inside = !relative.is_absolute();
  // A parent step anywhere refuses the path, even one such as a/../b that would end up inside.
  for (const auto& part : relative)
    if (part == "..") inside = false;
  if (!inside) {
    core::Log::Warning("texture path leaves the asset folder: " + sprite->texture, "render");
  } else if (SDL_Surface* surface = IMG_Load((assetRoot_ / relative).string().c_str())) {
    // Has to happen before the surface is freed. DesktopFrontEnd hands this cache to the scene as
    // its texture reader.
    decodedAlpha_->Keep(sprite->texture, *surface);
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    SDL_FreeSurface(surface);
    // SDL blends textured drawing by the texture's own mode and not by the renderer's draw mode,
    // so it is set on each texture.
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  } else {
    core::Log::Warning("cannot read texture " + sprite->texture + ": " + IMG_GetError(), "render");
  }
  auto [it, added] = textures_.emplace(sprite->texture, entry);
  return it->second.texture ? &it->second : nullptr;
}

const SceneRenderer::Glyph* SceneRenderer::GlyphOf(TTF_Font* font, char32_t codePoint, bool italic) {
  // The font pointer stands for both file and pixel size, since FontLibrary keeps one open font
  // for each pair until it is destroyed. Bold needs no part in the key because it already chose
  // the file.
  const auto key = std::make_tuple(font, codePoint, italic);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.texture ? &it->second : nullptr;
  // The whole cache is emptied at once, and only when a new glyph is about to be added. A pointer
  // returned earlier can therefore be left dangling by a later call and must be used before it.
  if (glyphs_.size() >= kMaxGlyphs) {
    // This frame's commands so far may hold the textures about to go: draw them now.
    Replay(recording_);
    recording_.Clear();
    for (auto& [k, glyph] : glyphs_)
      if (glyph.texture) SDL_DestroyTexture(glyph.texture);
    glyphs_.clear();
    // Tells DrawIfChanged to replay the remainder, and so to report the frame as changed.
    texturesChanged_ = true;
  }
  TTF_SetFontStyle(font, italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
  Glyph glyph;
  // Rendered in white, so that the vertex colour can tint it and one texture serves every colour.
  if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint), SDL_Color{255, 255, 255, 255})) {
    glyph.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    glyph.width = surface->w;
    glyph.height = surface->h;
    SDL_FreeSurface(surface);
    if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
  }
  // The font is shared with the text measurer, which expects the normal style when it asks for
  // metrics.
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  // A glyph that could not be rendered is stored with a null texture, so it is not attempted again
  // until the cache is emptied.
  auto [it, added] = glyphs_.emplace(key, glyph);
  return it->second.texture ? &it->second : nullptr;
}

}  // namespace engine::render
