// InputField.cpp -- editing, filtering and focus of a one-line text entry.
#include "platform/ui/InputField.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace cg {

// Edits one line of UTF-8 text whose caret is a byte offset. Typed characters and text set through
// SetText pass the same Accepts() test, one code point at a time as cut by Split(). Focus goes
// through the EventSystem: activation requests selection, OnSelect sets focused_, and OnDeselect
// clears it and reports the end of the edit. ProcessKeyboard() then applies a frame of keys while
// focused_ holds, and UpdateLabel() copies the result to the text component and placeholder.
CG_REFLECT(InputField, CG_FIELD(interactable), CG_FIELD(transition), CG_FIELD(targetGraphic),
           CG_FIELD(normalColor), CG_FIELD(highlightedColor), CG_FIELD(pressedColor),
           CG_FIELD(disabledColor), CG_FIELD(text), CG_FIELD(characterLimit), CG_FIELD(contentType),
           CG_FIELD(readOnly), CG_FIELD(textComponent), CG_FIELD(placeholder),
           CG_FIELD(caretBlinkRate), CG_EVENT(onValueChanged), CG_EVENT(onEndEdit),
           CG_OP(ActivateInputField), CG_OP(DeactivateInputField))

namespace {

// Reads the length from the lead byte's top bits: 0xC3 gives 2, 0xE2 gives 3, 0xF0 gives 4. A
// stray continuation byte gives 1, so a walk always advances.
int SequenceLength(unsigned char c) {
  return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

// Code points with their byte offsets; a broken sequence counts byte by byte.
struct CodePoint {
  char32_t cp;
  int at;
  int length;
};

std::vector<CodePoint> Split(std::string_view s) {
  std::vector<CodePoint> out;
  std::size_t i = 0;
  while (i < s.size()) {
    int len = SequenceLength(static_cast<unsigned char>(s[i]));
    // A sequence cut off by the end of the string is taken as a single byte, which keeps the reads
    // below within bounds.
    if (i + len > s.size()) len = 1;
    // The lead byte's length bits are masked off and six bits added per following byte: C3 A9
    // gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = len == 1 ? static_cast<unsigned char>(s[i])
                           : static_cast<unsigned char>(s[i]) & (0x7F >> len);
    for (int k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back({cp, static_cast<int>(i), len});
    i += len;
  }
  return out;
}

bool IsDigit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

// Judges c as if inserted at byte offset `at` of `current`, so the answer depends on what is
// already there.
bool InputField::Accepts(char32_t c, const std::string& current, int at) const {
  // Control characters are refused for all content types, which keeps tabs and line breaks out of
  // the line.
  if (c < 0x20 || c == 0x7F) return false;
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::Pin:
      return IsDigit(c);
    case ContentType::IntegerNumber:
      if (c == U'-') return at == 0 && current.find('-') == std::string::npos;
      // A digit may not go in front of an existing minus: 5 typed at the start of -3 would give
      // 5-3.
      return IsDigit(c) && !(at == 0 && !current.empty() && current[0] == '-');
    case ContentType::DecimalNumber:
      if (c == U'-') return at == 0 && current.find('-') == std::string::npos;
      if (c == U'.')
        return current.find('.') == std::string::npos &&
               !(at == 0 && !current.empty() && current[0] == '-');
      return IsDigit(c) && !(at == 0 && !current.empty() && current[0] == '-');
    case ContentType::Alphanumeric:
      return IsDigit(c) || IsAsciiLetter(c);
    case ContentType::Name:
      return IsAsciiLetter(c) || c >= 0x80 || c == U' ' || c == U'\'' || c == U'-';
    case ContentType::EmailAddress:
      if (c == U'@') return current.find('@') == std::string::npos;
      return IsDigit(c) || IsAsciiLetter(c) ||
             std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
  }
  return false;
}

// Rebuilds the value as if typed at the end of an empty field. For IntegerNumber, 1-2a3 becomes
// 123: the minus is not at the start and the letter is refused. Refused characters do not count
// towards the limit.
std::string InputField::Filter(const std::string& value) const {
  std::string out;
  int count = 0;
  for (const CodePoint& p : Split(value)) {
    if (characterLimit > 0 && count >= characterLimit) break;
    if (!Accepts(p.cp, out, static_cast<int>(out.size()))) continue;
    out.append(value, p.at, p.length);
    ++count;
  }
  return out;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text = Filter(value);
  caret_ = static_cast<int>(text.size());
  UpdateLabel();
}

void InputField::SetText(const std::string& value) {
  std::string before = text;
  SetTextWithoutNotify(value);
  // Compared after filtering, so setting 12a on a number field that holds 12 fires nothing.
  if (text != before) onValueChanged.Invoke(text);
}

std::string InputField::DisplayText() const {
  if (contentType != ContentType::Password && contentType != ContentType::Pin) return text;
  // One asterisk per code point, not per byte, so a two-byte letter shows as one.
  return std::string(Split(text).size(), '*');
}

// An offset inside a character moves to that character's end: in a string of a, é and b, offset 2
// becomes 3. Negative values give 0 and large ones the end of the text.
void InputField::SetCaretPosition(int bytes) {
  caret_ = 0;
  for (const CodePoint& p : Split(text)) {
    if (p.at >= bytes) return;
    caret_ = p.at + p.length;
  }
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) {
    t->richText = false;
    t->text = DisplayText();
  }
  if (Graphic* p = placeholder.get()) p->enabled = text.empty();
}

void InputField::ActivateInputField() {
  if (IsInteractable()) EventSystem::Instance().SetSelected(this);
}

void InputField::DeactivateInputField() {
  // Clearing the selection is the usual way out; a field that is focused but no longer selected
  // ends its edit directly.
  if (EventSystem::Instance().selected() == this)
    EventSystem::Instance().SetSelected(nullptr);
  else if (focused_)
    OnDeselect();
}

void InputField::OnPointerClick() {
  // A click on a field that already has focus is ignored, so it does not select the field again.
  if (IsInteractable() && !focused_) ActivateInputField();
}

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = static_cast<int>(text.size());
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the listeners run, so one that deactivates the field again does not fire
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text);
}

