// Stand-in: leaves out the language tutorial; it is never due, unless a test sets it.
#pragma once

#include "engine/di/inject.h"
#include "meta/popups/language_tutorial.h"

namespace Lettora::Scripts::Runtime::Popups {

class NoLanguageTutorialDue final : public IGameLanguageTutorialController {
 public:
  using Interfaces = engine::di::Interfaces<IGameLanguageTutorialController>;
  const engine::rx::IReadOnlyReactiveProperty<ShouldShowGameLanguageSplashTutorialProperty>& ShouldShowTutorial()
      const override {
    return state;
  }
  engine::rx::ReactiveProperty<ShouldShowGameLanguageSplashTutorialProperty> state{
      ShouldShowGameLanguageSplashTutorialProperty{}};
};

}  // namespace Lettora::Scripts::Runtime::Popups
