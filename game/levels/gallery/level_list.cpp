/*
 * Compiles the level list's templates for the shipped game, and holds the two parts that depend on
 * no game type: the on-screen test and the header bar's tween.
 */
#include "game/levels/gallery/level_list.h"

#include "game/levels/gallery/level_list_impl.h"

namespace Lettora::Scripts::Runtime::Levels {

// Matches the `extern template` lines in the header, which keep other files from instantiating
// these classes.
template class BasicLevelListItemExposer<ShippedLevelListGame>;
template class BasicTwoLevelsListItemExposer<ShippedLevelListGame>;
template class BasicLevelListConfiguration<ShippedLevelListGame>;
template class BasicLevelListController<ShippedLevelListGame>;

bool GalleryShown(const ::Transitions::MenuState& state) {
  return state.IsOpen(::Transitions::MenuType::SplashMenu) || state.IsOpen(::Transitions::MenuType::LevelMenu);
}

void LevelMenuHeaderProgressionAnimationScript::Animate(float toPercent) {
  // The tween captures the header, not this script, so the header must outlive it.
  LevelMenuExposer* bar = header;
  auto tween = tweens->ToChannel<engine::core::Vector3>([bar] { return bar->ProgressionbarScale; },
                                                        [bar](engine::core::Vector3 v) { bar->ProgressionbarScale = v; }, 0,
                                                        toPercent, AnimationDuration);
  tweens->CreateSequence().Append(tween).Play();
}

}  // namespace Lettora::Scripts::Runtime::Levels
