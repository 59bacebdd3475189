// Selectable state, Button clicks, Toggle values and InputField editing.

#include "engine/scene/selectable.h"

#include "engine/scene/canvas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/text.h"

namespace engine::scene {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per code
// point: "é" is C3 A9 and counts 1. A combining mark counts as a character of its own.
size_t CodePointCount(const std::string& text) {
  size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Drops bytes from the end up to and including a lead byte, so no half character stays behind:
// "a€" (61 E2 82 AC) loses three bytes and becomes "a". An empty text stays empty.
void PopCodePoint(std::string& text) {
  while (!text.empty()) {
    const unsigned char last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0) != 0x80) return;
  }
}

}  // namespace

// --- Selectable ---------------------------------------------------------------------

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::GroupsAllowInteraction(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const { return target_.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) { target_ = graphic; }

// The order is the priority: a field that is selected and held down reads Pressed, and Disabled
// hides both. The flags themselves are kept, so the earlier state shows again once interaction is
// allowed.
SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  // Selecting here is what brings an InputField to OnSelect and so to its focus.
  GetScene().Manager().GetEventSystem().SetSelectedGameObject(&GetGameObject());
}

// Clears without asking IsInteractable(), so a control switched off while held does not stay
// pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::OnSelect() { selected_ = true; }

void Selectable::OnDeselect() { selected_ = false; }

// A control disabled while held must not come back pressed. The selected flag is left alone; only
// OnDeselect clears it.
void Selectable::EngineDisable() {
  pressed_ = false;
  Behaviour::EngineDisable();
}

// --- Button -------------------------------------------------------------------------

void Button::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick_.OnNext();
}

// --- Toggle -------------------------------------------------------------------------

void Toggle::SetIsOn(bool value) {
  // Setting the present value emits nothing, so a subscriber that writes the same value back does
  // not start a loop.
  if (value == isOn_) return;
  isOn_ = value;
  ShowCheck();
  // Emitted last, so a subscriber that reads IsOn() or the check mark sees the new state.
  changed_.OnNext(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowCheck();
}

Graphic* Toggle::CheckGraphic() const { return check_.Get(); }

void Toggle::SetCheckGraphic(Graphic* graphic) {
  check_ = graphic;
  // Applies the current value to the new graphic at once, without waiting for the next change.
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (Graphic* check = check_.Get()) check->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

// --- InputField ---------------------------------------------------------------------

void InputField::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Show();
  changed_.OnNext(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = std::move(text);
  Show();
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  Show();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Show();
}

void InputField::Show() {
  if (Text* text = textComponent_.Get()) text->SetText(text_);
  if (Graphic* placeholder = placeholder_.Get()) placeholder->SetEnabled(text_.empty());
}

// An unselected field is focused by way of the selection, through OnSelect. One that is still
// selected, as after Return, is focused directly, so OnSelectField does not emit again.
void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  EventSystem& events = GetScene().Manager().GetEventSystem();
  if (events.CurrentSelected() != &GetGameObject()) {
    events.SetSelectedGameObject(&GetGameObject());
  } else {
    Focus();
  }
}

void InputField::DeactivateInputField() { EndEdit(); }

void InputField::Focus() {
  // A second call while editing must not replace the text that Escape goes back to.
  if (focused_) return;
  focused_ = true;
  textAtFocus_ = text_;
}

void InputField::EndEdit() {
  // Gives one OnEndEdit per focus: after Return has ended the edit, a later deselection adds no
  // second one. The flag is cleared before emitting, so a subscriber that calls
  // DeactivateInputField() returns here.
  if (!focused_) return;
  focused_ = false;
  endEdit_.OnNext(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable() && !focused_) ActivateInputField();
}

void InputField::OnSelect() {
  Selectable::OnSelect();
  if (!IsInteractable()) return;
  // Emits before Focus() takes its snapshot, so text set by a subscriber at this point is what
  // Escape restores.
  selectedSubject_.OnNext(text_);
  Focus();
}

void InputField::OnDeselect() {
  Selectable::OnDeselect();
  // OnEndEdit comes before OnDeselectField, and is left out when the field was no longer focused.
  EndEdit();
  deselectedSubject_.OnNext(text_);
}

void InputField::OnTextInput(const std::string& typed) {
  if (!focused_ || !IsInteractable()) return;
  // Edits a copy and stores it once, so a chunk of several characters emits a single
  // OnValueChanged, or none if nothing was added.
  std::string next = text_;
  size_t count = CodePointCount(next);
  for (size_t i = 0; i < typed.size();) {
    size_t length = 1;
    const unsigned char lead = static_cast<unsigned char>(typed[i]);
    while (i + length < typed.size() && (static_cast<unsigned char>(typed[i + length]) & 0xC0) == 0x80) ++length;
    const bool newline = lead == '\n' || lead == '\r';
    if (!newline) {
      // Stops at a whole code point: with a limit of 5 and "abc" in the field, typing "déf" gives
      // "abcdé". Line breaks are skipped without using up the limit.
      if (characterLimit_ > 0 && count >= static_cast<size_t>(characterLimit_)) break;
      next.append(typed, i, length);
      ++count;
    }
    i += length;
  }
  SetText(std::move(next));
}

void InputField::OnKeyDown(KeyCode key) {
  if (!focused_) return;
  switch (key) {
    case KeyCode::Backspace: {
      if (text_.empty() || !IsInteractable()) return;
      std::string next = text_;
      PopCodePoint(next);
      SetText(std::move(next));
      return;
    }
    case KeyCode::Return:
      submit_.OnNext(text_);
      // Runs after the submit event, so OnEndEdit carries any text a submit subscriber has just
      // set.
      EndEdit();
      return;
    case KeyCode::Escape:
      // Emits OnValueChanged with the restored text if it differs, then OnEndEdit with the same
      // text.
      SetText(textAtFocus_);
      EndEdit();
      return;
    default:
      return;
  }
}

}  // namespace engine::scene
