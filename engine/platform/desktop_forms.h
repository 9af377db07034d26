// What a desktop makes of a share intent and a store link, apart from SDL,
// so that the desktop bridge, the harness's fake and the tests agree.
#pragma once

#include <string>

#include "engine/platform/intent.h"
#include "engine/platform/services.h"

namespace engine {

// What a desktop does with an intent and a link, apart from SDL, so the
// harness's fake and the tests share it.
namespace desktop {
// The toast that tells the player the share text is on the clipboard.
inline constexpr const char* kCopiedToast = "Copied to the clipboard: paste it to share";
inline constexpr const char* kNotCopiedToast = "Could not copy to the clipboard";
// How long a toast stays on screen, as long as a phone shows it.
constexpr float ToastSeconds(ToastLength length) {
  return length == ToastLength::Long ? 3.5f : 2.0f;
}
// The text a share intent (or the one a chooser offers) carries; "" when it
// is not a send intent with a text.
std::string ClipboardTextOf(const Intent& intent);
// A store link in the form a browser opens: "market://details?QUERY" becomes
// marketWeb + "?" + QUERY; other links are returned as they are.
std::string WebFormOf(const std::string& url, const std::string& marketDetails,
                      const std::string& webDetails);
// Whether a browser may be asked to open it: http and https only.
bool IsWebLink(const std::string& url);
}  // namespace desktop

}  // namespace engine
