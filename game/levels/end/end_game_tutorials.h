#pragma once
/// The end-of-level menu's tips on the foreground's one tip box: each zone it
/// names is one of the box's, and each highlighted button is seen through the
/// end-of-level camera.

#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "engine/scene/camera.h"
#include "engine/scene/rect_transform.h"
#include "game/foreground/tutorial_service.h"
#include "game/levels/end/star_multiplier_neighbours.h"

namespace Lettora::Scripts::Runtime::EndGame {

class EndGameTutorials final : public IEndGameTutorialService {
 public:
  using Inject = engine::di::Deps<Foreground::ITutorialService, engine::di::Id<"EndGameMenu/Camera", engine::scene::Camera>>;
  using Interfaces = engine::di::Interfaces<IEndGameTutorialService>;

  EndGameTutorials(std::shared_ptr<Foreground::ITutorialService> tips, std::shared_ptr<engine::scene::Camera> endGameCamera);

  engine::tasks::Task<bool> ShowTutorialWithGotItButton(std::string text, TutorialMessageZone zone,
                                                        TutorialLifetime lifetime,
                                                        engine::scene::RectTransform* highlightZone, bool withBorder,
                                                        engine::tasks::CancellationToken token) override;
  engine::tasks::Task<> ShowTutorial(std::string text, TutorialMessageZone zone, TutorialLifetime lifetime,
                                     engine::scene::RectTransform* highlightZone, bool withBorder,
                                     engine::tasks::CancellationToken token) override;

 private:
  const Foreground::TransformAndContext& ZoneOf(TutorialMessageZone zone) const;
  Foreground::TransformAndContext Highlight(engine::scene::RectTransform* zone) const { return {zone, endGameCamera}; }

  std::shared_ptr<Foreground::ITutorialService> tips;
  // The container's handle does not own the camera; the scene does.
  engine::scene::Ref<engine::scene::Camera> endGameCamera;
};

}  // namespace Lettora::Scripts::Runtime::EndGame
