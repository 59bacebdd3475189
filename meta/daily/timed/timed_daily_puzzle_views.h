#pragma once
/// The timed daily puzzle's scene parts, as the scene description sets them:
/// the countdown over the level, the infinite hourglass badge beside it, the
/// time-over message with its two buttons, and the back confirmation's view.
/// Any part may be missing from a scene; what it would show is then skipped.

#include "engine/scene/canvas.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"

namespace Lettora::Scripts::Runtime::DailyPuzzle {

/// The countdown: "<seconds>s" over a bar that empties; red while time is over.
class TimerExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::CanvasGroup* generalCanvasGroup = nullptr;
  engine::scene::Text* timerText = nullptr;
  /// Its right anchor follows the share of time left.
  engine::scene::RectTransform* progressFill = nullptr;
  engine::scene::GameObject* highlightRed = nullptr;
  engine::scene::GameObject* highlightGreen = nullptr;

  void SetAlpha(float alpha) {
    if (generalCanvasGroup) generalCanvasGroup->SetAlpha(alpha);
  }
  float Alpha() const { return generalCanvasGroup ? generalCanvasGroup->Alpha() : 0.0f; }
  void HighlightRed(bool active) {
    if (highlightRed) highlightRed->SetActive(active);
  }
  void Reset() {
    SetAlpha(1);
    HighlightRed(false);
    if (highlightGreen) highlightGreen->SetActive(false);
  }
};

/// The in-game infinite hourglass badge, shown in place of the countdown.
class DailyPuzzleHourglassExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::CanvasGroup* CanvasGroup = nullptr;
  engine::scene::Text* HourglassText = nullptr;
  engine::scene::GameObject* highlightGreen = nullptr;

  void SetAlpha(float alpha) {
    if (CanvasGroup) CanvasGroup->SetAlpha(alpha);
  }
  float Alpha() const { return CanvasGroup ? CanvasGroup->Alpha() : 0.0f; }
  void HighlightGreen(bool active) {
    if (highlightGreen) highlightGreen->SetActive(active);
  }
};

/// A message zone with a text and one or two buttons, shown over a grey layer.
class TutorialMessageZoneWithTwoButtonsExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::GameObject* Root = nullptr;
  engine::scene::Text* Text = nullptr;
  engine::scene::Button* Button = nullptr;
  engine::scene::Button* SecondButton = nullptr;
  /// The hourglass count beside the continue button (the time-over message only).
  engine::scene::Text* HourglassAmount = nullptr;

  bool IsShown() const { return Root && Root->ActiveSelf(); }
  void Show(const std::string& text) {
    if (Text) Text->SetText(text);
    if (Root) Root->SetActive(true);
  }
  void Hide() {
    if (Root) Root->SetActive(false);
  }
};

/// The back confirmation popup's view.
class DailyBackPopupExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Text* text = nullptr;
  engine::scene::Button* QuitButton = nullptr;
  engine::scene::Button* StayButton = nullptr;
};

}  // namespace Lettora::Scripts::Runtime::DailyPuzzle