void InputField::ProcessKeyboard() {
  if (!focused_) return;
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
      Input::GetKeyDown(KeyCode::Escape)) {
    // Ending the edit drops whatever else was typed in this frame.
    DeactivateInputField();
    return;
  }
  // text is public and may have been shortened since the last frame.
  if (caret_ > static_cast<int>(text.size())) caret_ = static_cast<int>(text.size());
  std::string before = text;
  std::vector<CodePoint> cps = Split(text);
  // Index of the first code point at or after the caret; the one before the caret is at this index
  // minus 1.
  auto indexAtCaret = [&] {
    int i = 0;
    while (i < static_cast<int>(cps.size()) && cps[i].at < caret_)
      ++i;
    return i;
  };
  // Read-only blocks edits, while the caret keys below keep working.
  if (!readOnly) {
    if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
      int i = indexAtCaret() - 1;
      text.erase(cps[i].at, cps[i].length);
      caret_ = cps[i].at;
    }
    if (Input::GetKeyDown(KeyCode::Delete) && caret_ < static_cast<int>(text.size())) {
      int i = indexAtCaret();
      text.erase(cps[i].at, cps[i].length);
    }
    // Counted after the deletions, so Backspace in a full field makes room for a character typed
    // in the same frame.
    int count = static_cast<int>(Split(text).size());
    for (const CodePoint& p : Split(Input::inputString())) {
      if (characterLimit > 0 && count >= characterLimit) break;
      if (!Accepts(p.cp, text, caret_)) continue;
      text.insert(static_cast<std::size_t>(caret_), Input::inputString(), p.at, p.length);
      caret_ += p.length;
      ++count;
    }
  }
  // The edits shifted the offsets, and indexAtCaret reads cps by reference, so it needs the new
  // split before the caret moves.
  cps = Split(text);
  if (Input::GetKeyDown(KeyCode::Left) && caret_ > 0) caret_ = cps[indexAtCaret() - 1].at;
  if (Input::GetKeyDown(KeyCode::Right) && caret_ < static_cast<int>(text.size())) {
    int i = indexAtCaret();
    caret_ = cps[i].at + cps[i].length;
  }
  if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret_ = static_cast<int>(text.size());
  // Compares the whole frame's result: several typed characters fire one event, and deleting and
  // retyping the same character fires none.
  if (text != before) {
    UpdateLabel();
    onValueChanged.Invoke(text);
  }
}

}  // namespace cg
