// The store links of the game, in the forms the build's settings give:
// the store page to share, the market pages of the game and of the two
// sibling games, and the maker's developer page.
#pragma once

#include <string>

namespace store_links {

// The web details page of the game, with "pcampaignid" after "id".
std::string StorePageOfGame();
std::string MarketOfGame();
std::string MarketOfPlovane();
std::string MarketOfDrusset();
std::string DeveloperPage();

// Percent-encodes everything but unreserved characters, for a query value.
std::string QueryValue(const std::string& text);

}  // namespace store_links
