#pragma once
/// A plain-text picture of the board for tools that drive the game from
/// outside (the window test plays the level with the mouse from it). Screen
/// points are design pixels from the bottom-left, as the scene's input takes
/// them; one line per fact:
///
///     level 1
///     left 2 loading 0 consuming 0 coins 0 moving 0  words still to find; what holds the level's end back
///     word SUN 320 1010 760 1010 80  a grid word in a straight line: its first and last cell, a cell's half size
///     tile S 320 1010 80             a letter tile of the grid in play: its cell's centre, half size
///     message 40 200 1040 320        the tip box while it shows: its bottom-left and top-right corners
///     gotit 360 340 720 450          its got-it button while that shows, the same way
///     bonus HE 320 850 480 850 80    a bonus word to swipe (none during a tutorial), as a "word" line
///     dial 0.200 140 110 80          the bonus dial: its fill, centre and half size
///     found 400 1500 38              a found letter of the found-words display: centre, half size
///     hidden 480 1500 38             a letter there not found yet
///     mark SUN 440 1500 38           a found word's completion mark, grown in full: centre, half height
///
/// While a tutorial shows a word, that word is the first "word" line.

#include <string>

#include "engine/scene/scene.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

/// Empty when the scene has no board.
std::string DescribeBoard(const engine::scene::Scene& scene);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
