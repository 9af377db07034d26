// What the OS bridge asks of the system it runs on: the clipboard, a link
// opened in the browser, and whether the game may end itself. The desktop's
// form goes through SDL (system_links_sdl.cpp); the browser's through the
// page (system_links_web.cpp).
#pragma once

#include <string>

namespace engine::system_links {

// Puts `text` on the clipboard; false, with `error` saying why, when it
// could not.
bool CopyText(const std::string& text, std::string* error);
// Opens a web link in the browser (a new tab in a page); false, with
// `error`, when nothing took it.
bool OpenLink(const std::string& url, std::string* error);
// Whether the game can end its own run: a page cannot close its tab.
bool CanQuit();

}  // namespace engine::system_links
