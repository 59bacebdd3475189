#pragma once
/// The daily puzzle calendar: the month title, six weeks of day cells under the
/// column headers, the gift progress bar, the play and next-level buttons and
/// the back button, bound as "DailyPuzzleMenu".
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildDailyPuzzleMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
