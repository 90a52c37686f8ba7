// SdlInput.cpp -- SDL events turned into the engine's input events.
#include "platform/input/sdl/SdlInput.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace cg {

// Translates SDL events into the engine's input events: HandleEvent queues them in pending_ in
// order of arrival, and Poll hands the batch to the sink once a frame. Held keys, buttons and
// fingers are tracked beside the queue, so that losing the window focus can release them. Holding
// Space also captures the pointer, unless a text field has the focus. Positions become pixels with
// a bottom-left origin before they are queued.
SdlInput::SdlInput() {
  // SDL starts with text entry on (an on-screen keyboard on phones): only a focused field
  // should have it.
  SDL_StopTextInput();
}

SdlInput::~SdlInput() {
  CapturePointer(false);
  if (textInput_) SDL_StopTextInput();
}

// The three ranges rely on both enums listing letters, digits and F1 to F12 consecutively: SDLK_c
// is 2 past SDLK_a, giving A + 2 = C. Reordering KeyCode would break them. Unmapped keys give
// None, which HandleEvent drops.
KeyCode SdlInput::MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the phone's back button
      return KeyCode::Escape;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    default:
      return KeyCode::None;
  }
}

// SDL numbers the middle button before the right one, the game the other way round, so this cannot
// be a subtraction. Extra buttons give -1 and are dropped.
int SdlInput::MapButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

Vector2 SdlInput::WindowToScreen(Uint32 windowId, float x, float y) const {
  // Window coordinates (points, top-left origin) to screen pixels (bottom-left origin).
  int w = 0, h = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // With no window or an empty one there is nothing to scale by, and dividing would fail; only y
  // is flipped.
  if (w <= 0 || h <= 0) return Vector2(x, sh - y);
  // Points and pixels differ on high-density displays: in an 800x600 window with a 1600x1200
  // screen, (200, 150) becomes (400, 900).
  return Vector2(x / static_cast<float>(w) * sw, sh - y / static_cast<float>(h) * sh);
}

// SDL gives finger positions as fractions of the window from the top left: (0.25, 0.25) on a
// 1000x800 screen becomes (250, 600).
Vector2 SdlInput::NormalizedToScreen(float x, float y) const {
  float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  return Vector2(x * sw, (1.0f - y) * sh);
}

int SdlInput::FingerNumber(SDL_FingerID id, bool create) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // Takes the smallest number not in use: with fingers 0 and 1 down, lifting 0 makes the next new
  // finger 0 again, while 1 keeps its number.
  int n = 0;
  while (
      std::any_of(fingers_.begin(), fingers_.end(), [n](const auto& f) { return f.second == n; }))
    ++n;
  fingers_[id] = n;
  return n;
}

void SdlInput::CapturePointer(bool capture) {
  // Typing a space in a field is not a look.
  if (capture && textInput_) return;
  if (capture == pointerCaptured_) return;
  // On failure pointerCaptured_ keeps its old value, so the next press of Space tries again, while
  // the message is logged only once.
  if (SDL_SetRelativeMouseMode(capture ? SDL_TRUE : SDL_FALSE) != 0) {
    if (capture && !captureUnsupportedLogged_) {
      captureUnsupportedLogged_ = true;
      Log::Info(std::string("The pointer cannot be held in the window while looking: ") +
                SDL_GetError());
    }
    return;
  }
  pointerCaptured_ = capture;
}

// The releases are queued behind earlier events and take effect at the next poll. A key-up that
// SDL still sends afterwards does no harm, since InputSystem ignores the release of a key that is
// not held.
void SdlInput::ReleaseEverything() {
  CapturePointer(false);
  for (KeyCode k : heldKeys_)
    pending_.push_back(Event::KeyChange(k, false));
  for (int b : heldButtons_)
    pending_.push_back(Event::ButtonChange(b, false));
  // Canceled rather than Ended, so the game can tell a lost finger from a lift. The last known
  // position is read here, before the maps are cleared.
  for (const auto& [sdlId, n] : fingers_)
    pending_.push_back(Event::Finger(n, TouchPhase::Canceled, fingerPositions_[n]));
  heldKeys_.clear();
  heldButtons_.clear();
  fingers_.clear();
  fingerPositions_.clear();
}

