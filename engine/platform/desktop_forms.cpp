/*
 * Turns share intents and store links into what a desktop can use, by plain tests on strings and
 * fields that keep no state.
 */
#include "engine/platform/desktop_forms.h"

namespace engine {

namespace desktop {

std::string ClipboardTextOf(const Intent& intent) {
  const Intent& shown = intent.target ? *intent.target : intent;
  if (shown.action != Intent::ACTION_SEND) return {};
  return shown.Extra(Intent::EXTRA_TEXT);
}

std::string WebFormOf(const std::string& url, const std::string& marketDetails,
                      const std::string& webDetails) {
  const std::string prefix = marketDetails + "?";
  // An empty marketDetails would leave a bare "?" as the prefix, which must not count as a store
  // link.
  if (marketDetails.empty() || url.rfind(prefix, 0) != 0) return url;
  return webDetails + "?" + url.substr(prefix.size());
}

bool IsWebLink(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace desktop

}  // namespace engine
