// How long this process has run, from the kernel's record of its start, so
// that a start-up figure includes the dynamic loader and static initialisers.
// Header-only: the bare SDL and GL benchmark includes it and links nothing
// of ours.
#pragma once

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace app {

// Seconds since the process started; negative when /proc cannot tell.
inline double SecondsSinceProcessStart() {
  FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char buf[1024] = {0};
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  // Field 22 is the start time in clock ticks since boot; the command name
  // (field 2) may hold spaces, so count from its closing parenthesis.
  const char* p = std::strrchr(buf, ')');
  if (!p) return -1;
  unsigned long long start = 0;
  int field = 2;
  for (const char* c = p + 1; *c && field < 22; ++c)
    if (*c == ' ' && ++field == 22 && std::sscanf(c + 1, "%llu", &start) != 1) return -1;
  // A record cut short before field 22 tells nothing.
  if (field < 22) return -1;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double boot = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  return boot - static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace app
