// Dropdown.cpp -- options, the chosen value and the open list's rows.
#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cg {

CG_REFLECT(Dropdown, CG_FIELD(interactable), CG_FIELD(transition), CG_FIELD(targetGraphic),
           CG_FIELD(normalColor), CG_FIELD(highlightedColor), CG_FIELD(pressedColor),
           CG_FIELD(disabledColor), CG_FIELD(options), CG_FIELD(value), CG_FIELD(captionText),
           CG_FIELD(listColor), CG_FIELD(listChosenColor), CG_FIELD(listTextColor),
           CG_FIELD(listFontSize), CG_FIELD(arrowColor), CG_EVENT(onValueChanged),
           CG_OP(ClearOptions), CG_OP(RefreshShownValue), CG_OP(Show), CG_OP(Hide))

void Dropdown::ClearOptions() {
  options.clear();
  // The field is written directly, so clearing the options does not fire onValueChanged.
  value = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  // The chosen index stays as it is. After ClearOptions it is 0, so the first option added becomes
  // the caption.
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::SetValueWithoutNotify(int index) {
  // The size is cast to int before the subtraction, so an empty list gives -1 here and the value
  // falls back to 0.
  int last = static_cast<int>(options.size()) - 1;
  value = last < 0 ? 0 : Mathf::Clamp(index, 0, last);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  int before = value;
  SetValueWithoutNotify(index);
  // The comparison comes after clamping. With three options and value 2, SetValue(9) clamps to 2
  // again and no listener is called.
  if (value != before) onValueChanged.Invoke(value);
}

std::string Dropdown::captionString() const {
  // Both value and options are public and can be written directly, so the index is checked here as
  // well as in the setter.
  if (value < 0 || value >= static_cast<int>(options.size())) return "";
  return options[value];
}

void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.get()) t->text = captionString();
}

void Dropdown::Show() {
  if (IsInteractable() && !options.empty()) expanded_ = true;
}

void Dropdown::Hide() {
  expanded_ = false;
}

void Dropdown::OnPointerClick() {
  if (!IsInteractable()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

Rect Dropdown::ItemScreenRect(int index) const {
  Rect r = RectTransform::ScreenRectOf(gameObject());
  // Rows are at least one pixel high, so they stay apart even when the dropdown's own rect has
  // collapsed.
  float rowHeight = r.height > 1.0f ? r.height : 1.0f;
  float listHeight = rowHeight * static_cast<float>(options.size());
  // Below the dropdown when the list fits there, else above it.
  bool below =
      r.y - listHeight >= 0.0f || r.yMax() + listHeight > static_cast<float>(Screen::height());
  // Screen y grows upwards and row 0 lies next to the dropdown on either side. With y 100, height
  // 30 and three options, the rows start at 70, 40 and 10. With y 50 the list would reach -40, so
  // on a 720-pixel screen the rows go above, at 80, 110 and 140. When neither side has room, the
  // list stays below.
  float y = below ? r.y - rowHeight * static_cast<float>(index + 1)
                  : r.yMax() + rowHeight * static_cast<float>(index);
  return Rect(r.x, y, r.width, rowHeight);
}

int Dropdown::ItemAt(Vector2 p) const {
  if (!expanded_) return -1;
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (ItemScreenRect(i).Contains(p)) return i;
  return -1;
}

}  // namespace cg