void SdlInput::HandleEvent(const SDL_Event& ev) {
  Event e;
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) return;
      KeyCode k = MapKey(ev.key.keysym.sym);
      if (k == KeyCode::None) return;
      e.kind = Event::Key;
      e.key = k;
      e.down = ev.type == SDL_KEYDOWN;
      if (e.down)
        heldKeys_.insert(k);
      else
        heldKeys_.erase(k);
      pending_.push_back(e);
      if (k == KeyCode::Space) CapturePointer(e.down);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events; without this check a tap would count as both a
      // finger and a click.
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;
      int b = MapButton(ev.button.button);
      if (b < 0) return;
      // The pointer move goes in before the button, so the press is applied with mousePosition()
      // already at the click.
      Event move;
      move.kind = Event::MouseMove;
      move.position = WindowToScreen(ev.button.windowID, static_cast<float>(ev.button.x),
                                     static_cast<float>(ev.button.y));
      pending_.push_back(move);
      e.kind = Event::MouseButton;
      e.number = b;
      e.down = ev.type == SDL_MOUSEBUTTONDOWN;
      if (e.down)
        heldButtons_.insert(b);
      else
        heldButtons_.erase(b);
      pending_.push_back(e);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      e.kind = Event::MouseMove;
      e.position = WindowToScreen(ev.motion.windowID, static_cast<float>(ev.motion.x),
                                  static_cast<float>(ev.motion.y));
      pending_.push_back(e);
      // Screen y grows downwards in SDL, upwards for the game.
      Event ax;
      // The sink adds up axis events, so motions of 3 and 5 pixels within one frame read as 8
      // times kMouseAxisPerPixel.
      ax.kind = Event::Axis;
      ax.text = "Mouse X";
      ax.value = static_cast<float>(ev.motion.xrel) * kMouseAxisPerPixel;
      pending_.push_back(ax);
      ax.text = "Mouse Y";
      ax.value = -static_cast<float>(ev.motion.yrel) * kMouseAxisPerPixel;
      pending_.push_back(ax);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
      float notches = ev.wheel.preciseY;
      // Flipped events carry the opposite sign; negating them keeps one scroll direction for the
      // game whatever the system setting.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      e.kind = Event::Axis;
      e.text = "Mouse ScrollWheel";
      e.value = notches * kScrollPerNotch;
      pending_.push_back(e);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim a new number.
      int n = FingerNumber(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (n < 0) return;  // a move or lift of a finger we never saw go down
      e.kind = Event::TouchEvent;
      e.number = n;
      e.position = NormalizedToScreen(ev.tfinger.x, ev.tfinger.y);
      e.phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                          : TouchPhase::Moved;
      // Kept for ReleaseEverything, which has no event to take a position from.
      fingerPositions_[n] = e.position;
      if (ev.type == SDL_FINGERUP) {
        fingers_.erase(ev.tfinger.fingerId);
        fingerPositions_.erase(n);
      }
      pending_.push_back(e);
      return;
    }
    case SDL_TEXTINPUT:
      // Without a focused field, typed characters are dropped here, though the key events still go
      // through.
      if (!textInput_) return;
      e.kind = Event::Text;
      e.text = ev.text.text;
      pending_.push_back(e);
      return;
    case SDL_WINDOWEVENT:
      // Keys let go while another window had the focus would otherwise stay held.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
      return;
    default:
      return;
  }
}

// The frame number is unused: live events belong to whichever frame polls next. Without the clear
// they would be reported again every frame.
void SdlInput::Poll(InputSink& sink, std::int64_t) {
  Deliver(sink, pending_);
  pending_.clear();
}

void SdlInput::SetTextInputActive(bool active) {
  if (active == textInput_) return;
  // The flag also lets SDL_TEXTINPUT events through and stops Space from capturing the pointer.
  textInput_ = active;
  if (active)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace cg
