/*
 * Merges popup results and menu states into one visibility value, and applies each value to the
 * preference and the pictos. The preference closes the loop: the controller writes what the stream
 * reads as its first value the next time it is described.
 */
#include "meta/themes/theme_picto.h"

#include <optional>

#include "engine/rx/merge.h"
#include "engine/rx/select.h"
#include "engine/rx/start_with.h"
#include "engine/rx/where.h"

namespace Lettora::Scripts::Runtime::Themes {

engine::rx::Observable<ThemePictoVisible> ThemePictoVisibleStream::Describe() {
  // Only a stored 1 counts as shown; an absent key, 0 or 2 all start hidden.
  const bool stored = preferences->HasKey(kThemesPictoVisibleKey) && preferences->GetInt(kThemesPictoVisibleKey) == 1;
  auto declined = hides->AsObservable() |
                  engine::rx::Where([](const WantToHideThemePopup& hide) { return hide.JustUnlocked && !hide.Applied; }) |
                  engine::rx::Select([](const WantToHideThemePopup&) { return ThemePictoVisible{true}; });
  auto seen = menuStates->AsObservable() | engine::rx::Where([](const ::Transitions::MenuState& state) {
                return state.Current == ::Transitions::MenuType::ThemeMenu &&
                       state.HasState(::Transitions::TransitionState::Done);
              }) |
              engine::rx::Select([](const ::Transitions::MenuState&) { return ThemePictoVisible{false}; });
  // StartWith comes after the merge, so the stored value precedes both sources and a subscriber
  // gets a state at once. After that the latest event wins.
  return engine::rx::Merge(declined, seen) | engine::rx::StartWith(ThemePictoVisible{stored});
}

void MenuThemesButtonController::InitializeController() {
  Disposable.Add(visible->AsObservable().Subscribe([this](const ThemePictoVisible& picto) {
    // Flushed with the other preferences: the picto is a hint, not progress.
    preferences->SetInt(kThemesPictoVisibleKey, picto.Visible ? 1 : 0);
    // Either picto may be absent, and the other still follows the value.
    for (auto* object : {homePicto.Get(), burgerPicto.Get()}) {
      if (object) object->SetActive(picto.Visible);
    }
  }));
}

}  // namespace Lettora::Scripts::Runtime::Themes
