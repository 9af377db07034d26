// The page's clipboard and tabs. Both need the player's gesture: the game
// acts on a click in the frame that follows it, well inside the browser's
// few seconds of activation.
#include <emscripten.h>

#include "engine/platform/system_links.h"

namespace engine::system_links {

bool CopyText(const std::string& text, std::string* error) {
  // The write finishes after this returns; a refusal reaches the console.
  const int started = EM_ASM_INT(
      {
        if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
        navigator.clipboard.writeText(UTF8ToString($0)).catch(function(e) {
          console.warn('clipboard: ' + e);
        });
        return 1;
      },
      text.c_str());
  if (!started && error) *error = "this browser gives the page no clipboard";
  return started != 0;
}

bool OpenLink(const std::string& url, std::string* error) {
  // The store's page gets no handle on the game's tab (noopener would make
  // window.open answer null whether or not a tab opened).
  const int opened = EM_ASM_INT(
      {
        var tab = window.open(UTF8ToString($0), '_blank');
        if (!tab) return 0;
        tab.opener = null;
        return 1;
      },
      url.c_str());
  if (!opened && error) *error = "the browser opened no tab";
  return opened != 0;
}

bool CanQuit() { return false; }

}  // namespace engine::system_links
