/*
 * Each link joins a form from the build settings to "?id=" and a percent-encoded package or
 * developer name, so a form has to come without a query of its own.
 */
#include "services/store_links.h"

#include <cstdio>

#include "data/build_settings.h"

namespace store_links {

namespace {
std::string WithId(const std::string& form, const std::string& id) {
  return form + "?id=" + QueryValue(id);
}
}  // namespace

std::string QueryValue(const std::string& text) {
  std::string out;
  // Unsigned, so that a byte of UTF-8 text stays within 128 to 255 and prints as two hex digits.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      // Holds "%", two digits and the terminator: a space becomes "%20".
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string StorePageOfGame() {
  // Added after the encoding, since its "&" has to stay a separator.
  return WithId(BuildSettings::storeDetailsWeb, BuildSettings::gamePackage) +
         "&pcampaignid=GPG_shareGame";
}
std::string MarketOfGame() {
  return WithId(BuildSettings::storeDetailsMarket, BuildSettings::gamePackage);
}
std::string MarketOfPlovane() {
  return WithId(BuildSettings::storeDetailsMarket, BuildSettings::plovanePackage);
}
std::string MarketOfDrusset() {
  return WithId(BuildSettings::storeDetailsMarket, BuildSettings::drussetPackage);
}
std::string DeveloperPage() {
  return WithId(BuildSettings::developerPageWeb, BuildSettings::developerName);
}

}  // namespace store_links
