// InputBackend.cpp -- handing recorded events to the input state.
#include "platform/input/InputBackend.h"

namespace cg {

// Replays recorded events as sink calls, using the kind to pick which fields count. Order matters:
// a press followed by a release must arrive that way round. Text is passed as a view into the
// event, valid during the call.
void Deliver(InputSink& sink, std::span<const InputEvent> events) {
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Key:
        sink.Key(e.key, e.down);
        break;
      case InputEvent::MouseButton:
        sink.MouseButton(e.number, e.down);
        break;
      case InputEvent::MouseMove:
        sink.MousePosition(e.position);
        break;
      case InputEvent::Axis:
        sink.Axis(e.text, e.value);
        break;
      case InputEvent::TouchEvent:
        sink.TouchEvent(e.number, e.phase, e.position);
        break;
      case InputEvent::Text:
        sink.Text(e.text);
        break;
    }
  }
}

}  // namespace cg
