#pragma once
/// The board's view of the current colour theme: its highlight colours and
/// cells follow the player's choice instead of the fixed palette.

#include <memory>

#include "board/state/board_neighbours.h"
#include "engine/di/inject.h"
#include "engine/rx/reactive_property.h"
#include "meta/themes/theme_controller.h"

namespace Lettora::Scripts::Runtime::Root {

class BoardThemeFromThemes final : public Themes::ICurrentThemeProperty {
 public:
  using Inject = engine::di::Deps<Themes::ThemeController>;
  using Interfaces = engine::di::Interfaces<Themes::ICurrentThemeProperty>;
  explicit BoardThemeFromThemes(std::shared_ptr<Themes::ThemeController> themes);
  const engine::rx::IReadOnlyReactiveProperty<Themes::CurrentTheme>& Theme() const override { return theme; }

 private:
  std::shared_ptr<Themes::ThemeController> themes;
  engine::rx::ReactiveProperty<Themes::CurrentTheme> theme;
  engine::rx::Disposable following;
};

}  // namespace Lettora::Scripts::Runtime::Root
