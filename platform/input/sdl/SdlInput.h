// SdlInput.h -- input from SDL events: keys, mouse, wheel, touches and text entry.
//
// The window loop hands every SDL event to HandleEvent; the world polls once per frame.
// Construct it after SDL_Init(SDL_INIT_VIDEO): it switches text entry off until an input
// field takes the focus. Pointer positions are converted to screen pixels (Screen::width x
// Screen::height, which may be a render resolution below the window's) with the origin at
// the bottom left; mouse events SDL synthesizes from touches are dropped, touches arrive as
// touches.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/InputBackend.h"

namespace cg {

class SdlInput final : public InputBackend {
 public:
  // "Mouse X"/"Mouse Y" per pixel of motion, "Mouse ScrollWheel" per wheel notch: the look
  // control's sensitivities are tuned to these scales.
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kScrollPerNotch = 0.1f;

  SdlInput();
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  void HandleEvent(const SDL_Event& event);

  void Poll(InputSink& sink, std::int64_t frame) override;
  void SetTextInputActive(bool active) override;
  bool HasTouchScreen() const override { return SDL_GetNumTouchDevices() > 0; }

  // SDL's key to ours (KeyCode::None for keys the game has no use for).
  static KeyCode MapKey(SDL_Keycode key);
  // SDL's button number to ours: left 0, right 1, middle 2; -1 for others.
  static int MapButton(Uint8 button);

 private:
  using Event = InputEvent;
  Vector2 WindowToScreen(Uint32 windowId, float x, float y) const;
  Vector2 NormalizedToScreen(float x, float y) const;
  int FingerNumber(SDL_FingerID id, bool create);
  void ReleaseEverything();
  // While Space is held the view follows the mouse: SDL's relative mode holds the pointer in
  // the window, so a turn never stops at the window's edge.
  void CapturePointer(bool capture);

  std::vector<Event> pending_;
  std::set<KeyCode> heldKeys_;
  std::set<int> heldButtons_;
  std::map<SDL_FingerID, int> fingers_;  // SDL finger -> our finger id (lowest free number)
  std::map<int, Vector2> fingerPositions_;
  bool textInput_ = false;
  bool pointerCaptured_ = false;
  bool captureUnsupportedLogged_ = false;  // offscreen and some drivers have no relative mode
};

}  // namespace cg
