// SdlClipboard.cpp -- SDL_SetClipboardText and SDL_GetClipboardText, failures logged.
#include "platform/io/sdl/SdlClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace cg {

void SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    Log::Warning(std::string("The clipboard did not take the text: ") + SDL_GetError());
}

std::string SdlClipboard::GetText() {
  char* text = SDL_GetClipboardText();  // an empty text, never null, when there is none
  if (!text) return {};
  std::string out = text;
  SDL_free(text);
  return out;
}

}  // namespace cg
