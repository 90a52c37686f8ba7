// SdlClipboard.h -- the system clipboard through SDL, installed by the windowed game: without it
// a copy stays in the game's own memory and never reaches the player's other apps.
#pragma once

#include <string>

#include "platform/io/Clipboard.h"

namespace cg {

class SdlClipboard final : public ClipboardBackend {
 public:
  void SetText(const std::string& text) override;
  std::string GetText() override;
};

// Installs an SdlClipboard as the game's clipboard for its lifetime, then the in-memory one again.
class ScopedSdlClipboard {
 public:
  ScopedSdlClipboard() { Clipboard::SetBackend(&clipboard_); }
  ~ScopedSdlClipboard() { Clipboard::SetBackend(nullptr); }
  ScopedSdlClipboard(const ScopedSdlClipboard&) = delete;
  ScopedSdlClipboard& operator=(const ScopedSdlClipboard&) = delete;

 private:
  SdlClipboard clipboard_;
};

}  // namespace cg
