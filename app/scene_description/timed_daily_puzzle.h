#pragma once
/// The timed daily puzzle's scene parts: over the level, the countdown and the
/// infinite hourglass badge ("HourglassesAndTimerContainer"), and on the
/// foreground the time-over message and the infinite hourglass tip; on the calendar, the hourglass zone
/// and its two tips; on the popup layer, the back confirmation
/// ("Popup/DailyPuzzleTimedBack/Root") and the hourglass buy popup
/// ("Popup/HourglassBuy/Root").
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildTimedDailyPuzzleInGame(engine::scene::SceneBuilder& b, engine::scene::GameObject& inGameRoot,
                                 engine::scene::GameObject& foregroundRoot);
void BuildTimedDailyPuzzleCalendar(engine::scene::SceneBuilder& b, engine::scene::GameObject& calendarScreen);
void BuildTimedDailyPuzzlePopups(engine::scene::SceneBuilder& b, engine::scene::GameObject& popupRoot);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
