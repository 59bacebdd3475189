#pragma once
/// Interactive interface components: Button, Toggle and InputField, on the
/// Selectable base that keeps the interactable flag and the pressed state.
///
/// Interactable: IsInteractable() is the component's own flag combined with
/// every canvas group above (CanvasGroup::GroupsAllowInteraction), read at the
/// moment of each event.
///
/// Button click (events from the EventSystem, in the scene's Update pass):
///
/// | frame | pointer                           | button                          |
/// |-------|-----------------------------------|---------------------------------|
/// | N     | down over the button              | pressed (when interactable)     |
/// | N+k   | up over the same button           | OnClick() emits, inside the     |
/// |       |                                   | EventSystem's pass, if active,  |
/// |       |                                   | enabled and interactable now    |
/// | N+k   | up elsewhere, or a drag began     | no click                        |
///
/// InputField: a press selects and focuses it; typed text and Backspace edit
/// it while focused; Return emits OnSubmit then OnEndEdit and unfocuses;
/// Escape restores the text it had when focused and emits OnEndEdit; a press
/// elsewhere deselects it, which emits OnEndEdit too.

#include <string>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/scene/component.h"
#include "engine/scene/event_system.h"

namespace engine::scene {

enum class SelectionState { Normal, Pressed, Selected, Disabled };

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  /// The own flag and the canvas groups above allow interaction.
  bool IsInteractable() const;
  /// The graphic a renderer tints by selection state (often the button's image).
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  SelectionState CurrentSelectionState() const;
  bool IsPressed() const { return pressed_; }
  bool IsSelected() const { return selected_; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;

 protected:
  Selectable() = default;
  void EngineDisable() override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool selected_ = false;
  Ref<Graphic> target_;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// One event per click (release over the button while interactable).
  rx::Observable<rx::Unit> OnClick() const { return onClick_.AsObservable(); }
  void OnPointerClick(PointerEventData& data) override;

 private:
  rx::Subject<rx::Unit> onClick_;
};

/// An on/off switch: a click flips it (when interactable).
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return isOn_; }
  /// Emits OnValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  rx::Observable<bool> OnValueChanged() const { return changed_.AsObservable(); }
  /// Shown (enabled) while on: the check mark.
  Graphic* CheckGraphic() const;
  void SetCheckGraphic(Graphic* graphic);
  void OnPointerClick(PointerEventData& data) override;

 private:
  void ShowCheck();
  bool isOn_ = false;
  Ref<Graphic> check_;
  rx::Subject<bool> changed_;
};

/// One line of editable text.
class InputField : public Selectable, public IPointerClickHandler, public IKeyboardHandler {
 public:
  const std::string& GetText() const { return text_; }
  /// Emits OnValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  /// Most characters (code points) kept; 0 for no limit.
  int CharacterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
  bool IsFocused() const { return focused_; }
  /// The text component that shows the value, and the placeholder shown while it is empty.
  void SetTextComponent(Text* text);
  void SetPlaceholder(Graphic* placeholder);

  /// Focuses the field (selects it in the EventSystem).
  void ActivateInputField();
  /// Unfocuses it, emitting OnEndEdit.
  void DeactivateInputField();

  rx::Observable<std::string> OnValueChanged() const { return changed_.AsObservable(); }
  rx::Observable<std::string> OnEndEdit() const { return endEdit_.AsObservable(); }
  rx::Observable<std::string> OnSubmit() const { return submit_.AsObservable(); }
  rx::Observable<std::string> OnSelectField() const { return selectedSubject_.AsObservable(); }
  rx::Observable<std::string> OnDeselectField() const { return deselectedSubject_.AsObservable(); }

  void OnPointerClick(PointerEventData& data) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& text) override;
  void OnKeyDown(KeyCode key) override;

 private:
  void Show();
  void Focus();
  void EndEdit();

  std::string text_;
  std::string textAtFocus_;
  int characterLimit_ = 0;
  bool focused_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  rx::Subject<std::string> changed_;
  rx::Subject<std::string> endEdit_;
  rx::Subject<std::string> submit_;
  rx::Subject<std::string> selectedSubject_;
  rx::Subject<std::string> deselectedSubject_;
};

}  // namespace engine::scene
