#pragma once
/// The quiz screen's scene parts: an answer button with its five looks, and
/// the screen's panels, texts and buttons as the scene description sets them.

#include <array>
#include <cstdint>

#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"

namespace Lettora::Scripts::Runtime::Quiz {

enum class QuizAnswerButtonState : int32_t { Hidden = 0, Clickable = 1, Unclickable = 2, Correct = 3, Incorrect = 4 };

/// One answer button: a white, a green and a red background under one label.
struct QuizAnswerButtonView {
  engine::scene::Button* Button = nullptr;
  engine::scene::GameObject* WhiteBackground = nullptr;
  engine::scene::GameObject* GreenBackground = nullptr;
  engine::scene::GameObject* RedBackground = nullptr;
  engine::scene::Text* Label = nullptr;
  QuizAnswerButtonState State = QuizAnswerButtonState::Hidden;

  /// Only a Clickable button takes clicks; a Hidden one is not shown at all.
  void SetState(QuizAnswerButtonState state);
  void SetAnswer(const std::string& text);
};

class QuizMenuExposer final : public engine::scene::Behaviour {
 public:
  /// The whole screen, hidden while a popup covers it.
  engine::scene::CanvasGroup* RootGroup = nullptr;
  // The jingle panel with its countdown and Play button.
  engine::scene::GameObject* JinglePanel = nullptr;
  engine::scene::Text* OnboardingText = nullptr;
  engine::scene::Text* CountdownText = nullptr;
  engine::scene::Button* PlayButton = nullptr;
  engine::scene::GameObject* GiftHolder = nullptr;
  // The question panel.
  engine::scene::GameObject* QuestionPanel = nullptr;
  engine::scene::GameObject* QuestionBox = nullptr;
  engine::scene::Text* CategoryText = nullptr;
  engine::scene::Text* QuestionText = nullptr;
  engine::scene::Text* ProgressText = nullptr;
  std::array<QuizAnswerButtonView, 3> AnswerButtons{};
  engine::scene::GameObject* RightBadge = nullptr;
  engine::scene::GameObject* WrongBadge = nullptr;
  // After a wrong answer: leave, try again (a rewarded ad) or continue (coins).
  engine::scene::GameObject* BottomBar = nullptr;
  engine::scene::Button* LeaveButton = nullptr;
  engine::scene::Button* TryAgainButton = nullptr;
  engine::scene::GameObject* TryAgainGroup = nullptr;
  engine::scene::Button* ContinueButton = nullptr;
  engine::scene::Text* ContinuePriceText = nullptr;
  // The anecdote after a right answer; a tap anywhere on it goes on.
  engine::scene::GameObject* AnecdotePanel = nullptr;
  engine::scene::Text* AnecdoteText = nullptr;
  engine::scene::GameObject* TapToContinueHint = nullptr;
  engine::scene::Button* AnecdoteButton = nullptr;
};

}  // namespace Lettora::Scripts::Runtime::Quiz
