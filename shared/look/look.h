#pragma once
/// The game's look in one place: the palette, the type scale and the few
/// shapes every screen is drawn with (rounded panels and buttons from the
/// rounded polygon graphics, labels filled from the localisation table).
/// docs/look.md shows the same values as a table; change both together.

#include <string>

#include "engine/core/math.h"
#include "engine/scene/scene_builder.h"
#include "ui/widgets/shapes/rounded_polygons.h"

namespace Lettora::Scripts::Runtime::Look {

using engine::core::Color;

/// An sRGB colour from its 0xRRGGBB value.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

struct Palette {
  static constexpr Color kNight = Hex(0x1B2A41);      ///< screen backgrounds
  static constexpr Color kDusk = Hex(0x2C4266);       ///< backgrounds' lower half, bars' tracks
  static constexpr Color kPanel = Hex(0xF7F1E3);      ///< popups and cards
  static constexpr Color kInk = Hex(0x1B2A41);        ///< text on light surfaces
  static constexpr Color kPaper = Hex(0xFFFFFF);      ///< text on dark surfaces
  static constexpr Color kPrimary = Hex(0xF5A623);    ///< the main button of a screen, the selected tile
  static constexpr Color kSecondary = Hex(0x3D7BD9);  ///< other buttons
  static constexpr Color kSuccess = Hex(0x3FAE6A);    ///< found words, the countdown bar
  static constexpr Color kTile = Hex(0xF3E6C8);       ///< a letter tile at rest
  static constexpr Color kTileMoving = Hex(0xE0CFA6); ///< a tile falling or sliding
  static constexpr Color kHidden = Hex(0x5B6F8F);     ///< a letter of the found-words display not found yet
  static constexpr Color kGold = Hex(0xF2C94C);       ///< coins and stars
  static constexpr Color kAlert = Hex(0xE5484D);      ///< the flash over the tiles of a word refused
};

/// Font sizes in design pixels (the design is 1080 × 1920).
struct TypeScale {
  static constexpr float kDisplay = 120;  ///< the game's name
  static constexpr float kTitle = 72;     ///< a screen's title
  static constexpr float kHeading = 52;   ///< button labels, the level header
  static constexpr float kBody = 40;      ///< running text
  static constexpr float kCaption = 30;   ///< small print, counters
};

/// Corner roundness of panels and buttons (a fraction of the half of the shorter side).
inline constexpr float kPanelRoundness = 0.12f;
inline constexpr float kButtonRoundness = 0.5f;

/// A rounded rectangle under `parent` that takes no touch, top colour to bottom colour.
Common::UI::PolygonRoundCorner& AddPanel(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent,
                                         std::string name, const engine::scene::UiRect& rect, Color top, Color bottom,
                                         float roundness = kPanelRoundness);
/// The whole screen in the background's two colours, behind everything else added later.
void AddBackdrop(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent);
/// A label whose text is the localisation table's `key` in the current language.
engine::scene::Text& AddLocalisedText(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent, std::string name,
                                      const engine::scene::UiRect& rect, std::string key, float fontSize,
                                      Color color = Palette::kPaper);
/// Gives a button a rounded face of `fill` (its own image stays the touch area,
/// drawn clear) and, with a key, a localised label.
void StyleButton(engine::scene::SceneBuilder& b, engine::scene::Button& button, Color fill, std::string labelKey = {},
                 float fontSize = TypeScale::kHeading, Color labelColor = Palette::kPaper);

}  // namespace Lettora::Scripts::Runtime::Look
