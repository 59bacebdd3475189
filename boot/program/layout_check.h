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
/// parent: that is how a screen is dressed. Objects that are meant to overlap
/// are listed in MeantOverlaps, each with its reason. Header only: the window
/// tests of both games read it without linking the program's libraries.
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace LayoutCheck {

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

/// One "rect" line of the dump.
struct Drawn {
  int index = 0;
  int parent = -1;
  std::string kind;  ///< "text", "button", "image" or "group"
  double alpha = 0;
  Box box;
  Box ink;
  std::string path;
  /// The object's own name: the path's last part.
  std::string Name() const { return path.substr(path.rfind('/') + 1); }
  /// The canvas it is drawn in: the path's first part.
  std::string Root() const { return path.substr(0, path.find('/')); }
  /// What a player sees of it: a text's ink, a button's box.
  Box Reach() const { return kind == "text" ? ink : box; }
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
    }
  }
  return layout;
}

/// Two objects that stand over one another on purpose, by their names ("*"
/// for any).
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
      {"Gift", "Progress", "a season step's marker sits on the prestige bar it marks"},
      {"Given", "Progress", "a season step's marker sits on the prestige bar it marks"},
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

inline bool Meant(const Drawn& a, const Drawn& b, const std::vector<MeantOverlap>& meant) {
  const std::string na = a.Name(), nb = b.Name();
  const auto is = [](std::string_view pattern, const std::string& name) { return pattern == "*" || pattern == name; };
  return std::any_of(meant.begin(), meant.end(), [&](const MeantOverlap& m) {
    return (is(m.first, na) && is(m.second, nb)) || (is(m.first, nb) && is(m.second, na));
  });
}

inline std::string Describe(const Box& b) {
  std::ostringstream out;
  out << "(" << b.x << " " << b.y << " " << b.width << "x" << b.height << ")";
  return out.str();
}

/// Whether a picture drawn after the `first` line, up to the `last`, covers the first's reach (at a
/// third of its alpha or more, as a dimmed backdrop does). On one canvas only a see-through dim counts:
/// a card of a menu drawn over part of that menu is a fault, a dim laid over it (a menu's own card on
/// its dimmed list) is not.
inline bool Covered(const Layout& layout, size_t first, size_t last) {
  const Box reach = layout.drawn[first].Reach();
  const bool oneCanvas = layout.drawn[first].Root() == layout.drawn[std::min(last, layout.drawn.size() - 1)].Root();
  for (size_t k = first + 1; k <= last && k < layout.drawn.size(); ++k) {
    const Drawn& above = layout.drawn[k];
    if (above.kind == "image" && above.alpha >= 0.33 && (!oneCanvas || above.Shade()) && Holds(above.box, reach)) return true;
  }
  return false;
}

/// Each broken rule, one line apiece naming the objects; empty when the layout holds.
inline std::vector<std::string> Faults(const Layout& layout, const std::vector<MeantOverlap>& meant = MeantOverlaps()) {
  std::vector<std::string> faults;
  const auto byIndex = [&](int index) -> const Drawn* {
    for (const Drawn& d : layout.drawn)
      if (d.index == index) return &d;
    return nullptr;
  };
  for (const Drawn& d : layout.drawn) {
    if (!d.Checked()) continue;
    const Box reach = d.Reach();
    if (!Holds(layout.safe, reach))
      faults.push_back(d.path + " " + Describe(reach) + " leaves the safe area " + Describe(layout.safe));
    if (d.kind == "text" && !Holds(d.box, d.ink))
      faults.push_back(d.path + " " + Describe(d.ink) + " does not fit its box " + Describe(d.box));
    // A parent of no size is a point its children are placed from, not a box.
    if (const Drawn* parent = byIndex(d.parent);
        parent && parent->box.width > 0 && parent->box.height > 0 && !Holds(parent->box, reach))
      faults.push_back(d.path + " " + Describe(reach) + " spills out of " + parent->path + " " + Describe(parent->box));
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
      if (!b.Checked() || !Overlap(a.Reach(), b.Reach())) continue;
      if (holds(a, b) || holds(b, a) || Meant(a, b, meant)) continue;
      // Canvases stack: a popup's dim or card drawn over the menu under it hides what it covers.
      if (Covered(layout, i, j)) continue;
      faults.push_back(a.path + " " + Describe(a.Reach()) + " overlaps " + b.path + " " + Describe(b.Reach()));
    }
  }
  // A picture over part of what was drawn before it: only whole holding (a panel round its contents, a
  // backdrop) is dress; a corner of an icon over a card or a word is a picture out of place.
  const auto shown = [](const Drawn& d) { return (d.kind == "image" && !d.Shade()) || (d.kind == "text" && d.Checked()); };
  for (size_t i = 0; i < layout.drawn.size(); ++i) {
    const Drawn& lower = layout.drawn[i];
    if (!shown(lower)) continue;
    const Box under = lower.Reach();
    for (size_t j = i + 1; j < layout.drawn.size(); ++j) {
      const Drawn& upper = layout.drawn[j];
      if (upper.kind != "image" || upper.Shade() || !Overlap(under, upper.box)) continue;
      if (Holds(under, upper.box) || Holds(upper.box, under)) continue;
      if (holds(lower, upper) || holds(upper, lower) || Meant(lower, upper, meant)) continue;
      if (Covered(layout, i, j)) continue;
      // Pictures of one button are its look: a padlock or a badge may sit on the corner of its face.
      if (std::any_of(layout.drawn.begin(), layout.drawn.end(),
                      [&](const Drawn& d) { return d.kind == "button" && holds(d, lower) && holds(d, upper); }))
        continue;
      faults.push_back(upper.path + " " + Describe(upper.box) + " stands over " + lower.path + " " + Describe(under));
    }
  }
  return faults;
}

}  // namespace LayoutCheck
