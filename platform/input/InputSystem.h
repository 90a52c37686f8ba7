// InputSystem.h -- the per-frame input state behind Input, filled from the installed backend.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBackend.h"

namespace cg {

class InputSystem final : public FrameListener, private InputSink {
 public:
  static InputSystem& Instance();

  void Install(World& world, InputBackend* backend);
  void Uninstall(World& world);
  InputBackend* backend() const { return backend_; }
  // Every poll and touch-screen question goes through `tap` while one is set (not owned).
  void SetTap(InputTap* tap) { tap_ = tap; }
  bool touchScreen() const;

  // Polls the backend for the world's coming frame unless that was done already, so a UI
  // that routes clicks during the input step may run before or after this listener.
  void EnsurePolled(World& world);
  void OnPollInput(World& world) override { EnsurePolled(world); }

  // Asks the backend for text entry while an input field has focus (repeats are ignored).
  void SetTextInputActive(bool active);
  bool textInputActive() const { return textInputActive_; }

  // Everything back to released (the backend is kept).
  void Reset();

  // State read by Input.
  bool Key(KeyCode k) const { return Index(k) >= 0 && held_[Index(k)]; }
  bool KeyDown(KeyCode k) const { return Index(k) >= 0 && down_[Index(k)]; }
  bool KeyUp(KeyCode k) const { return Index(k) >= 0 && up_[Index(k)]; }
  bool Mouse(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
  bool MouseDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
  bool MouseUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
  float AxisValue(std::string_view name) const;
  Vector2 mousePosition() const { return mousePosition_; }
  const std::vector<Touch>& touches() const { return touches_; }
  const std::string& text() const { return text_; }

 private:
  InputSystem() = default;
  static int Index(KeyCode k) {
    int i = static_cast<int>(k);
    return (i > 0 && i < static_cast<int>(KeyCode::Count)) ? i : -1;
  }
  void BeginFrame();
  // InputSink
  void Key(KeyCode key, bool down) override;
  void MouseButton(int button, bool down) override;
  void MousePosition(Vector2 position) override;
  void Axis(std::string_view axisName, float delta) override;
  void TouchEvent(int fingerId, TouchPhase phase, Vector2 position) override;
  void Text(std::string_view utf8) override;

  static constexpr int kKeys = static_cast<int>(KeyCode::Count);
  InputBackend* backend_ = nullptr;
  InputTap* tap_ = nullptr;
  std::vector<World*> worlds_;
  std::int64_t polledFrame_ = -1;
  const World* polledWorld_ = nullptr;
  bool textInputActive_ = false;

  std::array<bool, kKeys> held_{}, down_{}, up_{};
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  float mouseX_ = 0.0f, mouseY_ = 0.0f, scroll_ = 0.0f;
  Vector2 mousePosition_;
  std::vector<Touch> touches_;
  // A finger that went down and up within one frame lifts in the next, so the press is seen.
  std::vector<Touch> pendingEnds_;
  std::string text_;
};

}  // namespace cg
