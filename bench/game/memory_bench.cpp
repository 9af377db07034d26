// Peak resident memory of the game over more than a minute of play: the real
// binary in a window, minute_of_play.txt played through the script harness
// (five levels of the three themes with their recorded solutions), then a
// few seconds more in the window, the peak read from the kernel's account of
// the finished process. With --wave the sound goes through OpenAL (its wave
// writer) as on a machine with a sound card, so the music is made and held;
// without it, on a machine with no sound device, the null backend never
// makes the music.
//
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24"
//     build/release/bench/game/bench_game_memory [--wave] [--gles]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
  bool wave = false, gles = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--wave") == 0) {
      wave = true;
    } else if (std::strcmp(argv[i], "--gles") == 0) {
      gles = true;
    } else {
      std::fprintf(stderr, "usage: %s [--wave] [--gles]\n", argv[0]);
      return 2;
    }
  }
  char dir[] = "/tmp/skarnel-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string d = dir;
  std::vector<std::string> args = {
      SKARNEL_BIN, "--screenshot", d + "/last.png", "--after", "5",
      "--script",  PLAY_SCRIPT,    "--data-dir",    d,         "--seed",
      "1"};
  if (wave) args.insert(args.end(), {"--wave", d + "/mix.wav"});
  if (gles) args.push_back("--gles");
  std::vector<char*> cargs;
  cargs.reserve(args.size() + 1);
  for (std::string& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ) != 0) {
    std::perror("posix_spawn");
    return 1;
  }
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid) {
    std::perror("wait4");
    return 1;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the game failed (status %d)\n", status);
    return 1;
  }
  std::printf(
      "%s, sound %s: peak resident memory %.1f MiB (target: under 120 MiB), %.1f s of wall time\n",
      gles ? "GLES 3.0" : "GL 3.3", wave ? "through OpenAL's wave writer" : "off (no device)",
      static_cast<double>(ru.ru_maxrss) / 1024.0, seconds);
  std::string rm = "rm -rf '" + d + "'";
  return std::system(rm.c_str()) == 0 ? 0 : 1;
}
