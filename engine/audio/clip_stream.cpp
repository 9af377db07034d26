/*
 * Feeds a clip to an OpenAL source through a small ring of buffers. Begin fills the ring; Service
 * then takes played buffers off the source, refills them through QueueFree and restarts a source
 * that ran dry. queued_ mirrors OpenAL's queue in play order and free_ holds the other buffers, so
 * both must change in step with the source. next_ and pass_ mark where the next new chunk starts.
 * Turning looping off may rebuild the queue.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>
#include <utility>

#include "engine/audio/openal_pcm.h"

namespace engine {

namespace {
constexpr size_t kBufferFrames44k = 8192;
}

size_t ClipStream::BufferFrames(int sampleRate) {
  size_t rate = static_cast<size_t>(std::max(sampleRate, 1));
  // Rounds up so a buffer lasts no less than 8192 frames do at 44.1 kHz: 48000 Hz gives 8917
  // frames, 22050 Hz gives 4096. Very low rates get at least 256.
  return std::max<size_t>(256, (kBufferFrames44k * rate + 44099) / 44100);
}

ClipStream::ClipStream(ALuint source, ClipPtr clip, bool floatFormats)
    : source_(source),
      clip_(std::move(clip)),
      floatFormats_(floatFormats),
      bufferFrames_(BufferFrames(clip_->SampleRate())) {}

ClipStream::~ClipStream() {
  if (!made_) return;
  alSourceStop(source_);
  // OpenAL refuses to delete a buffer still attached to a source, so the queue comes off first.
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteBuffers(static_cast<ALsizei>(kBuffers), buffers_.data());
}

bool ClipStream::Begin(bool loop) {
  loop_ = loop;
  if (clip_->IsGenerated()) generator_ = clip_->NewGenerator();
  alGenBuffers(static_cast<ALsizei>(kBuffers), buffers_.data());
  if (!CheckAl("making the buffers to stream clip '" + clip_->Name() + "'")) return false;
  made_ = true;
  free_.assign(buffers_.rbegin(), buffers_.rend());
  QueueFree();
  return CheckAl("queueing clip '" + clip_->Name() + "'");
}

size_t& ClipStream::BytesOf(ALuint buffer) {
  auto at = std::find(buffers_.begin(), buffers_.end(), buffer);
  return bytes_[static_cast<size_t>(at - buffers_.begin()) % kBuffers];
}

size_t ClipStream::Bytes() const {
  size_t n = 0;
  for (size_t b : bytes_) n += b;
  return n;
}

void ClipStream::UnqueuePlayed() {
  ALint played = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
  std::array<ALuint, kBuffers> names{};
  ALsizei n = std::min(static_cast<ALsizei>(played), static_cast<ALsizei>(queued_.size()));
  if (n <= 0) return;
  alSourceUnqueueBuffers(source_, n, names.data());
  // OpenAL hands them back in the order they were queued.
  for (ALsizei i = 0; i < n; ++i) {
    if (!queued_.front().pcm.empty()) spare_.push_back(std::move(queued_.front().pcm));
    queued_.pop_front();
    free_.push_back(names[static_cast<size_t>(i)]);
  }
}

void ClipStream::QueueFree() {
  const size_t frames = clip_->FrameCount();
  while (!free_.empty()) {
    // Held-back chunks go first: the generator has already moved past them and cannot render them
    // again.
    if (!heldBack_.empty()) {
      if (!loop_) return;
      Chunk c = std::move(heldBack_.front());
      heldBack_.pop_front();
      Queue(std::move(c));
      continue;
    }
    if (next_ == frames) {
      if (!loop_) return;
      next_ = 0;
      ++pass_;
    }
    // A pass's last chunk is cut at the clip's end: 20000 frames at 44.1 kHz give 8192, 8192 and
    // 3616.
    Chunk c{next_, std::min(bufferFrames_, frames - next_), pass_, 0, {}};
    if (generator_) {
      if (!spare_.empty()) {
        c.pcm = std::move(spare_.back());
        spare_.pop_back();
      }
      c.pcm.resize(c.frames * static_cast<size_t>(clip_->Channels()));
      generator_->Render(c.pcm);
    }
    next_ += c.frames;
    Queue(std::move(c));
  }
}

void ClipStream::Queue(Chunk c) {
  ALuint buffer = free_.back();
  if (generator_) {
    alBufferData(buffer, clip_->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 c.pcm.data(), static_cast<ALsizei>(c.pcm.size() * sizeof(int16_t)),
                 clip_->SampleRate());
  } else {
    UploadFrames(buffer, *clip_, c.first, c.frames, floatFormats_, scratch_);
  }
  alSourceQueueBuffers(source_, 1, &buffer);
  free_.pop_back();
  BytesOf(buffer) = c.frames * UploadedFrameBytes(*clip_, floatFormats_);
  c.buffer = buffer;
  queued_.push_back(std::move(c));
}

// Expects the source stopped and its queue detached, so every buffer counts as free. Chunks before
// `playing` are dropped, and the playing one loses its first `offset` frames: 1000 of 8192 in
// stereo removes 2000 samples and leaves 7192 frames. Chunks of a later pass wait in heldBack_ in
// case looping is turned on again.
void ClipStream::RequeueThisPass(size_t playing, size_t offset) {
  std::deque<Chunk> old;
  old.swap(queued_);
  for (const Chunk& c : old) free_.push_back(c.buffer);
  const uint64_t pass = old[playing].pass;
  const size_t channels = static_cast<size_t>(clip_->Channels());
  for (size_t i = playing; i < old.size(); ++i) {
    Chunk& c = old[i];
    if (c.pass > pass) {
      heldBack_.push_back(std::move(c));
      continue;
    }
    if (i == playing) {
      c.pcm.erase(c.pcm.begin(), c.pcm.begin() + static_cast<std::ptrdiff_t>(offset * channels));
      c.first += offset;
      c.frames -= offset;
    }
    Queue(std::move(c));
  }
}

ClipStream::Flow ClipStream::Service() {
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // Everything was queued and a stopped source has played all it was given.
  if (state == AL_STOPPED && Drained()) return Flow::Ended;
  UnqueuePlayed();
  QueueFree();
  if (state != AL_STOPPED) return Flow::Flowing;
  // A stopped source starts again at the head of its queue; with the played buffers already taken
  // off, that is the first one not yet played.
  alSourcePlay(source_);
  return Flow::RanDry;
}

void ClipStream::SetLoop(bool loop) {
  if (loop == loop_) return;
  loop_ = loop;
  if (loop) return;  // the next refill wraps
  UnqueuePlayed();
  // Find the frame being played: the offset counts from the head of the queue.
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  size_t at = static_cast<size_t>(std::max(offset, 0));
  // With chunks of 8192 frames, an offset of 10000 gives k = 1 and at = 1808.
  size_t k = 0;
  while (k < queued_.size() && at >= queued_[k].frames) at -= queued_[k++].frames;
  if (k == queued_.size()) return;
  const size_t playingFirst = queued_[k].first;
  const uint64_t playingPass = queued_[k].pass;
  bool nextPassQueued = std::any_of(queued_.begin() + static_cast<std::ptrdiff_t>(k), queued_.end(),
                                    [&](const Chunk& c) { return c.pass > playingPass; });
  if (!nextPassQueued) return;
  ALint state = AL_PLAYING;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  if (generator_) {
    // The generator has gone on past these frames: they come from the ring.
    RequeueThisPass(k, at);
  } else {
    for (const Chunk& c : queued_) free_.push_back(c.buffer);
    queued_.clear();
    // PCM can be read from any frame, so rewinding is enough; loop_ is already false, so the
    // refill stops at the end of this pass.
    next_ = playingFirst + at;
    pass_ = playingPass;
    QueueFree();
  }
  alSourcePlay(source_);
  if (state == AL_PAUSED) alSourcePause(source_);
}

}  // namespace engine
