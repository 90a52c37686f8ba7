// Dropdown.h -- a choice among text options: a caption showing the chosen one and a list
// that opens on click.
//
// The open list is drawn above every canvas, one row per option of the dropdown's own height,
// below the dropdown (above it when there is no room below). A click on a row chooses it; a
// click anywhere else only closes the list: it is swallowed, so the player never presses a
// button behind an open list by mistake.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace cg {

class Text;

class Dropdown : public Selectable {
  CG_COMPONENT(Dropdown)
 public:
  std::vector<std::string> options;
  int value = 0;  // index of the chosen option
  // The label that shows the chosen option; empty: the dropdown draws the caption itself.
  Ref<Text> captionText;
  // The open list's look: rows, the chosen row, their text (font size in canvas units), and the
  // arrow on the dropdown.
  Color listColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color listChosenColor{0.78f, 0.86f, 1.0f, 1.0f};
  Color listTextColor{0.196f, 0.196f, 0.196f, 1.0f};
  int listFontSize = 14;
  Color arrowColor{0.196f, 0.196f, 0.196f, 1.0f};
  UiEvent<int> onValueChanged;

  void ClearOptions();
  void AddOptions(const std::vector<std::string>& more);
  // Clamped to the options; onValueChanged fires only when the value changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Puts the chosen option's text into captionText.
  void RefreshShownValue();
  // The chosen option's text ("" without options).
  std::string captionString() const;

  bool expanded() const { return expanded_; }
  void Show();
  void Hide();
  // Screen rect of row `index` of the open list (pixels).
  Rect ItemScreenRect(int index) const;
  // The row under a screen point of the open list, or -1.
  int ItemAt(Vector2 screenPoint) const;
  // Clicking the dropdown opens or closes its list.
  void OnPointerClick() override;
  void OnDeselect() override { Hide(); }
  // Keeps the caption right when value or options were written directly.
  void LateUpdate() override { RefreshShownValue(); }

 private:
  bool expanded_ = false;
};

}  // namespace cg
