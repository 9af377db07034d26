/*
 * Gives scripts commands to drive and inspect the run's services: rewarded videos, the wall clock,
 * notifications and the clipboard. Each handler asks the App for its service when the command
 * runs, and a null pointer is answered with a message that this run does not have it. A handler's
 * own checks return the error text, and an empty string means success; printed results go to the
 * stream passed in. The command's own name is args[0], so its arguments start at index 1.
 */
#include "app/service_commands.h"

#include <cmath>
#include <ctime>
#include <ostream>

#include "app/app.h"
#include "engine/platform/date_clocks.h"
#include "engine/platform/stored_notifications.h"
#include "engine/testing/fake_ad_mediation.h"
#include "engine/testing/fakes.h"
#include "engine/testing/script_runner.h"

using namespace engine;

namespace app {

namespace {

using Call = ScriptRunner::Call;
using Json = ScriptRunner::Json;

// "2026-12-26T08:31:02+01:00": the local date and time, with its offset.
std::string LocalTime(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  // strftime's %z has no colon between hours and minutes; ISO 8601 wants one.
  std::string s = text;
  // The last two characters are the offset's minutes: "+0100" becomes "+01:00".
  if (s.size() < 5) return s;
  return s.substr(0, s.size() - 2) + ":" + s.substr(s.size() - 2);
}

std::string Ads(App& game, const Call& c, std::ostream&) {
  FakeAdMediation* ads = game.RecordedAds();
  if (!ads) return "rewarded videos are not scripted in this run";
  const auto& a = c.args;
  if (a.size() == 3 && a[1] == "available" && (a[2] == "yes" || a[2] == "no")) {
    ads->SetAvailable(a[2] == "yes");
    return "";
  }
  if (a.size() == 2 && a[1] == "reward") return ads->WatchToEnd();
  if (a.size() == 2 && a[1] == "close") return ads->CloseEarly();
  // DESC may be several words, so there is no upper limit on the argument count; Rest(3) picks up
  // from the first of them.
  if (a.size() >= 4 && a[1] == "fail") {
    try {
      size_t used = 0;
      long long code = std::stoll(a[2], &used);
      // stoll stops at the first character it cannot use, so "12x" parses as 12 with used at 2 of
      // 3 and is refused here. The throw shares the catch below with stoll's own exceptions,
      // giving one message for every bad CODE.
      if (used != a[2].size() || code < INT32_MIN || code > INT32_MAX) throw std::out_of_range("");
      return ads->FailShow(static_cast<int32_t>(code), c.Rest(3));
    } catch (...) {
      return "ads fail needs a 32-bit whole number CODE, got '" + a[2] + "'";
    }
  }
  return "usage: " + c.usage;
}

std::string Clock(App& game, const Call& c, std::ostream&) {
  ShiftedClock* clock = game.ScriptClock();
  if (!clock) return "the wall clock is not scripted in this run";
  // The plus sign is required, and "+-2" passes here but fails the range check below, so the clock
  // cannot be moved back.
  if (c.args.size() != 2 || c.args[1].size() < 2 || c.args[1][0] != '+') return "usage: " + c.usage;
  double hours = 0;
  try {
    size_t used = 0;
    hours = std::stod(c.args[1].substr(1), &used);
    // stod also accepts "nan" and "inf", which must not reach llround.
    if (used != c.args[1].size() - 1 || !std::isfinite(hours) || hours < 0 || hours > 1e6)
      throw std::out_of_range("");
  } catch (...) {
    return "clock needs +H, a number of hours from 0 to 1000000, got '" + c.args[1] + "'";
  }
  // Fractions of an hour count: "+1.5" moves the clock on 5400 seconds.
  clock->MoveOn(static_cast<int64_t>(std::llround(hours * 3600)));
  return "";
}

std::string Notifications(App& game, const Call& c, std::ostream& out) {
  if (c.args.size() != 1) return "usage: " + c.usage;
  StoredNotifications* n = game.Notifications();
  if (!n) return "notifications are not kept in this run";
  const int64_t now = game.ScriptClock() ? game.ScriptClock()->Now() : 0;
  for (const auto& e : n->Entries()) {
    Json j;
    j["id"] = e.id;
    j["title"] = e.title;
    j["text"] = e.text;
    j["fire_time"] = LocalTime(e.fireTime);
    // Dividing seconds by 36 gives hundredths of an hour, so the result is rounded to two
    // decimals: 5400 s gives 150, then 1.5.
    j["in_hours"] = std::round(static_cast<double>(e.fireTime - now) / 36.0) / 100.0;
    j["status"] = StatusName(e.status);
    out << j.dump() << "\n";
  }
  return "";
}

std::string Clipboard(App& game, const Call& c, std::ostream& out) {
  if (c.args.size() != 1) return "usage: " + c.usage;
  FakeOsBridge* os = game.RecordedOs();
  if (!os) return "the clipboard is not recorded in this run";
  // Dumping as JSON quotes and escapes the text, so a clipboard with line breaks still prints on
  // one line.
  out << "clipboard " << Json(os->clipboard).dump() << "\n";
  return "";
}

}  // namespace

// The handlers hold game by reference, so it must outlive any script the runner plays.
void AddServiceCommands(ScriptRunner& runner, App& game) {
  runner.AddCommand({"ads", "ads available yes|no | ads reward | ads close | ads fail CODE DESC",
                     "drives the rewarded videos: availability, the showing one watched to the "
                     "end, closed early, or failing",
                     [&game](const Call& c, std::ostream& out) { return Ads(game, c, out); }});
  runner.AddCommand({"clock", "clock +H", "moves the wall clock on H hours",
                     [&game](const Call& c, std::ostream& out) { return Clock(game, c, out); }});
  runner.AddCommand(
      {"notifications", "notifications",
       "prints one JSON line per scheduled notification: id, title, text, fire time, status",
       [&game](const Call& c, std::ostream& out) { return Notifications(game, c, out); }});
  runner.AddCommand(
      {"clipboard", "clipboard", "prints the clipboard's text as a JSON string",
       [&game](const Call& c, std::ostream& out) { return Clipboard(game, c, out); }});
}

}  // namespace app
