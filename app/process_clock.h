// How long this process has run, from the kernel's record of its start, so
// that a start-up figure includes the dynamic loader and static initialisers.
#pragma once

namespace app {

// Seconds since the process started; negative when /proc cannot tell.
double SecondsSinceProcessStart();

}  // namespace app
