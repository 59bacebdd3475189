#pragma once
/// The layout rules every screen of both games keeps at every window size,
/// read from a program's "--dump-layout" file (boot/program/scene_dump.h):
///
/// | rule      | what it asks                                                          |
/// |-----------|-----------------------------------------------------------------------|
/// | safe area | a text's ink and a button stay inside the safe area (the screen)      |
/// | fits      | a text's ink stays inside its own box                                 |
/// | parent    | a text's ink and a button stay inside their parent's box (one of size)|
/// | overlap   | texts and buttons do not overlap, unless one holds the other (a       |
/// |           | button's label) or a picture drawn between them covers the lower one: |
/// |           | on another canvas any (a popup's card), on one canvas a dim           |
/// | pictures  | a picture does not stand over part of another picture or of a text,   |
/// |           | unless one holds the other (an icon on its card, a backdrop), both    |
/// |           | are parts of one button's look, either is a see-through shade, or a   |
/// |           | picture drawn between them covers the lower one, as for the overlaps  |
///
/// A picture may still bleed over a button (a glow, a badge) and off its
/// parent: that is how a screen is dressed. An object drawn turned (a wheel's
/// sectors) is held by its drawn outline, not by the upright box round it:
/// two turned neighbours whose boxes cross may still stand clear of each other. Objects that are meant to overlap
/// are listed in MeantOverlaps, each with its reason. Header only: the window
/// tests of both games read it without linking the program's libraries.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace LayoutCheck {

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

struct Point {
  double x = 0, y = 0;
};

/// A convex outline, its corners in order round it, in scene pixels.
using Outline = std::vector<Point>;

inline Outline Corners(const Box& b) {
  return {{b.x, b.y}, {b.x, b.y + b.height}, {b.x + b.width, b.y + b.height}, {b.x + b.width, b.y}};
}

