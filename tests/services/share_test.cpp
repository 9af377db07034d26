// Share, toasts and store links as the player meets them: the two share
// intents step by step (one line feed in one text, none in the other), the
// text on the clipboard with a toast saying so, the store links in the forms
// the settings give, and the sibling games' analytics events.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/desktop_forms.h"
#include "services_fixture.h"

using engine::Intent;

namespace {

// Both share texts must end in exactly this link. It is written out here instead of being read
// from the settings, so a changed package id or link form makes the tests fail.
constexpr const char* kStorePage =
    "https://play.google.com/store/apps/details?id=com.skarnel.slingshot&pcampaignid=GPG_shareGame";

class Share : public ServicesFixture {
 protected:
  // Toasts from the start-up are dropped, so a list taken in a test holds only what that test
  // caused.
  void SetUp() override {
    Boot();
    Os().TakeToasts();
  }
};

TEST_F(Share, ThePlainShareHasOneLineFeedAndNoChooser) {
  Coordinator().Share();
  ASSERT_EQ(Os().activities.size(), 1u);
  const Intent& intent = Os().activities[0];
  EXPECT_EQ(intent.action, Intent::ACTION_SEND);
  EXPECT_EQ(intent.type, "text/plain");
  // No target means that the intent is sent as it is; a chooser would carry the real intent here.
  EXPECT_EQ(intent.target, nullptr);
  ASSERT_EQ(intent.extras.size(), 1u);
  EXPECT_EQ(intent.extras[0].first, Intent::EXTRA_TEXT);
  const std::string text = intent.extras[0].second;
  EXPECT_EQ(text, std::string("Are you Intrested in slingshot to shoot bottles? Challenge your "
                              "skills here!\n") +
                      kStorePage);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  // On the desktop the text goes to the clipboard and the player is told.
  EXPECT_EQ(Os().clipboard, text);
  EXPECT_EQ(Os().TakeToasts(), std::vector<std::string>{engine::desktop::kCopiedToast});
}

TEST_F(Share, TheNativeShareGoesThroughAChooserWithASubjectAndNoLineFeed) {
  Coordinator().NativeShare();
  ASSERT_EQ(Os().activities.size(), 1u);
  // Only the outer chooser is recorded as an activity. The send intent with the texts hangs from
  // its target, so the null check has to come before that is followed.
  const Intent& chooser = Os().activities[0];
  EXPECT_EQ(chooser.action, Intent::ACTION_CHOOSER);
  EXPECT_EQ(chooser.chooserTitle, "Share Game Via..");
  ASSERT_NE(chooser.target, nullptr);
  const Intent& intent = *chooser.target;
  EXPECT_EQ(intent.action, Intent::ACTION_SEND);
  EXPECT_EQ(intent.type, "text/plain");
  ASSERT_EQ(intent.extras.size(), 2u);
  EXPECT_EQ(intent.extras[0],
            std::make_pair(std::string(Intent::EXTRA_SUBJECT), std::string("Challenge Me!")));
  EXPECT_EQ(intent.extras[1].first, Intent::EXTRA_TEXT);
  const std::string text = intent.extras[1].second;
  EXPECT_EQ(text, std::string("Intrested on slingshot to shoot bottles? Challenge your skills "
                              "here!") +
                      kStorePage);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // The clipboard gets the text of the intent inside the chooser, without the subject.
  EXPECT_EQ(Os().clipboard, text);
}

TEST_F(Share, LinksOpenInTheirFormsAndTheSiblingGamesAreCountedAfter) {
  // Events recorded before the first link is opened are dropped, so that the first case counts
  // only its own.
  Analytics().TakeEvents();
  struct Case {
    void (AdsManager::*open)();
    const char* url;
    const char* event;  // "" for none
  };
  const Case cases[] = {
      {&AdsManager::RateMe, "market://details?id=com.skarnel.slingshot", ""},
      {&AdsManager::ShowMoreGames,
       "https://play.google.com/store/apps/developer?id=Skarnel%20Games", ""},
      {&AdsManager::OpenPlovane, "market://details?id=com.skarnel.plovane", "PlovaneGameClicked"},
      {&AdsManager::OpenDrusset, "market://details?id=com.skarnel.drusset", "DrussetGameClicked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Opened links add up across calls, so the list is emptied for each case and the comparison
    // then proves exactly one link.
    Os().urls.clear();
    (Coordinator().*c.open)();
    EXPECT_EQ(Os().urls, std::vector<std::string>{c.url});
    auto events = Analytics().TakeEvents();
    // An empty name has the terminating zero as its first character and takes the branch that
    // expects no event.
    if (*c.event) {
      ASSERT_EQ(events.size(), 1u);
      EXPECT_EQ(events[0].name, c.event);
      EXPECT_TRUE(events[0].params.empty());
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST(DesktopForms, StoreLinksOpenOnTheWebAndOnlyWebLinksOpen) {
  using engine::desktop::IsWebLink;
  using engine::desktop::WebFormOf;
  const std::string market = "market://details", web = "https://play.google.com/store/apps/details";
  EXPECT_EQ(WebFormOf("market://details?id=com.skarnel.plovane", market, web),
            "https://play.google.com/store/apps/details?id=com.skarnel.plovane");
  EXPECT_EQ(WebFormOf("https://example.org/x", market, web), "https://example.org/x");
  EXPECT_EQ(WebFormOf("market://search?q=x", market, web), "market://search?q=x");
  struct Case {
    const char* url;
    bool web;
  };
  // The link is judged as it stands: a leading space is not trimmed, and a scheme that merely
  // begins with the letters https does not count.
  for (Case c : {Case{"https://play.google.com/x", true}, Case{"http://example.org", true},
                 Case{"market://details?id=a.b", false}, Case{"file:///etc/passwd", false},
                 Case{"javascript:alert(1)", false}, Case{" https://x", false},
                 Case{"HTTPS-but-not://x", false}, Case{"", false}}) {
    EXPECT_EQ(IsWebLink(c.url), c.web) << c.url;
  }
}

TEST(DesktopForms, TheClipboardTakesTheTextOfASendIntentOrOfTheOneAChooserOffers) {
  Intent send;
  send.SetAction(Intent::ACTION_SEND).SetType("text/plain");
  send.PutExtra(Intent::EXTRA_SUBJECT, "S").PutExtra(Intent::EXTRA_TEXT, "T");
  EXPECT_EQ(engine::desktop::ClipboardTextOf(send), "T");
  EXPECT_EQ(engine::desktop::ClipboardTextOf(Intent::CreateChooser(send, "Pick")), "T");
  Intent view;
  // The action decides, not the extra: this intent carries the same text but is neither a send
  // intent nor a chooser, so the result is empty.
  view.SetAction("android.intent.action.VIEW").PutExtra(Intent::EXTRA_TEXT, "T");
  EXPECT_EQ(engine::desktop::ClipboardTextOf(view), "");
}

}  // namespace
