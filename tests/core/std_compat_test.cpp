// The browser build's standard library has no float charconv: its stand-in
// must take and refuse exactly what std::from_chars does, and write floats
// that read back the same, as short as std::to_chars writes them.
#include "engine/core/std_compat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(StdCompat, StrtodTakesAndRefusesWhatFromCharsDoes) {
  const char* cases[] = {"0",     "-0",     "1.5", "-2.25e3", "1e-3", ".5",   "5.",
                         "1e400", "1e-400", "+1",  " 1",      "\t2",  "0x10", "-0x1p3",
                         "",      "-",      "abc", "1.5x",    "inf",  "-nan", "3.4028235e38",
                         "7e38",  "1,5",    "1e"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const char* end = text + std::strlen(text);
    double want = -7, got = -7;
    auto a = std::from_chars(text, end, want);
    auto b = engine::compat::FromCharsByStrtod(text, end, got);
    EXPECT_EQ(a.ec, b.ec);
    if (a.ec == std::errc()) {
      EXPECT_EQ(a.ptr - text, b.ptr - text);
      if (want == want) {  // nan is never equal
        EXPECT_EQ(want, got);
      }
    }
    float wantF = -7, gotF = -7;
    auto c = std::from_chars(text, end, wantF);
    auto d = engine::compat::FromCharsByStrtod(text, end, gotF);
    EXPECT_EQ(c.ec, d.ec);
    if (c.ec == std::errc() && wantF == wantF) {
      EXPECT_EQ(wantF, gotF);
    }
  }
}

TEST(StdCompat, ShortestFloatTextReadsBackAndIsAsShortAsToChars) {
  const float cases[] = {0.1f,  0.3f,    1.0f / 3.0f, 123.456f,   -7.25f,
                         1e-7f, 3.4e38f, 16777217.0f, 0.0001234f, 2.5f};
  for (float v : cases) {
    char mine[32], theirs[32];
    *engine::compat::ShortestByPrintf(mine, mine + sizeof mine - 1, v) = '\0';
    *std::to_chars(theirs, theirs + sizeof theirs - 1, v).ptr = '\0';
    SCOPED_TRACE(theirs);
    EXPECT_EQ(std::strtof(mine, nullptr), v);
    // The same digits, however the exponent is spelt.
    auto digits = [](const char* t) {
      std::string d;
      for (const char* c = t; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') d += *c;
      d.erase(0, d.find_first_not_of('0'));
      d.erase(d.find_last_not_of('0') + 1);
      return d;
    };
    EXPECT_EQ(digits(mine), digits(theirs));
  }
}

}  // namespace

namespace {

// The work ahead hands its token to the thread, then the source moves with
// the WorkAhead that owns it: the stop must still reach the thread, and the
// source left behind must be safe to ask.
TEST(StdCompat, AStopReachesTokensTakenBeforeTheSourceMoved) {
  engine::StopSource source;
  const engine::StopToken token = source.get_token();
  engine::StopSource moved = std::move(source);
  EXPECT_FALSE(token.stop_requested());
  source.request_stop();  // NOLINT(bugprone-use-after-move): what Cancel does after a move
  EXPECT_FALSE(token.stop_requested());
  moved.request_stop();
  EXPECT_TRUE(token.stop_requested());
  EXPECT_FALSE(engine::StopToken().stop_requested());
}

}  // namespace
