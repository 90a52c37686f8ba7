// Clipboard.h -- the system clipboard, through a backend the app installs.
//
// Without a backend (headless runs, tests) the text lives in memory, so copy and paste still
// work within the process.
#pragma once

#include <string>

namespace cg {

// What a real clipboard must provide (the SDL backend wraps SDL_SetClipboardText and
// SDL_GetClipboardText). Calls come from the main thread.
class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  virtual void SetText(const std::string& text) = 0;
  // The empty text when the clipboard holds no text.
  virtual std::string GetText() = 0;
};

class Clipboard {
 public:
  static void SetText(std::string text);
  static std::string GetText();
  // Not owned; it must outlive its use. nullptr returns to the in-memory clipboard.
  static void SetBackend(ClipboardBackend* backend);
};

}  // namespace cg
