// Clipboard.cpp -- the installed clipboard backend and the in-memory fallback.
#include "platform/io/Clipboard.h"

#include <mutex>
#include <utility>

namespace cg {

namespace {

// Keeps one process-wide clipboard state, created on first use, and forwards each copy and paste
// to the backend set in it. The mutex stays locked during the backend call, so SetBackend cannot
// swap a backend in mid-use, and a backend must not call back into Clipboard, which would lock the
// same mutex twice.
class MemoryClipboard : public ClipboardBackend {
 public:
  void SetText(const std::string& text) override { text_ = text; }
  std::string GetText() override { return text_; }

 private:
  std::string text_;
};

struct ClipboardState {
  std::mutex mutex;
  MemoryClipboard memory;
  ClipboardBackend* backend = &memory;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

}  // namespace

void Clipboard::SetText(std::string text) {
  ClipboardState& s = State();
  std::lock_guard lock(s.mutex);
  s.backend->SetText(text);
}

std::string Clipboard::GetText() {
  ClipboardState& s = State();
  std::lock_guard lock(s.mutex);
  return s.backend->GetText();
}

void Clipboard::SetBackend(ClipboardBackend* backend) {
  ClipboardState& s = State();
  std::lock_guard lock(s.mutex);
  // backend is never null, which is why the calls above need no check.
  s.backend = backend ? backend : &s.memory;
}

}  // namespace cg
