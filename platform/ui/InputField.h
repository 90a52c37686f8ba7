// InputField.h -- a one-line text entry.
//
// A click focuses it; while focused it takes the text typed each frame (Input::inputString),
// Backspace and Delete, Left/Right/Home/End for the caret, and Return (or Escape, or a click
// elsewhere) ends the edit, firing onEndEdit with the text kept. Text is filtered by
// contentType and cut at characterLimit (0: no limit; counted in characters, not bytes).
// The field writes what it shows into textComponent (dots for a password) and shows the
// placeholder only while the text is empty.
#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace cg {

class Text;
class Graphic;

class InputField : public Selectable {
  CG_COMPONENT(InputField)
 public:
  enum class ContentType {
    Standard,
    IntegerNumber,
    DecimalNumber,
    Alphanumeric,
    Name,
    EmailAddress,
    Password,
    Pin
  };

  std::string text;
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  bool readOnly = false;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  float caretBlinkRate = 0.85f;  // blinks per second
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  // Filters and limits `value` like typed text; onValueChanged fires when the text changes.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);
  // The text as shown (password and pin as dots).
  std::string DisplayText() const;

  bool isFocused() const { return focused_; }
  // Focus through the event system, as a click would.
  void ActivateInputField();
  void DeactivateInputField();
  int caretPosition() const { return caret_; }  // byte offset into text, on a character edge
  void SetCaretPosition(int bytes);

  // One frame of keyboard input while focused (called by the event system).
  void ProcessKeyboard();
  // Keeps textComponent and placeholder in step with the text (also each frame, for text
  // written directly).
  void UpdateLabel();
  void Start() override { UpdateLabel(); }
  void LateUpdate() override { UpdateLabel(); }

  void OnPointerClick() override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  bool Accepts(char32_t c, const std::string& current, int at) const;
  std::string Filter(const std::string& value) const;
  bool focused_ = false;
  int caret_ = 0;
};

}  // namespace cg
