#pragma once
/// The quiz menu's scene objects under its animation root: the category,
/// the question and the answers, and the Skip and Complete buttons (served
/// as IButton), under the ids the quiz menu injects.

#include "engine/scene/scene_builder.h"

namespace SampleGame::Scripts::Runtime::Quiz {

struct QuizMenuObjects {
  engine::scene::Text* questionType = nullptr;
  engine::scene::Text* questions = nullptr;
  engine::scene::Text* answers = nullptr;
  engine::scene::Button* skip = nullptr;
  engine::scene::Button* complete = nullptr;
};

QuizMenuObjects BuildQuizMenuContent(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);

}  // namespace SampleGame::Scripts::Runtime::Quiz
