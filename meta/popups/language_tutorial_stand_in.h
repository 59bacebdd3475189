// Stand-in: leaves out the language tutorial's message; it is never due unless a test sets it, and then ends with `choice` a frame later.
#pragma once

#include "engine/di/inject.h"
#include "engine/tasks/waits.h"
#include "meta/popups/language_tutorial.h"

namespace Lettora::Scripts::Runtime::Popups {

class NoLanguageTutorialDue final : public IGameLanguageTutorialController {
 public:
  using Interfaces = engine::di::Interfaces<IGameLanguageTutorialController>;
  const engine::rx::IReadOnlyReactiveProperty<ShouldShowGameLanguageSplashTutorialProperty>& ShouldShowTutorial()
      const override {
    return state;
  }
  engine::tasks::Task<bool> ShowTutorialIfNeededTask(engine::tasks::CancellationToken token) override {
    const ShouldShowGameLanguageSplashTutorialProperty now = state.Value();
    if (!now.ShouldPlayAtLaunch || now.HasBeenPlayed) co_return false;
    state.SetValue({true, true, true});
    ++shown;
    co_await engine::tasks::NextFrame(token);
    co_return choice;
  }
  engine::rx::ReactiveProperty<ShouldShowGameLanguageSplashTutorialProperty> state{
      ShouldShowGameLanguageSplashTutorialProperty{}};
  /// What a shown tutorial ends with: true as if the options button was tapped.
  bool choice = false;
  int shown = 0;
};

}  // namespace Lettora::Scripts::Runtime::Popups
