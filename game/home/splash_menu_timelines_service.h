#pragma once
/// SplashMenuTimelinesService: the home menu's own animations. The appear
/// timeline on the first entry, the fade-out and fade-in timelines when a
/// popup covers the menu and goes away, and the fade of Brainy, the lexical IQ
/// mascot. The home menu's life decides when each runs; this service runs
/// them and keeps whether the menu is hidden behind a popup.
///
/// | call                      | what happens                                               |
/// |---------------------------|------------------------------------------------------------|
/// | FirstEnterSplashMenu(true)| the appear timeline plays; the wait ends at its end (a      |
/// |                           | cancelled wait leaves it playing)                           |
/// | FirstEnterSplashMenu(false)| the appear timeline shown at its end, complete at once     |
/// | FadeTask(hide)            | nothing when already so; else the fade-out (hide) or        |
/// |                           | fade-in timeline and the mascot's fade, together            |
/// | FadeBrainy(in, d)         | cancels the running mascot fade (it jumps to its end), then |
/// |                           | tweens the renderers' alpha over d; a completed fade-out    |
/// |                           | hides the mascot                                            |

#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/graphic.h"
#include "engine/scene/director.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/abstract_controller.h"


namespace Lettora::Scripts::Runtime::Menus::Splash {

class SplashMenuTimelinesService final : public Common::AbstractController {
 public:
  using Inject = engine::di::Deps<engine::di::Id<"SplashMenu/AppearTimeline", engine::scene::PlayableDirector>,
                                  engine::di::Id<"SplashMenu/FadeInTimeline", engine::scene::PlayableDirector>,
                                  engine::di::Id<"SplashMenu/FadeOutTimeline", engine::scene::PlayableDirector>,
                                  engine::di::Id<"SplashMenu/RootCanvasGroup", engine::scene::CanvasGroup>,
                                  engine::di::Id<"SplashMenu/LexicalIQButton/Brainy", engine::scene::GameObject>,
                                  engine::tween::TweenManager>;
  SplashMenuTimelinesService(std::shared_ptr<engine::scene::PlayableDirector> appearTimeline,
                             std::shared_ptr<engine::scene::PlayableDirector> fadeInTimeline,
                             std::shared_ptr<engine::scene::PlayableDirector> fadeOutTimeline,
                             std::shared_ptr<engine::scene::CanvasGroup> rootCanvasGroup,
                             std::shared_ptr<engine::scene::GameObject> brainyRoot,
                             std::shared_ptr<engine::tween::TweenManager> tweens);
  ~SplashMenuTimelinesService() override;

  /// Gathers the mascot's renderers (inactive ones too) and hides it; once, before any fade.
  void Init();
  /// Shown, not faded; the mascot hidden.
  void Reset();
  engine::tasks::Task<> FirstEnterSplashMenu(bool fromLoadingMenu, engine::tasks::CancellationToken token);
  engine::tasks::Task<> FadeTask(bool hide, engine::tasks::CancellationToken token);
  engine::tasks::Task<> FadeBrainy(bool fadeIn, float duration, engine::tasks::CancellationToken token);
  void SetBrainyAlpha(float alpha);

  bool HiddenBehindPopup() const { return hiddenBehindPopup; }

 protected:
  void InitializeController() override { Init(); }

 private:
  std::shared_ptr<engine::scene::PlayableDirector> appearTimeline;
  std::shared_ptr<engine::scene::PlayableDirector> fadeInTimeline;
  std::shared_ptr<engine::scene::PlayableDirector> fadeOutTimeline;
  std::shared_ptr<engine::scene::CanvasGroup> rootCanvasGroup;  // held, not animated
  std::shared_ptr<engine::scene::GameObject> brainyRoot;
  std::shared_ptr<engine::tween::TweenManager> tweens;
  std::vector<engine::scene::Ref<engine::scene::SpriteRenderer>> brainyRenderers;
  bool hiddenBehindPopup = false;
  std::unique_ptr<engine::tasks::CancellationTokenSource> brainyToken;  // the mascot fade in progress
};

}  // namespace Lettora::Scripts::Runtime::Menus::Splash
