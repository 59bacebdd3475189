#pragma once
/// The quiz screen: the jingle panel, the question with its three answer buttons, the anecdote and the bar
/// after a wrong answer, bound as "QuizMenu".
#include "engine/scene/scene_builder.h"

namespace Lettora::Scripts::Runtime::SceneDescription {

void BuildQuizMenu(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace Lettora::Scripts::Runtime::SceneDescription
