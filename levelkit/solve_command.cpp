// skarnel solve: finds a three-star solution for each chosen level, levels
// side by side in child processes, and writes it into the level's file.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/content_paths.h"
#include "content/levels/level_loader.h"
#include "content/levels/level_writer.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "levelkit/fork_pool.h"
#include "levelkit/level_run.h"
#include "levelkit/solver.h"
#include "levelkit/verify_levels.h"

namespace levelkit {

namespace {

using Json = nlohmann::json;
using Levels = std::vector<std::shared_ptr<const content::LevelDesc>>;

std::string LevelLabel(const content::LevelDesc& d) {
  // Levels count from 0 in the data and from 1 in what is printed.
  return "theme " + std::to_string(d.theme) + " level " + std::to_string(d.level + 1);
}

// What a worker found for its level.
struct Found {
  int pieces = 0, shots = 0, hits = 0, trials = 0;
  LevelRun replay;
  int recordedBalls = -1;  // balls of the file's own solution when it earns three stars
  std::string text;        // the level file with the new solution, when it is to be written
  std::string why;         // why nothing is written
  // `ended` is set only by a result line that parsed, so a worker that exits normally without one
  // still counts as stopped.
  bool ended = false, crashed = false;
};

// In the worker (a child process): solve, replay, and check that the file
// as it would be written reads back and replays to the same result.
void SolveOne(const app::Options& options, const content::LevelDesc& level, int width,
              const ForkPool::Send& send) {
  // Stays -1 unless the file's solution, replayed now, still clears the level with three stars;
  // one that no longer does cannot hold back a new one.
  int recorded = -1;
  if (!level.solution.empty()) {
    LevelRun r = RunLevel(options, level, level.solution);
    if (r.completed && r.stars == 3) recorded = r.balls;
  }
  Solution s = SolveLevel(options, level, width, [&](const SolveProgress& p) {
    // The parent reads these four numbers back by position, so their order must match its sscanf.
    send("P " + std::to_string(p.shots) + " " + std::to_string(p.hits) + " " +
         std::to_string(p.pieces) + " " + std::to_string(p.trials));
  });
  const LevelRun& r = s.replay;
  Json result = {{"pieces", r.pieces},  {"balls", r.balls},         {"stars", r.stars},
                 {"hits", r.hits},      {"completed", r.completed}, {"trials", s.trials},
                 {"recorded", recorded}};
  if (!r.completed || r.stars < 3) {
    result["why"] =
        r.completed ? "cleared with " + std::to_string(r.stars) + " stars only" : "not cleared";
  } else if (recorded >= 0 && recorded < r.balls) {
    // A tie goes to the new solution: 3 recorded against 3 found is written, 2 recorded against 3
    // is not.
    result["why"] = "the recorded solution takes fewer balls";
  } else {
    content::LevelDesc updated = level;
    updated.solution = s.shots;
    std::string text = content::WriteLevel(updated);
    // The replay uses the parsed text and not the solution in memory, so anything lost or changed
    // by writing the numbers shows up here.
    auto back = content::ParseLevel(text, level.file);
    LevelRun again;
    if (back) again = RunLevel(options, back.Value(), back.Value().solution);
    if (!back || !again.completed || again.balls != r.balls || again.stars != r.stars)
      result["why"] = "the written file does not replay to the same result";
    else
      result["text"] = text;
  }
  // dump() without an indent puts the object on one line and escapes the newlines inside the
  // level's text, which keeps the pool's rule of one line per send.
  send("R " + result.dump());
}

// On a terminal, keeps one status row and redraws it in place; elsewhere no bar or control codes
// are written and each status becomes a line of its own.
class Progress {
 public:
  Progress(std::ostream& out, bool terminal, size_t total)
      : out_(out), terminal_(terminal), total_(total) {}
  void Line(const std::string& text) {
    // The bar is wiped first and drawn again below, otherwise the text would be appended to it.
    Clear();
    out_ << text << "\n";
    Draw();
  }
  void Status(const std::string& level, const std::string& best) {
    status_ = level + ": " + best;
    if (terminal_)
      Draw();
    else
      out_ << status_ << "\n";
    out_.flush();
  }
  void Done() {
    ++done_;
    Draw();
  }
  void Finish() { Clear(); }

