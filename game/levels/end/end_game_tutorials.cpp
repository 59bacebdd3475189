/*
 * Forwards end-of-level tips to the foreground's tip service, turning the named zone into one of
 * the service's contexts and pairing the highlighted rectangle with the end-of-level camera. The
 * service's own task is returned, so its result, end and cancellation reach the caller unchanged.
 */
#include "game/levels/end/end_game_tutorials.h"

#include <utility>

namespace Lettora::Scripts::Runtime::EndGame {

// Inside the initialiser the parameter hides the member of the same name, so get() reads the
// handle passed in, and the member keeps a scene reference rather than shared ownership.
EndGameTutorials::EndGameTutorials(std::shared_ptr<Foreground::ITutorialService> tips,
                                   std::shared_ptr<engine::scene::Camera> endGameCamera)
    : tips(std::move(tips)), endGameCamera(endGameCamera.get()) {}

// Middle is the one zone tested for; another value lands in the bottom context.
const Foreground::TransformAndContext& EndGameTutorials::ZoneOf(TutorialMessageZone zone) const {
  return zone == TutorialMessageZone::Middle ? tips->MiddleContext() : tips->BottomContext();
}

engine::tasks::Task<bool> EndGameTutorials::ShowTutorialWithGotItButton(std::string text, TutorialMessageZone zone,
                                                                        TutorialLifetime lifetime,
                                                                        engine::scene::RectTransform* highlightZone,
                                                                        bool withBorder,
                                                                        engine::tasks::CancellationToken token) {
  return tips->ShowTutorialWithGotItButton(std::move(text), ZoneOf(zone), std::move(lifetime), Highlight(highlightZone),
                                           withBorder, std::move(token));
}

engine::tasks::Task<> EndGameTutorials::ShowTutorial(std::string text, TutorialMessageZone zone,
                                                     TutorialLifetime lifetime,
                                                     engine::scene::RectTransform* highlightZone, bool withBorder,
                                                     engine::tasks::CancellationToken token) {
  return tips->ShowTutorial(std::move(text), ZoneOf(zone), std::move(lifetime), Highlight(highlightZone), withBorder,
                            std::move(token));
}

}  // namespace Lettora::Scripts::Runtime::EndGame