/// The part of a convex outline inside a box (a turned picture cut by the mask it is drawn under).
inline Outline ClipTo(Outline outline, const Box& box) {
  struct Edge {
    double nx, ny, at;  ///< inside where nx x + ny y <= at
  };
  const Edge edges[4] = {{-1, 0, -box.x}, {1, 0, box.x + box.width}, {0, -1, -box.y}, {0, 1, box.y + box.height}};
  for (const Edge& e : edges) {
    Outline kept;
    for (size_t i = 0; i < outline.size(); ++i) {
      const Point p = outline[i], q = outline[(i + 1) % outline.size()];
      const double dp = e.nx * p.x + e.ny * p.y - e.at, dq = e.nx * q.x + e.ny * q.y - e.at;
      if (dp <= 0) kept.push_back(p);
      if ((dp < 0 && dq > 0) || (dp > 0 && dq < 0)) {
        const double t = dp / (dp - dq);
        kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    outline = std::move(kept);
  }
  return outline;
}

/// One "rect" line of the dump.
struct Drawn {
  int index = 0;
  int parent = -1;
  std::string kind;  ///< "text", "button", "image" or "group"
  double alpha = 0;
  Box box;
  Box ink;
  std::string path;
  /// Where the object is drawn turned, its drawn outline and a text's ink outline (its "turned" line); empty
  /// when it stands upright and its boxes say it all.
  Outline turned, turnedInk;
  /// The object's own name: the path's last part.
  std::string Name() const { return path.substr(path.rfind('/') + 1); }
  /// The canvas it is drawn in: the path's first part.
  std::string Root() const { return path.substr(0, path.find('/')); }
  /// What a player sees of it: a text's ink, a button's box.
  Box Reach() const { return kind == "text" ? ink : box; }
  /// What is drawn of it: its outline, or its box.
  Outline Shape() const { return turned.empty() ? Corners(box) : turned; }
  /// What a player sees of it, as an outline.
  Outline ReachShape() const {
    if (kind != "text") return Shape();
    return turnedInk.empty() ? Corners(ink) : turnedInk;
  }
  bool Checked() const { return kind == "button" || (kind == "text" && ink.width > 0 && ink.height > 0); }
  /// A picture drawn see-through (a dim, a fade, a grey zone round a tip's cell) shades what it lies over.
  bool Shade() const { return kind == "image" && alpha < 0.9; }
};

struct Layout {
  double width = 0, height = 0;
  Box safe;
  std::vector<Drawn> drawn;
};

inline Layout ParseLayout(const std::string& dump) {
  Layout layout;
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string head;
    fields >> head;
    if (head == "screen") {
      fields >> layout.width >> layout.height;
      layout.safe = {0, 0, layout.width, layout.height};
    } else if (head == "safe") {
      fields >> layout.safe.x >> layout.safe.y >> layout.safe.width >> layout.safe.height;
    } else if (head == "rect") {
      Drawn d;
      fields >> d.index >> d.parent >> d.kind >> d.alpha >> d.box.x >> d.box.y >> d.box.width >> d.box.height >> d.ink.x >>
          d.ink.y >> d.ink.width >> d.ink.height;
      fields.get();
      std::getline(fields, d.path);
      // A line read while the program rewrites the file can be cut short.
      if (fields.fail() && d.path.empty()) continue;
      layout.drawn.push_back(std::move(d));
    } else if (head == "turned") {
      // turned <n> <k> k corners <m> m corners: the outline of the object drawn on the line before, then its ink's.
      int index = -1;
      fields >> index;
      if (layout.drawn.empty() || layout.drawn.back().index != index) continue;
      const auto read = [&fields](Outline& outline) {
        size_t count = 0;
        fields >> count;
        Outline points(std::min<size_t>(count, 256));
        for (Point& p : points) fields >> p.x >> p.y;
        if (!fields.fail() && points.size() >= 3) outline = std::move(points);
      };
      Drawn& d = layout.drawn.back();
      read(d.turned);
      read(d.turnedInk);
      // Drawn under a mask, it shows only inside its box.
      if (!d.turned.empty()) d.turned = ClipTo(d.turned, d.box);
      if (fields.fail()) d.turnedInk.clear();
    }
  }
  return layout;
}

/// Two objects that stand over one another on purpose, by their names ("*"
/// for any, "a/b" for a path ending so).
struct MeantOverlap {
  std::string_view first, second, reason;
};

/// The one place that says which overlaps are meant.
inline const std::vector<MeantOverlap>& MeantOverlaps() {
  static const std::vector<MeantOverlap> kMeant = {
      {"BonusWordsFound", "BonusWords", "the count of bonus words found rides on their button"},
      {"Progression", "SelectButton", "a locked theme's progress is drawn on its tile, which is the theme's button"},
      {"Palm", "Finger", "the tutorial's pointing hand is one picture drawn as a palm over a finger"},
      {"Body", "Shackle", "a padlock is one picture drawn as its body over its shackle"},
      {"Line", "Half", "an offer's halved amount is crossed out by a line drawn through it"},
      {"Gift", "Progress", "a season step's marker sits on the prestige bar it marks"},
      {"Given", "Progress", "a season step's marker sits on the prestige bar it marks"},
      {"Foreground/MessageBox/Card", "*", "a tip's box lies over the screen it explains, which its grey shades"},
  };
  return kMeant;
}

/// Scene pixels a rounding of the layout or a glyph's side bearing may stray.
inline constexpr double kSlack = 3;

inline bool Holds(const Box& outer, const Box& inner) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

inline bool Overlap(const Box& a, const Box& b) {
  const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

/// Twice the signed area: above 0 for corners in counter-clockwise order.
inline double Area2(const Outline& o) {
  double sum = 0;
  for (size_t i = 0; i < o.size(); ++i) {
    const Point p = o[i], q = o[(i + 1) % o.size()];
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

inline Box Bounds(const Outline& o) {
  if (o.empty()) return {};
  double x0 = o[0].x, y0 = o[0].y, x1 = o[0].x, y1 = o[0].y;
  for (const Point& p : o) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

/// Every corner of `inner` within the slack of the convex `outer`; for two upright boxes, the boxes' Holds.
inline bool Holds(const Outline& outer, const Outline& inner) {
  const double area = Area2(outer);
  if (std::abs(area) < 1e-9) return Holds(Bounds(outer), Bounds(inner));
  const double turn = area > 0 ? 1 : -1;
  for (size_t i = 0; i < outer.size(); ++i) {
    const Point p = outer[i], q = outer[(i + 1) % outer.size()];
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    if (length < 1e-9) continue;
    // The edge's outward normal.
    const double nx = turn * (q.y - p.y) / length, ny = -turn * (q.x - p.x) / length;
    for (const Point& v : inner)
      if ((v.x - p.x) * nx + (v.y - p.y) * ny > kSlack) return false;
  }
  return true;
}

struct Spread {
  double low = 0, high = 0;
  bool empty = true;
};

/// How far an outline reaches along the direction (nx, ny).
inline Spread SpreadAlong(const Outline& o, double nx, double ny) {
  Spread spread;
  for (const Point& p : o) {
    const double at = p.x * nx + p.y * ny;
    spread.low = spread.empty ? at : std::min(spread.low, at);
    spread.high = spread.empty ? at : std::max(spread.high, at);
    spread.empty = false;
  }
  return spread;
}

/// Whether two convex outlines share more than the slack across every edge of either (a separating axis test);
/// for two upright boxes, the boxes' Overlap.
inline bool Overlap(const Outline& a, const Outline& b) {
  bool tested = false;
  for (const Outline* o : {&a, &b}) {
    for (size_t i = 0; i < o->size(); ++i) {
      const Point p = (*o)[i], q = (*o)[(i + 1) % o->size()];
      const double length = std::hypot(q.x - p.x, q.y - p.y);
      if (length < 1e-9) continue;
      const double nx = -(q.y - p.y) / length, ny = (q.x - p.x) / length;
      const Spread sa = SpreadAlong(a, nx, ny), sb = SpreadAlong(b, nx, ny);
      if (sa.empty || sb.empty || std::min(sa.high, sb.high) - std::max(sa.low, sb.low) <= kSlack) return false;
      tested = true;
    }
  }
  return tested;
}

inline bool Meant(const Drawn& a, const Drawn& b, const std::vector<MeantOverlap>& meant) {
  // A pattern with a slash names the end of a path, where a bare name would be too common.
  const auto is = [](std::string_view pattern, const Drawn& d) {
    if (pattern == "*") return true;
    if (pattern.find('/') == std::string_view::npos) return pattern == d.Name();
    return d.path.size() >= pattern.size() && d.path.compare(d.path.size() - pattern.size(), pattern.size(), pattern) == 0 &&
           (d.path.size() == pattern.size() || d.path[d.path.size() - pattern.size() - 1] == '/');
  };
  return std::any_of(meant.begin(), meant.end(), [&](const MeantOverlap& m) {
    return (is(m.first, a) && is(m.second, b)) || (is(m.first, b) && is(m.second, a));
  });
}

inline std::string Describe(const Box& b) {
  std::ostringstream out;
  out << "(" << b.x << " " << b.y << " " << b.width << "x" << b.height << ")";
  return out.str();
}

/// What is drawn of each line, and what a player sees of it, as outlines.
struct Shapes {
  std::vector<Outline> drawn, reach;
  explicit Shapes(const Layout& layout) {
    for (const Drawn& d : layout.drawn) {
      drawn.push_back(d.Shape());
      reach.push_back(d.ReachShape());
    }
  }
};

/// Whether a picture drawn after the `first` line, up to the `last`, covers the first's reach (at a
/// third of its alpha or more, as a dimmed backdrop does). On one canvas only a see-through dim counts:
/// a card of a menu drawn over part of that menu is a fault, a dim laid over it (a menu's own card on
/// its dimmed list) is not.
inline bool Covered(const Layout& layout, const Shapes& shapes, size_t first, size_t last) {
  const bool oneCanvas = layout.drawn[first].Root() == layout.drawn[std::min(last, layout.drawn.size() - 1)].Root();
  for (size_t k = first + 1; k <= last && k < layout.drawn.size(); ++k) {
    const Drawn& above = layout.drawn[k];
    if (above.kind == "image" && above.alpha >= 0.33 && (!oneCanvas || above.Shade()) &&
        Holds(shapes.drawn[k], shapes.reach[first]))
      return true;
  }
  return false;
}

/// Each broken rule, one line apiece naming the objects; empty when the layout holds.
inline std::vector<std::string> Faults(const Layout& layout, const std::vector<MeantOverlap>& meant = MeantOverlaps()) {
  std::vector<std::string> faults;
  const Shapes shapes(layout);
  const auto lineOf = [&](int index) -> int {
    for (size_t k = 0; k < layout.drawn.size(); ++k)
      if (layout.drawn[k].index == index) return static_cast<int>(k);
    return -1;
  };
  const auto byIndex = [&](int index) -> const Drawn* {
    const int line = lineOf(index);
    return line < 0 ? nullptr : &layout.drawn[static_cast<size_t>(line)];
  };
  const Outline safe = Corners(layout.safe);
  for (size_t i = 0; i < layout.drawn.size(); ++i) {
    const Drawn& d = layout.drawn[i];
    if (!d.Checked()) continue;
    const Box reach = d.Reach();
    if (!Holds(safe, shapes.reach[i]))
      faults.push_back(d.path + " " + Describe(reach) + " leaves the safe area " + Describe(layout.safe));
    if (d.kind == "text" && !Holds(shapes.drawn[i], shapes.reach[i]))
      faults.push_back(d.path + " " + Describe(d.ink) + " does not fit its box " + Describe(d.box));
    // A parent of no size is a point its children are placed from, not a box.
    if (const int parent = lineOf(d.parent); parent >= 0) {
      const Drawn& up = layout.drawn[static_cast<size_t>(parent)];
      if (up.box.width > 0 && up.box.height > 0 && !Holds(shapes.drawn[static_cast<size_t>(parent)], shapes.reach[i]))
        faults.push_back(d.path + " " + Describe(reach) + " spills out of " + up.path + " " + Describe(up.box));
    }
  }
  const auto holds = [&](const Drawn& outer, const Drawn& inner) {
    for (const Drawn* up = byIndex(inner.parent); up; up = byIndex(up->parent))
      if (up->index == outer.index) return true;
    return false;
  };
  for (size_t i = 0; i < layout.drawn.size(); ++i) {
    const Drawn& a = layout.drawn[i];
    if (!a.Checked()) continue;
    for (size_t j = i + 1; j < layout.drawn.size(); ++j) {
      const Drawn& b = layout.drawn[j];
      if (!b.Checked() || !Overlap(shapes.reach[i], shapes.reach[j])) continue;
      if (holds(a, b) || holds(b, a) || Meant(a, b, meant)) continue;
      // Canvases stack: a popup's dim or card drawn over the menu under it hides what it covers.
      if (Covered(layout, shapes, i, j)) continue;
      faults.push_back(a.path + " " + Describe(a.Reach()) + " overlaps " + b.path + " " + Describe(b.Reach()));
    }
  }
  // A picture over part of what was drawn before it: only whole holding (a panel round its contents, a
  // backdrop) is dress; a corner of an icon over a card or a word is a picture out of place.
  const auto shown = [](const Drawn& d) { return (d.kind == "image" && !d.Shade()) || (d.kind == "text" && d.Checked()); };
  for (size_t i = 0; i < layout.drawn.size(); ++i) {
    const Drawn& lower = layout.drawn[i];
    if (!shown(lower)) continue;
    const Outline& under = shapes.reach[i];
    for (size_t j = i + 1; j < layout.drawn.size(); ++j) {
      const Drawn& upper = layout.drawn[j];
      const Outline& over = shapes.drawn[j];
      if (upper.kind != "image" || upper.Shade() || !Overlap(under, over)) continue;
      if (Holds(under, over) || Holds(over, under)) continue;
      if (holds(lower, upper) || holds(upper, lower) || Meant(lower, upper, meant)) continue;
      if (Covered(layout, shapes, i, j)) continue;
      // Pictures of one button are its look: a padlock or a badge may sit on the corner of its face.
      if (std::any_of(layout.drawn.begin(), layout.drawn.end(),
                      [&](const Drawn& d) { return d.kind == "button" && holds(d, lower) && holds(d, upper); }))
        continue;
      faults.push_back(upper.path + " " + Describe(upper.box) + " stands over " + lower.path + " " + Describe(lower.Reach()));
    }
  }
  return faults;
}

}  // namespace LayoutCheck
