/*
 * Turns the active scene into plain text and keeps that text in a file as frames go by. A callback
 * at the end of each frame asks the chosen describer for the text and touches the disk only when
 * it differs from the last one. Both describers start from the scene's collected draw passes and
 * go through their items in drawing order: one reports the texts that can be seen, the other the
 * canvas rectangles with their ancestors. The second leans on a small line writer that numbers
 * objects as it meets them, so a parent has to be written before its child can name it.
 */
#include "boot/program/scene_dump.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/frame_loop.h"
#include "engine/host/host.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/selectable.h"
#include "engine/scene/rich_text.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/text.h"

namespace Boot {

HostPreparer WithSceneDump(std::string file, std::function<std::string(const engine::scene::Scene&)> describe,
                           HostPreparer next) {
  // The returned lambda is not mutable, so its captures are const; the handle sits behind a shared
  // pointer so that it can still be assigned when the lambda runs, and copies of the lambda share
  // it.
  auto handle = std::make_shared<engine::core::FrameCallbackHandle>();
  return [file = std::move(file), describe = std::move(describe), handle, next = std::move(next)](engine::Host& host) {
    // A failing `next` stops the preparation before a callback is registered; with an empty file
    // name `next` has still run.
    if (next && !next(host)) return false;
    if (file.empty()) return true;
    // Starts empty, so an empty first description writes no file; a later change from some text to
    // none does write an empty one.
    auto last = std::make_shared<std::string>();
    *handle = host.Loop().Add(engine::core::Phase::EndOfFrame, [&host, file, describe, last] {
      const engine::scene::Scene* scene = host.Scenes().ActiveScene();
      std::string text = scene ? describe(*scene) : std::string();
      if (text == *last) return;
      const std::string partial = file + ".part";
      // The stream is a temporary, closed and flushed at the end of this statement, so the rename
      // below moves a complete file into place and a reader does not meet a half-written one.
      std::ofstream(partial, std::ios::trunc) << text;
      std::error_code ignored;
      // The overload with an error code reports a failed rename there instead of throwing out of
      // the frame callback.
      std::filesystem::rename(partial, file, ignored);
      *last = std::move(text);
    });
    return true;
  };
}

namespace {

// The output format is one record per line, so a raw line break would split a label in two. Other
// characters pass unchanged, backslashes included.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

/// The box round a text item's glyphs' ink in the pass's pixels, from the
/// text's own rectangle to where it is drawn; none without a visible glyph.
std::optional<engine::core::Rect> InkBox(const engine::scene::DrawItem& item) {
  // Callers check `item.text` first, as it is dereferenced below without a test.
  const engine::core::Rect& local = item.localRect;
  const engine::core::Rect& screen = item.screenRect;
  // Also keeps the scale below from dividing by zero.
  if (local.width <= 0 || local.height <= 0) return std::nullopt;
  // With a local width of 200 drawn 100 pixels wide, sx is 0.5, and a glyph 20 units from the
  // local left edge lands 10 pixels from the screen rectangle's left.
  const float sx = screen.width / local.width, sy = screen.height / local.height;
  std::optional<engine::core::Rect> box;
  for (const engine::scene::GlyphBox& glyph : item.text->glyphs) {
    if (glyph.codePoint == ' ' || glyph.rect.width <= 0 || glyph.rect.height <= 0) continue;
    const float x0 = screen.x + (glyph.rect.x - local.x) * sx, y0 = screen.y + (glyph.rect.y - local.y) * sy;
    const float x1 = x0 + glyph.rect.width * sx, y1 = y0 + glyph.rect.height * sy;
    // The first glyph seeds the box; joining it to an empty rectangle at 0, 0 would stretch the
    // result to the origin.
    if (!box) {
      box = engine::core::Rect{x0, y0, x1 - x0, y1 - y0};
      continue;
    }
    // The union is taken on edges, not sizes: a box from 10 to 30 and a glyph from 25 to 40 give x
    // 10 and width 30.
    const float left = std::min(box->x, x0), bottom = std::min(box->y, y0);
    const float right = std::max(box->x + box->width, x1), top = std::max(box->y + box->height, y1);
    box = engine::core::Rect{left, bottom, right - left, top - bottom};
  }
  return box;
}

// Shared edges count as held.
bool Holds(const engine::core::Rect& outer, const engine::core::Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

std::string DescribeLabels(const engine::scene::Scene& scene) {
  std::vector<engine::scene::DrawPass> passes;
  engine::scene::CollectDrawPasses(scene, passes);
  // These point into `passes`, which must stay unchanged while they are used. One flat list lets
  // an item be compared with those of later passes too.
  std::vector<const engine::scene::DrawItem*> items;
  float width = 0, height = 0;
  for (const engine::scene::DrawPass& pass : passes) {
    // The size is the farthest right and top edge of the passes, so a scene without passes reports
    // 0 by 0.
    width = std::max(width, pass.pixelRect.x + pass.pixelRect.width);
    height = std::max(height, pass.pixelRect.y + pass.pixelRect.height);
    for (const engine::scene::DrawItem& item : pass.items) items.push_back(&item);
  }
  std::string labels;
  for (size_t i = 0; i < items.size(); ++i) {
    const engine::scene::DrawItem& item = *items[i];
    if (item.kind != engine::scene::DrawItem::Kind::Text || !item.text) continue;
    const auto* text = dynamic_cast<const engine::scene::Text*>(item.component);
    const float alpha = item.color.a * item.groupAlpha;
    if (!text || text->GetText().empty() || alpha <= 0) continue;
    const auto ink = InkBox(item);
    if (!ink) continue;
    // Under a picture drawn later (a panel, a dimmed backdrop) it is not what the screen shows.
    const bool covered = std::any_of(items.begin() + static_cast<std::ptrdiff_t>(i) + 1, items.end(),
                                     [&](const engine::scene::DrawItem* above) {
                                       // One picture must hold the whole ink box by itself; a
                                       // partial cover, or several pictures that hide it only
                                       // together, leaves the label listed.
                                       return above->kind != engine::scene::DrawItem::Kind::Text &&
                                              above->color.a * above->groupAlpha > 0.05f && Holds(above->screenRect, *ink);
                                     });
    if (covered) continue;
    char head[128];
    // Only the numbers go through the fixed buffer; the text is appended as a string, so its
    // length is not cut.
    std::snprintf(head, sizeof head, "label %.2f %.0f %.0f %.0f %.0f ", alpha, ink->x, ink->y, ink->width, ink->height);
    labels += head + OneLine(text->GetText()) + "\n";
  }
  char screenLine[64];
  std::snprintf(screenLine, sizeof screenLine, "screen %.0f %.0f\n", width, height);
  return screenLine + labels;
}

namespace {

/// The part of a rectangle inside another; none when they do not meet.
std::optional<engine::core::Rect> Inside(const engine::core::Rect& rect, const engine::core::Rect& clip) {
  const float left = std::max(rect.x, clip.x), bottom = std::max(rect.y, clip.y);
  const float right = std::min(rect.x + rect.width, clip.x + clip.width);
  const float top = std::min(rect.y + rect.height, clip.y + clip.height);
  // Rectangles that merely touch count as not meeting: 0 to 100 against a clip from 100 to 200
  // gives left 100 and right 100.
  if (right <= left || top <= bottom) return std::nullopt;
  return engine::core::Rect{left, bottom, right - left, top - bottom};
}

// Walks up from the object and puts each ancestor's name in front, so the root ends up first.
std::string PathOf(const engine::scene::GameObject& object) {
  std::string path = object.Name();
  for (const engine::scene::Transform* up = object.GetTransform().Parent(); up; up = up->Parent())
    path.insert(0, up->GetGameObject().Name() + "/");
  return path;
}

/// An object's rectangle on the screen through the pass's camera, as the draw list bounds a graphic.
engine::core::Rect ScreenBox(const engine::scene::GameObject& object, const engine::scene::Camera* camera) {
  const engine::scene::RectTransform* rect = object.GetRectTransform();
  // Without a rect transform the rectangle is empty and the box shrinks to the point where the
  // object's origin lands.
  const engine::core::Rect r = rect ? rect->Rect() : engine::core::Rect{};
  const engine::scene::Affine2D toWorld = object.GetTransform().LocalToWorld();
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // All four corners are projected because a turned rectangle has its extremes at any of them: a
  // 100 by 100 square turned by 45 degrees needs a box about 141 wide.
  const float xs[4] = {r.x, r.x, r.x + r.width, r.x + r.width}, ys[4] = {r.y, r.y + r.height, r.y + r.height, r.y};
  for (int i = 0; i < 4; ++i) {
    const engine::core::Vector2 p =
        engine::scene::RectTransformUtility::WorldToScreenPoint(camera, toWorld.Apply({xs[i], ys[i], 0}));
    minX = i == 0 ? p.x : std::min(minX, p.x);
    minY = i == 0 ? p.y : std::min(minY, p.y);
    maxX = i == 0 ? p.x : std::max(maxX, p.x);
    maxY = i == 0 ? p.y : std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

/// The lines of DescribeLayout; each object's first line is the one its children name as their parent.
class LayoutLines {
 public:
  explicit LayoutLines(std::string& out) : out_(out) {}

  /// An object's line as a group when it is not drawn itself, after its parents'; its number.
  int Ensure(const engine::scene::GameObject& object, const engine::scene::Camera* camera) {
    if (const auto found = numbers_.find(&object); found != numbers_.end()) return found->second;
    // Must come before Add: it may write ancestors' lines and advance the count, and this object's
    // number is taken only afterwards.
    const int parent = ParentOf(object, camera);
    return Add(object, parent, Kind(object, "group"), 0, ScreenBox(object, camera), {});
  }
  void Drawn(const engine::scene::DrawItem& item, const engine::scene::Camera* camera) {
    const engine::scene::GameObject& object = item.component->GetGameObject();
    // An item wholly outside its clip returns here, before its ancestors are written, so it leaves
    // no group lines behind.
    const auto box = item.clipped ? Inside(item.screenRect, item.clipRect) : std::optional(item.screenRect);
    if (!box) return;
    const int parent = ParentOf(object, camera);
    engine::core::Rect ink{};
    const char* kind = "image";
    if (item.kind == engine::scene::DrawItem::Kind::Text && item.text) {
      kind = "text";
      // What a mask (a list's viewport) cuts off is not seen: the ink is judged as it shows.
      if (const auto glyphs = InkBox(item)) ink = item.clipped ? Inside(*glyphs, item.clipRect).value_or(engine::core::Rect{}) : *glyphs;
    }
    Add(object, parent, Kind(object, kind), item.color.a * item.groupAlpha, *box, ink);
  }

 private:
  // Gives -1 at the top of the rect transform chain; otherwise Ensure and this method call each
  // other upwards until every such ancestor has a line.
  int ParentOf(const engine::scene::GameObject& object, const engine::scene::Camera* camera) {
    const engine::scene::Transform* up = object.GetTransform().Parent();
    if (!up || !up->GetGameObject().GetRectTransform()) return -1;
    return Ensure(up->GetGameObject(), camera);
  }
  /// A selectable is a button whatever draws it; a text stays a text.
  static const char* Kind(const engine::scene::GameObject& object, const char* otherwise) {
    // The string view makes this compare characters rather than pointers. An undrawn ancestor with
    // a selectable becomes a button too, with alpha 0.
    if (std::string_view(otherwise) != "text" && object.GetComponent<engine::scene::Selectable>()) return "button";
    return otherwise;
  }
  int Add(const engine::scene::GameObject& object, int parent, const char* kind, float alpha, const engine::core::Rect& box,
          const engine::core::Rect& ink) {
    char line[256];
    std::snprintf(line, sizeof line, "rect %d %d %s %.2f %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f ", count_, parent, kind,
                  alpha, box.x, box.y, box.width, box.height, ink.x, ink.y, ink.width, ink.height);
    // The path comes last, so spaces in object names cannot shift the fields before it.
    out_ += line + PathOf(object) + "\n";
    // emplace leaves an existing entry alone, so an object written again, say as a group first and
    // then as drawn, keeps its first number for its children.
    numbers_.emplace(&object, count_);
    return count_++;
  }

  std::string& out_;
  std::unordered_map<const engine::scene::GameObject*, int> numbers_;
  int count_ = 0;
};

}  // namespace

std::string DescribeLayout(const engine::scene::Scene& scene) {
  std::vector<engine::scene::DrawPass> passes;
  engine::scene::CollectDrawPasses(scene, passes);
  // The size comes from the screen itself here, not from the extent of the passes as in
  // DescribeLabels.
  const engine::scene::Screen& screen = scene.Manager().GetScreen();
  const engine::core::Rect safe = screen.SafeArea();
  char head[128];
  std::snprintf(head, sizeof head, "screen %d %d\nsafe %.0f %.0f %.0f %.0f\n", screen.Width(), screen.Height(), safe.x,
                safe.y, safe.width, safe.height);
  std::string out = head;
  LayoutLines lines(out);
  // A canvas two cameras see is drawn twice: it is laid out once.
  std::unordered_set<const engine::scene::Component*> seen;
  for (const engine::scene::DrawPass& pass : passes) {
    for (const engine::scene::DrawItem& item : pass.items) {
      // World sprites and texts (the board's tiles) are placed by their own motion, not laid out.
      if (!item.component || !item.canvas || item.color.a * item.groupAlpha <= 0.05f) continue;
      // Marked only after the filter above, so a component skipped as too faint in one pass can
      // still be listed from a later one; the first pass that qualifies decides its box.
      if (!seen.insert(item.component).second) continue;
      lines.Drawn(item, pass.camera);
    }
  }
  return out;
}

}  // namespace Boot
