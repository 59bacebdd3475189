#pragma once
/// The burger menu as the home screen reaches it: one task per opening that
/// slides the menu in, handles sharing, help, contact and review itself, and
/// completes with the player's choice.

#include <cstdint>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace Lettora::Scripts::Runtime::InGame {

enum class BurgerMenuActionType : int32_t {
  Close = 0,
  LexicalIQ = 1,
  QuizList = 2,
  Achievements = 3,
  Themes = 4,
  Options = 5,
  Share = 6,
  Help = 7,
  Contact = 8,
  Review = 9,
  Privacy = 10,
};

/// The player asked, from the menu, to rate the game.
struct WantToRateApplicationFromBurgerMenu {};

class IBurgerMenuStateController {
 public:
  virtual ~IBurgerMenuStateController() = default;
  /// Opens the menu and completes with the choice that closed it.
  virtual engine::tasks::Task<BurgerMenuActionType> BurgerMenuTask(engine::tasks::CancellationToken token) = 0;
};

}  // namespace Lettora::Scripts::Runtime::InGame
