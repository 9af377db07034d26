/*
 * Hands clipboard and link requests to SDL, turning its zero for success into true and copying
 * SDL's error text only when the caller passed a string.
 */
#include <SDL.h>

#include "engine/platform/system_links.h"

namespace engine::system_links {

bool CopyText(const std::string& text, std::string* error) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

bool OpenLink(const std::string& url, std::string* error) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

bool CanQuit() { return true; }

}  // namespace engine::system_links
