// UiTest.h -- drive widgets the way a player would, for tests, the headless runner and bots.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace cg {
class Scene;
class ScriptedInput;
namespace ui {

// A player's click on the centre of the object at `objectPath`, queued into `input` (installed
// for the world, with the UI event system): the pointer moves there and the left button goes down
// in the frame `input` is aimed at (the next polled one unless At was called), up in the frame
// after, so the click lands once both have run.
// False, with nothing queued, when the object is missing, inactive or has no rect.
bool QueueClick(ScriptedInput& input, Scene& scene, std::string_view objectPath);
// The same with finger `fingerId`: down in that frame, up in the frame after.
bool QueueTap(ScriptedInput& input, Scene& scene, std::string_view objectPath, int fingerId = 0);

// The calls below act on the event system at once, around the input backend: for tests of the
// routing itself. A player's path is QueueClick / QueueTap.

// Clicks the centre of the object at `objectPath` (Scene::Find) through the hit test. True
// when the click reached an interactable selectable on that object (so a button behind a
// panel, a hidden one or a non-interactable one gives false and nothing fires).
bool Press(Scene& scene, std::string_view objectPath);
// Clicks a screen point (pixels, origin bottom-left); true when an interactable selectable
// took the click.
bool Click(Scene& scene, Vector2 screenPoint);
// Focuses the input field at `objectPath` with a click, types `text` into it as keyboard
// input would arrive, and ends the edit as Return does. False when it was not reachable.
bool Type(Scene& scene, std::string_view objectPath, std::string_view text);
// Opens the dropdown at `objectPath` and clicks its row `index`. False when not reachable.
bool Choose(Scene& scene, std::string_view objectPath, int index);
// Centre of an object's rect on the screen (0, 0 when it has no rect).
Vector2 ScreenCenter(Scene& scene, std::string_view objectPath);

}  // namespace ui
}  // namespace cg
