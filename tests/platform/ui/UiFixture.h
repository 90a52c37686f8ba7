// UiFixture.h -- a world with scripted input, the event system and a 1280x720 canvas.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace cg {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::State() = ScreenState{};
    scene = &world.CreateActiveScene("Ui");
    InstallInput(world, &input);
    InstallUi(world);
    canvasObject = &scene->CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
  }
  ~UiFixture() override {
    EventSystem::Instance().Uninstall(world);
    UninstallInput(world);
  }

  // A child with a rect at (x, y) from the parent's bottom-left corner, of size w x h.
  GameObject& Widget(GameObject& parent, std::string name, float x, float y, float w, float h) {
    GameObject& go = parent.AddChild(std::move(name));
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = Vector2(0, 0);
    rt.anchoredPosition = Vector2(x, y);
    rt.sizeDelta = Vector2(w, h);
    return go;
  }
  void Step() { world.Step(1.0 / 60.0); }

  World world;
  ScriptedInput input;
  Scene* scene = nullptr;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace cg
