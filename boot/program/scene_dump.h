#pragma once
/// Descriptions of the active scene a program keeps in a file for tools and
/// window tests: the file is rewritten whole (through a rename) whenever the
/// description changes, at the end of a frame.
///
/// DescribeLabels, one line per text drawn now (not empty, not transparent,
/// not under a picture drawn after it that holds its ink, such as a popup's
/// panel or a dimmed backdrop), in drawing order, after the screen's size in
/// scene pixels:
///   screen 1080 1920
///   label <alpha> <x> <y> <width> <height> <text>
/// where alpha is the drawn one (the text's times its canvas groups') and the
/// box is round its glyphs' ink in scene pixels from the bottom-left; line
/// breaks in the text are written "\n".
///
/// DescribeLayout, every rectangle of a canvas drawn now (alpha above 0.05,
/// inside its clip; once, however many cameras see it) and the rectangles of the objects that hold them, parents first,
/// after the screen's size and its safe area:
///   screen 1080 1920
///   safe <x> <y> <width> <height>
///   rect <n> <parent> <kind> <alpha> <x> <y> <width> <height> <ink x y w h> <path>
/// where n counts the lines from 0, parent is the n of the object's parent
/// (-1 for a canvas), kind is "text", "button" (an object with a selectable),
/// "image" or "group" (an object not drawn itself, alpha 0), the box is in
/// scene pixels from the bottom-left (a drawn one inside its clip), ink is a
/// text's glyphs' box (0 0 0 0 for other kinds and empty texts), and path is
/// the object's names from its root, joined by "/". An object drawn turned
/// (not upright on the screen) has a second line after its own:
///   turned <n> <k> <x y>... <m> <x y>...
/// its drawn outline (the hull of its mesh, or its rectangle) as k corners,
/// then a text's ink outline as m corners (0 for none), convex, in order.
#include <functional>
#include <string>

#include "boot/game_run.h"
#include "engine/scene/fwd.h"

namespace Boot {

/// Keeps `file` up to date with `describe` of the active scene; an empty
/// file name prepares nothing. Calls `next` first.
HostPreparer WithSceneDump(std::string file, std::function<std::string(const engine::scene::Scene&)> describe,
                           HostPreparer next);

std::string DescribeLabels(const engine::scene::Scene& scene);
std::string DescribeLayout(const engine::scene::Scene& scene);

}  // namespace Boot
