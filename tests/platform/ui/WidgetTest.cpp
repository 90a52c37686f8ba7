// WidgetTest.cpp -- toggles, dropdowns and input fields operated as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"

namespace cg {
namespace {

// Operates toggles, dropdowns and input fields and checks their state together with the events
// they raise. ui::Press, ui::Choose and ui::Type carry out a whole action on an object named by
// its path, while text and keys queued on input take effect only when Step runs a frame, and only
// in a focused field. InputFieldTest builds a field with its label and placeholder, and Focus
// clicks it so that typing has a target. Listeners append to vectors or count, so missing and
// surplus events both show.
class WidgetTest : public UiFixture {};

TEST_F(WidgetTest, ToggleFlipsOnClickAndNotifiesOnlyOnChange) {
  GameObject& go = Widget(*canvasObject, "Fps", 100, 100, 160, 30);
  go.AddComponent<Image>();
  Toggle& t = go.AddComponent<Toggle>();
  std::vector<bool> seen;
  t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Fps"));
  EXPECT_TRUE(t.isOn);
  t.SetIsOn(true);  // no change, no event
  // Puts the toggle back to off silently, so the next press turns it on again. That is why seen
  // holds true twice and no false.
  t.SetIsOnWithoutNotify(false);
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Fps"));
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

TEST_F(WidgetTest, DropdownOpensChoosesAndClosesOnAClickOutside) {
  GameObject& go = Widget(*canvasObject, "Quality", 100, 400, 200, 30);
  go.AddComponent<Image>();
  Dropdown& d = go.AddComponent<Dropdown>();
  GameObject& label = go.AddChild("Label");
  label.AddComponent<RectTransform>().Stretch();
  Text& caption = label.AddComponent<Text>();
  d.captionText = &caption;
  d.AddOptions({"Low", "Medium", "High", "Ultra"});
  // The first option shows as soon as options are added, before anything is chosen.
  EXPECT_EQ(caption.text, "Low");
  std::vector<int> seen;
  d.onValueChanged.AddListener([&](int v) { seen.push_back(v); });

  // Opens the list, picks the row with index 2 and leaves the list closed again.
  EXPECT_TRUE(ui::Choose(*scene, "Canvas/Quality", 2));
  EXPECT_EQ(d.value, 2);
  EXPECT_EQ(caption.text, "High");
  EXPECT_FALSE(d.expanded());
  // Rows hang below the dropdown, one dropdown height each.
  EXPECT_EQ(d.ItemScreenRect(0), Rect(100, 370, 200, 30));

  // An open list covers what lies under it; a click elsewhere only closes it.
  int behind = 0;
  // Spans y 300 to 400, right where the rows of the open list hang, so it can be pressed only
  // while the list is closed.
  GameObject& other = Widget(*canvasObject, "Other", 100, 300, 200, 100);
  other.AddComponent<Image>();
  other.AddComponent<Button>().onClick.AddListener([&] { ++behind; });
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Quality"));
  EXPECT_TRUE(d.expanded());
  // False although the click had an effect: closing the list does not count as a widget taking the
  // click.
  EXPECT_FALSE(ui::Click(*scene, Vector2(1000, 100)));
  EXPECT_FALSE(d.expanded());
  EXPECT_EQ(behind, 0);
  EXPECT_TRUE(ui::Press(*scene, "Canvas/Other"));
  EXPECT_EQ(behind, 1);

  // With four options the last index is 3. The value really moves from 2 to 3, so this raises an
  // event.
  d.SetValue(9);  // clamped
  EXPECT_EQ(d.value, 3);
  d.ClearOptions();
  EXPECT_EQ(caption.text, "");
  // One event each for the choice and the clamped SetValue; clearing the options adds none.
  EXPECT_EQ(seen, (std::vector<int>{2, 3}));
}

class InputFieldTest : public UiFixture {
 protected:
  InputFieldTest() {
    GameObject& go = Widget(*canvasObject, "Name", 100, 100, 300, 40);
    go.AddComponent<Image>();
    field = &go.AddComponent<InputField>();
    GameObject& label = go.AddChild("Text");
    label.AddComponent<RectTransform>().Stretch();
    text = &label.AddComponent<Text>();
    // Keeps the label from taking the hit, so that clicks on the text reach the field beneath it.
    text->raycastTarget = false;
    GameObject& hint = go.AddChild("Placeholder");
    hint.AddComponent<RectTransform>().Stretch();
    placeholder = &hint.AddComponent<Text>();
    placeholder->text = "Enter name...";
    field->textComponent = text;
    field->placeholder = placeholder;
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    field->onValueChanged.AddListener([this](const std::string&) { ++changes; });
    // Lets the field go through one frame before a test looks at it.
    Step();
  }
  // The point lies inside the field, which spans (100, 100) to (400, 140). The two steps play the
  // press and then the release.
  void Focus() {
    input.ClickMouse(0, Vector2(150, 120));
    Step();
    Step();
  }
  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> ended;
  int changes = 0;
};

TEST_F(InputFieldTest, TypingWhileFocusedEditsTheTextAndReturnEndsTheEdit) {
  EXPECT_TRUE(placeholder->enabled);
  input.TypeText("ignored");  // not focused yet
  // Plays the queued text while nothing has focus, so it cannot turn up in the field later.
  Step();
  EXPECT_EQ(field->text, "");
  Focus();
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(input.textInputActive());  // the platform was asked for text entry
  input.TypeText("Pilot");
  Step();
  input.TypeText("\xC3\xBC");  // a two-byte character
  Step();
  EXPECT_EQ(field->text, "Pilot\xC3\xBC");
  EXPECT_EQ(text->text, "Pilot\xC3\xBC");
  EXPECT_FALSE(placeholder->enabled);
  // The character is the two bytes C3 BC. Removing just one would leave broken UTF-8.
  input.TapKey(KeyCode::Backspace);
  Step();
  EXPECT_EQ(field->text, "Pilot");  // the whole character went
  // Moves the caret from the end to between o and t, so the X typed next gives "PiloXt".
  input.TapKey(KeyCode::Left);
  Step();
  Step();
  input.TypeText("X");
  Step();
  EXPECT_EQ(field->text, "PiloXt");
  input.TapKey(KeyCode::Return);
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(input.textInputActive());
  EXPECT_EQ(ended, (std::vector<std::string>{"PiloXt"}));
  // One change each for "Pilot", the two-byte character, Backspace and X. Moving the caret and
  // pressing Return alter no text.
  EXPECT_EQ(changes, 4);
}

TEST_F(InputFieldTest, ClickElsewhereEndsTheEdit) {
  Focus();
  input.TypeText("abc");
  Step();
  input.ClickMouse(0, Vector2(900, 600));
  // A single Step plays only the press, so focus is lost on the press and not on the release.
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, LimitAndContentTypeFilterTypedAndSetText) {
  field->characterLimit = 4;
  field->contentType = InputField::ContentType::IntegerNumber;
  Focus();
  // The letters are dropped and do not use up the limit: -1234 remains, and the first four
  // characters are "-123".
  input.TypeText("-1a2b34");
  Step();
  EXPECT_EQ(field->text, "-123");
  field->contentType = InputField::ContentType::Password;
  // Zero means no limit, so the six characters set below all stay.
  field->characterLimit = 0;
  // The literal is split because a hex escape swallows every hex digit after it, and c is one. The
  // text is 7 bytes but 6 characters, and the mask shows one star per character.
  field->SetText(
      "s\xC3\xA9"
      "cret");
  EXPECT_EQ(field->DisplayText(), "******");
  Step();
  EXPECT_EQ(text->text, "******");
  EXPECT_FALSE(text->richText);  // typed tags are shown, never parsed
}

TEST_F(InputFieldTest, UiTypeGoesThroughTheClick) {
  // Covers the click, the typing and the end of the edit, which is why ended already holds the
  // text.
  EXPECT_TRUE(ui::Type(*scene, "Canvas/Name", "Ace"));
  EXPECT_EQ(field->text, "Ace");
  EXPECT_EQ(ended, (std::vector<std::string>{"Ace"}));
  field->interactable = false;
  // A field that is not interactable refuses the click, so nothing is typed and the old text
  // stays.
  EXPECT_FALSE(ui::Type(*scene, "Canvas/Name", "More"));
  EXPECT_EQ(field->text, "Ace");
}

}  // namespace
}  // namespace cg
