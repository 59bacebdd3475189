/*
 * Builds the quiz menu's three texts and two buttons under the given root and binds each under the
 * id that QuizMenuController injects. The returned pointers let a caller read or press the same
 * widgets directly.
 */
#include "sample/quiz/quiz_menu_scene.h"

#include <string>

#include "sample/root/game_screen_scene.h"

namespace SampleGame::Scripts::Runtime::Quiz {
namespace {

using namespace engine::scene;

// Binds the SampleServedButton component, not the engine Button, since the controller asks for an
// IButton under this id.
Button& AddServedButton(SceneBuilder& b, GameObject& root, const std::string& name, const std::string& label,
                        Vector2 at, const std::string& id, Game::SampleButtonRole role) {
  Button& button = Game::AddSampleButton(b, root, name, label, UiRect::At(at, {420, 150}), 40, role);
  auto& served = button.GetGameObject().AddComponent<Game::SampleServedButton>();
  served.Button = &button;
  b.Bind(id, served);
  return button;
}

}  // namespace

QuizMenuObjects BuildQuizMenuContent(SceneBuilder& b, GameObject& root) {
  QuizMenuObjects o;
  o.questionType = &Game::AddSampleText(b, root, "QuestionType", UiRect::At({0, 600}, {900, 100}), 44);
  o.questions = &Game::AddSampleText(b, root, "Questions", UiRect::At({0, 350}, {900, 300}), 56);
  o.answers = &Game::AddSampleText(b, root, "Answers", UiRect::At({0, 0}, {900, 350}), 48);
  // The id has to match the controller's Inject list letter for letter.
  o.skip = &AddServedButton(b, root, "SkipButon", "Skip", {-240, -450}, "QuizMenu/SkipButon", Game::SampleButtonRole::Other);
  o.complete = &AddServedButton(b, root, "CompleteButon", "Complete", {240, -450}, "QuizMenu/CompleteButon",
                                Game::SampleButtonRole::Main);
  // Texts are bound directly, as the controller injects engine::scene::Text itself.
  b.Bind("QuizMenu/QuestionType", *o.questionType);
  b.Bind("QuizMenu/Questions", *o.questions);
  b.Bind("QuizMenu/Answers", *o.answers);
  return o;
}

}  // namespace SampleGame::Scripts::Runtime::Quiz