 private:
  void Clear() {
    if (terminal_) out_ << "\r\033[K";
  }
  void Draw() {
    if (!terminal_) return;
    constexpr size_t kWidth = 24;
    // 5 of 12 levels done fill 5 * 24 / 12 = 10 marks. With no levels the bar is full, which also
    // avoids dividing by zero.
    size_t filled = total_ ? done_ * kWidth / total_ : kWidth;
    out_ << "\r\033[K[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
         << done_ << "/" << total_ << "  " << status_.substr(0, 80);
    out_.flush();
  }
  std::ostream& out_;
  bool terminal_;
  size_t total_;
  size_t done_ = 0;
  std::string status_;
};

// Why the chosen levels cannot be written, or "". Asked before the search,
// which takes minutes: an installed game's levels are never written, even by
// root, and a folder or file the user may not write is said at once.
std::string UnwritableLevels(const app::Options& options, const Levels& levels) {
  namespace fs = std::filesystem;
  const std::string dir = app::LevelsDir(options);
  std::error_code ec;
  // Resolves symbolic links, so a folder that merely points into /usr is recognised too. If that
  // fails, ec is set and the prefix test below is skipped.
  const fs::path real = fs::weakly_canonical(dir, ec);
  const bool installed = options.levelsDir.empty() &&
                         app::ContentFolder().origin == engine::InstallFolder::Origin::Installed;
  std::string why;
  if (installed || (!ec && real.string().rfind("/usr/", 0) == 0))
    why = "the installed game's levels, which are never written";
  else if (access(dir.c_str(), W_OK) != 0)
    why = "a folder this user may not write";
  // The first reason found stands: the files are looked at only when the folder itself raised no
  // objection.
  for (const auto& level : levels)
    if (why.empty() && access(level.get()->file.c_str(), W_OK) != 0)
      why = level->file + " may not be written";
  if (why.empty()) return "";
  return "solve writes the solutions into the level files, and " + dir + " is " + why +
         ": copy the levels and solve the copy with --levels DIR, or add --dry-run";
}

}  // namespace

int SolveLevels(const app::Options& options, std::ostream& out, std::ostream& err) {
  Levels levels;
  if (!SelectLevels(options, err, levels)) return 1;
  if (!options.dryRun) {
    if (std::string why = UnwritableLevels(options, levels); !why.empty()) {
      err << "skarnel: " << why << "\n";
      return 1;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const int jobs = options.jobs > 0 ? options.jobs : ForkPool::Cores();
  // 8 jobs for 20 levels make 8 workers of width 1; 8 jobs for 3 levels make 3 workers, each
  // trying 8 / 3 = 2 shots at a time.
  const int workers = std::min<int>(jobs, static_cast<int>(levels.size()));
  // Cores no level worker uses go to the trials of each level.
  const int width = std::max(1, jobs / std::max(1, workers));
  std::vector<Found> found(levels.size());
  // The bar needs all three: no JSON wanted, output going to std::cout itself, and that being a
  // terminal. Otherwise control codes would end up in a file or a pipe.
  Progress progress(out, !options.json && &out == &std::cout && isatty(STDOUT_FILENO),
                    levels.size());
  int written = 0, solved = 0, unwritten = 0;
  // The longest searches first, so that none starts last and keeps the
  // others waiting: levels with carriers try a dozen waits for each shot.
  std::vector<size_t> order(levels.size());
  // `order` maps the pool's task number k to a level's index i. Results are stored by i, so the
  // JSON report keeps the order in which the levels were selected.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto cost = [&](size_t i) {
    // Ten pieces with carriers cost 120 and go before fifty without, which cost 50. The stable
    // sort leaves equal costs in their selected order.
    return content::CountActivePieces(*levels[i]) * (HasMotion(levels[i]->nodes) ? 12 : 1);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return cost(a) > cost(b); });
  ForkPool(workers).Run(
      levels.size(),
      [&](size_t k, const ForkPool::Send& send) {
        // Runs in the child, on its copy of the memory: nothing it changes reaches `found` here,
        // only the lines it sends.
        SolveOne(options, *levels[order[k]], width, send);
      },
      [&](size_t k, const std::string& line) {
        const size_t i = order[k];
        Found& f = found[i];
        const content::LevelDesc& d = *levels[i];
        if (line.rfind("P ", 0) == 0) {
          std::sscanf(line.c_str() + 2, "%d %d %d %d", &f.shots, &f.hits, &f.pieces, &f.trials);
          if (!options.json)
            progress.Status(LevelLabel(d), std::to_string(f.hits) + " of " +
                                               std::to_string(f.pieces) + " pieces in " +
                                               std::to_string(f.shots) + " balls so far");
          return;
        }
        if (line.rfind("R ", 0) != 0) return;
        // Parsing without exceptions: a line cut short by a dying worker is discarded, and the
        // level is then reported as stopped without a result.
        Json r = Json::parse(line.substr(2), nullptr, false);
        if (r.is_discarded()) return;
        f.ended = true;
        // Filled by position in the order LevelRun declares its members: pieces, hits, balls,
        // stars, completed. Reordering the counts there would mix them up here without a compile
        // error.
        f.replay = {r.value("pieces", 0), r.value("hits", 0), r.value("balls", 0),
                    r.value("stars", 0), r.value("completed", false)};
        f.trials = r.value("trials", 0);
        f.recordedBalls = r.value("recorded", -1);
        // The worker sends either `why` or `text`; the one left out becomes empty, and an empty
        // text means there is nothing to write.
        f.why = r.value("why", "");
        f.text = r.value("text", "");
      },
      [&](size_t k, bool ok) {
        const size_t i = order[k];
        Found& f = found[i];
        const content::LevelDesc& d = *levels[i];
        if (!ok || !f.ended) {
          f.crashed = true;
          f.why = "the solver stopped without a result";
        }
        bool three = f.ended && f.replay.completed && f.replay.stars == 3;
        // Counts three-star replays whether or not a file is written, so a dry run or a better
        // recorded solution still counts as solved.
        solved += three ? 1 : 0;
        std::string what;
        if (!f.text.empty() && !options.dryRun) {
          // Whole or not at all: a failed or killed write leaves the old file.
          std::string error = engine::WriteFileAtomically(d.file, f.text);
          if (error.empty()) {
            ++written;
            what = "written";
          } else {
            what = "NOT WRITTEN: " + d.file + ": " + error;
            ++unwritten;
          }
        } else if (!f.text.empty()) {
          what = "not written (--dry-run)";
        } else {
          what = "not written: " + f.why;
        }
        if (!options.json)
          progress.Line(LevelLabel(d) + ": pieces " + std::to_string(f.replay.pieces) + ", balls " +
                        std::to_string(f.replay.balls) + ", stars " +
                        std::to_string(f.replay.stars) + ", " + std::to_string(f.trials) +
                        " trials; " + what);
        progress.Done();
      });
  // Removes the bar, so that the summary or the JSON starts on an empty row.
  progress.Finish();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (options.json) {
    Json all = Json::array();
    for (size_t i = 0; i < levels.size(); ++i) {
      const Found& f = found[i];
      all.push_back({{"theme", levels[i]->theme},
                     {"level", levels[i]->level + 1},
                     {"file", levels[i]->file},
                     {"pieces", f.replay.pieces},
                     {"balls", f.replay.balls},
                     {"stars", f.replay.stars},
                     {"completed", f.replay.completed},
                     {"written", !f.text.empty() && !options.dryRun},
                     {"trials", f.trials}});
    }
    out << all.dump(2) << "\n";
  } else {
    char summary[160];
    std::snprintf(summary, sizeof summary,
                  "%zu levels: %d with three stars, %d written, in %.1f s with %d jobs\n",
                  levels.size(), solved, written, seconds, jobs);
    out << summary;
  }
  // Success needs three stars on every chosen level and no failed write; a solution held back for
  // a stated reason does not by itself make the command fail.
  return solved == static_cast<int>(levels.size()) && unwritten == 0 ? 0 : 1;
}

}  // namespace levelkit
