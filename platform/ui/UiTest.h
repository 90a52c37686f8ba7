// UiTest.h -- drive widgets the way a player would, for tests, the headless runner and bots.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace cg {
class Scene;
namespace ui {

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
