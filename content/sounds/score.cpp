/*
 * Sounds are kept in four lists, one per kind, which Finish sorts by start and the player then
 * merges as it moves through the pass. Render takes blocks from Mix, Mix cuts them where a pass
 * ends, and MixPart adds the voices already playing and starts those that fall due. Adding, Finish
 * and playing must come in that order, because the merge looks only at the next unplayed entry of
 * each list.
 */
#include "content/sounds/score.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content::sounds::synth {

Score::Score(size_t frames) : frames_(frames) {
  // With zero frames StartFrame would take a remainder by zero, and Mix would never advance.
  if (frames == 0) throw std::invalid_argument("score: a pass needs frames");
}

int64_t Score::StartFrame(double seconds) const {
  const int64_t n = static_cast<int64_t>(frames_);
  // The second remainder brings negative starts into the pass: with n = 100, frame -30 becomes 70
  // and frame 250 becomes 50.
  return ((FrameAt(seconds) % n) + n) % n;
}

void Score::Add(double start, const Partial& p) { partials_.push_back({StartFrame(start), p}); }

void Score::Add(double start, const Pluck& p, Rng& rng) {
  // The generator is copied before the skip, so the stored copy stands at this sound's first draw
  // and the caller's at the next sound's.
  plucks_.push_back({StartFrame(start), {p, rng}});
  rng.Skip(PluckVoice::PluckDraws(p));
}

void Score::Add(double start, const NoiseBurst& n, Biquad f1, Biquad f2, Rng& rng) {
  noises_.push_back({StartFrame(start), {n, f1, f2, rng}});
  rng.Skip(NoiseVoice::NoiseDraws(n));
}

void Score::AddKick(double start, double amp) { kicks_.push_back({StartFrame(start), amp}); }

void Score::SetRoom(double wet, double size) {
  roomWet_ = wet;
  roomSize_ = size;
}

namespace {
constexpr size_t kPartial = 0, kPluck = 1, kNoise = 2, kKick = 3, kKinds = 4;
constexpr size_t kBlock = 1024;

// In time order, and no bigger than it needs to be: the score is held while
// the song plays.
template <class T>
void SortByStart(std::vector<T>& v) {
  // Stable, so sounds of one kind with equal starts keep the order they were added in.
  std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.start < b.start; });
  v.shrink_to_fit();
}
}  // namespace

void Score::Finish() {
  SortByStart(partials_);
  SortByStart(plucks_);
  SortByStart(noises_);
  SortByStart(kicks_);
  partials_.shrink_to_fit();
  plucks_.shrink_to_fit();
  noises_.shrink_to_fit();
  kicks_.shrink_to_fit();
  finished_ = true;
}

ScorePlayer::ScorePlayer(std::shared_ptr<const Score> score, double gain)
    : score_(std::move(score)), gain_(gain), bus_(kBlock) {
  if (!score_ || !score_->finished_)
    throw std::logic_error("score player: the score is not finished");
  if (score_->roomWet_ != 0) room_.emplace(score_->roomWet_, score_->roomSize_);
}

int64_t ScorePlayer::StartOf(size_t kind, size_t i) const {
  // A list that has run out reports INT64_MAX, which is never below a block's end, so MixPart
  // starts nothing from it.
  const Score& s = *score_;
  switch (kind) {
    case kPartial:
      return i < s.partials_.size() ? s.partials_[i].start : INT64_MAX;
    case kPluck:
      return i < s.plucks_.size() ? s.plucks_[i].start : INT64_MAX;
    case kNoise:
      return i < s.noises_.size() ? s.noises_[i].start : INT64_MAX;
    case kKick:
    default:
      return i < s.kicks_.size() ? s.kicks_[i].start : INT64_MAX;
  }
}

std::unique_ptr<Voice> ScorePlayer::StartSound(size_t kind, size_t i) const {
  const Score& s = *score_;
  switch (kind) {
    case kPartial:
      return std::make_unique<PartialVoice>(s.partials_[i].what);
    case kPluck: {
      // The voice advances the generator it is given and the score is const, so it gets a copy;
      // each pass then draws the same numbers.
      Rng rng = s.plucks_[i].what.rng;
      return std::make_unique<PluckVoice>(s.plucks_[i].what.p, rng);
    }
    case kNoise: {
      const Score::NoiseSound& n = s.noises_[i].what;
      return std::make_unique<NoiseVoice>(n.n, n.f1, n.f2, n.rng);
    }
    case kKick:
    default:
      return std::make_unique<KickVoice>(s.kicks_[i].what);
  }
}

void ScorePlayer::MixPart(double* out, size_t n) {
  // Each frame sums the voices in the order they started, whatever the
  // blocks: the ones already playing, then those starting in this block.
  for (auto& v : playing_) v->Add(out, n);
  const int64_t end = at_ + static_cast<int64_t>(n);
  for (;;) {
    size_t kind = kKinds;
    int64_t first = end;
    for (size_t k = 0; k < kKinds; ++k) {
      int64_t start = StartOf(k, next_[k]);
      // Strictly less: a sound starting exactly at `end` waits for the next block, and on a tie
      // the lower kind starts first.
      if (start < first) {
        first = start;
        kind = k;
      }
    }
    if (kind == kKinds) break;
    std::unique_ptr<Voice> v = StartSound(kind, next_[kind]++);
    const size_t offset = static_cast<size_t>(first - at_);
    v->Add(out + offset, n - offset);
    if (!v->Done()) playing_.push_back(std::move(v));
  }
  std::erase_if(playing_, [](const std::unique_ptr<Voice>& v) { return v->Done(); });
  at_ = end;
  if (at_ == static_cast<int64_t>(score_->Frames())) {
    at_ = 0;
    next_.fill(0);
  }
}

void ScorePlayer::Mix(double* out, size_t n) {
  std::fill(out, out + n, 0.0);
  for (size_t done = 0; done < n;) {
    // With 1000 frames in the pass, at_ = 900 and n = 300, the parts are 100 and 200 frames.
    size_t part = std::min(n - done, score_->Frames() - static_cast<size_t>(at_));
    MixPart(out + done, part);
    done += part;
  }
  if (room_) room_->Add(out, out, n);
}

void ScorePlayer::Render(std::span<int16_t> out) {
  for (size_t done = 0; done < out.size();) {
    const size_t n = std::min(kBlock, out.size() - done);
    Mix(bus_.data(), n);
    for (size_t i = 0; i < n; ++i) {
      long v = std::lround(bus_[i] * gain_);
      out[done + i] = static_cast<int16_t>(std::clamp(v, -32767L, 32767L));
    }
    done += n;
  }
}

}  // namespace content::sounds::synth
