/*
 * Splits the work between a stream that decides the visibility and a controller that applies it,
 * joined by IObservable<ThemePictoVisible>. Both are given the same preferences object: the stream
 * takes its first value from it, and the controller writes every value it receives back. The
 * stream knows nothing of the scene objects, which only the controller holds.
 */
#pragma once
/// The new-theme picto on the home screen's burger button and on the burger
/// menu's themes entry: on when a theme just unlocked was not applied in its
/// popup, off once the themes menu is open; it survives restarts through the
/// preference "ThemesPictoVisible" (1 while shown).

#include <memory>

#include "engine/di/inject.h"
#include "engine/io/preferences.h"
#include "engine/scene/game_object.h"
#include "foundations/controllers/abstract_controller.h"
#include "foundations/streams/hot_streams.h"
#include "meta/themes/theme_unlock_popup.h"
#include "ui/flow/transitions/menu_streams.h"

namespace Lettora::Scripts::Runtime::Themes {

// The default is hidden. Two values are equal when their flags are equal.
struct ThemePictoVisible {
  bool Visible = false;
  bool operator==(const ThemePictoVisible&) const = default;
};

// Read by the stream and written by the controller, so both must use this one constant. With a
// different text, a state stored earlier would no longer be found and the picto would start
// hidden.
inline constexpr std::string_view kThemesPictoVisibleKey = "ThemesPictoVisible";

class ThemePictoVisibleStream final : public Common::AbstractReplayLastStream<ThemePictoVisible> {
 public:
  using Inject = engine::di::Deps<Common::IObservable<WantToHideThemePopup>, ::Transitions::ICurrentMenuStateStream,
                                  engine::io::IPreferences>;
  using Interfaces = engine::di::Interfaces<Common::IObservable<ThemePictoVisible>>;
  ThemePictoVisibleStream(std::shared_ptr<Common::IObservable<WantToHideThemePopup>> hides,
                          std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates,
                          std::shared_ptr<engine::io::IPreferences> preferences)
      : hides(std::move(hides)), menuStates(std::move(menuStates)), preferences(std::move(preferences)) {}

 protected:
  // Reads the preference when called, not in the constructor, so a value stored between the two
  // still counts.
  engine::rx::Observable<ThemePictoVisible> Describe() override;

 private:
  std::shared_ptr<Common::IObservable<WantToHideThemePopup>> hides;
  std::shared_ptr<::Transitions::ICurrentMenuStateStream> menuStates;
  std::shared_ptr<engine::io::IPreferences> preferences;
};

class MenuThemesButtonController final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<Common::IObservable<ThemePictoVisible>, engine::io::IPreferences,
                                  engine::di::Optional<engine::di::Id<"SplashMenu/ThemesPicto", engine::scene::GameObject>>,
                                  engine::di::Optional<engine::di::Id<"BurgerMenu/ThemesPicto", engine::scene::GameObject>>>;
  // In the initializer list, homePicto.get() and burgerPicto.get() name the parameters, not the
  // members of the same name. An optional object that was not supplied gives a null pointer, which
  // is why InitializeController tests each picto before use.
  MenuThemesButtonController(std::shared_ptr<Common::IObservable<ThemePictoVisible>> visible,
                             std::shared_ptr<engine::io::IPreferences> preferences,
                             std::shared_ptr<engine::scene::GameObject> homePicto,
                             std::shared_ptr<engine::scene::GameObject> burgerPicto)
      : visible(std::move(visible)), preferences(std::move(preferences)), homePicto(homePicto.get()), burgerPicto(burgerPicto.get()) {}

 protected:
  // Subscribes once and keeps the subscription in Disposable. The callback asks the Ref members
  // for their objects again at each value instead of holding plain pointers.
  void InitializeController() override;

 private:
  std::shared_ptr<Common::IObservable<ThemePictoVisible>> visible;
  std::shared_ptr<engine::io::IPreferences> preferences;
  // The scene owns the pictos; the container's handles do not.
  engine::scene::Ref<engine::scene::GameObject> homePicto;
  engine::scene::Ref<engine::scene::GameObject> burgerPicto;
};

}  // namespace Lettora::Scripts::Runtime::Themes
