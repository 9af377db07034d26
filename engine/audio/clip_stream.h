// One long clip played on one OpenAL source through a small ring of buffers,
// refilled from the clip's own PCM as they are played, so OpenAL never holds
// a second copy of the whole clip (a long clip is megabytes, the ring tens
// of kilobytes). Buffers run back to back: at the loop point the last buffer
// of a pass ends on the clip's last frame and the next starts on its first,
// as seamless as a looped whole buffer.
//
// A generated clip streams the same way from a generator of its own, made
// when the stream begins: its passes run on one from the other, so a loop's
// tails carry on into the next pass. The ring's frames are kept here too,
// since a generator cannot go back to them when looping is turned off.
#pragma once

#include <AL/al.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipStream {
 public:
  // Four buffers of 8192 frames at 44.1 kHz (the same time at other rates):
  // about 0.74 s queued, of which at least 0.55 s is still ahead right after
  // a refill (at pitch 1; a higher pitch plays it faster), so a frame held
  // up for 0.2 s, a loading hitch, passes with the backend's refills made
  // once a frame; no thread of our own is needed.
  static constexpr size_t kBuffers = 4;
  static size_t BufferFrames(int sampleRate);
  static size_t RingFrames(int sampleRate) { return kBuffers * BufferFrames(sampleRate); }

  // The stream plays on `source`, which it owns until it is destroyed.
  ClipStream(ALuint source, ClipPtr clip, bool floatFormats);
  // Stops the source, takes the queue off it and frees the buffers.
  ~ClipStream();
  ClipStream(const ClipStream&) = delete;
  ClipStream& operator=(const ClipStream&) = delete;

  // Queues the ring from the clip's first frame; the caller then plays the
  // source. False (logged) when OpenAL refused; throws what reading the clip
  // throws.
  bool Begin(bool loop);

  enum class Flow { Flowing, RanDry, Ended };
  // Puts the buffers played since the last call back with what comes next.
  // A source that ran dry while sound was left is restarted (RanDry); Ended
  // once the last frame of a clip that does not loop has been played.
  Flow Service();

  // Turned off, the voice ends with the pass it is in: what the ring holds
  // of the next pass is dropped, restarting the source where it was (a
  // glitch of a few milliseconds at most, only when the pass is nearly over).
  void SetLoop(bool loop);

  // Bytes OpenAL holds for the ring.
  size_t Bytes() const;

 private:
  struct Chunk {
    size_t first;  // clip frame
    size_t frames;
    uint64_t pass;  // how many times the clip had wrapped
    ALuint buffer;
    std::vector<int16_t> pcm;  // a generated clip's frames
  };
  // Nothing is left to queue: the pass is queued to its end and the voice
  // does not loop (what a generator made of the next pass is held back).
  bool Drained() const { return !loop_ && (next_ == clip_->FrameCount() || !heldBack_.empty()); }
  void UnqueuePlayed();
  void QueueFree();
  // Uploads the chunk into a free buffer and queues it.
  void Queue(Chunk chunk);
  // Turning looping off once the ring holds the next pass: the queue is made
  // again from the frame playing on, without the next pass.
  void RequeueThisPass(size_t playing, size_t offset);
  size_t& BytesOf(ALuint buffer);

  ALuint source_;
  ClipPtr clip_;
  bool floatFormats_;
  size_t bufferFrames_;
  bool loop_ = false;
  bool made_ = false;  // the buffers exist
  std::array<ALuint, kBuffers> buffers_{};
  std::array<size_t, kBuffers> bytes_{};
  std::vector<ALuint> free_;
  std::deque<Chunk> queued_;  // in play order
  size_t next_ = 0;           // next frame to queue
  uint64_t pass_ = 0;
  std::vector<int16_t> scratch_;
  std::unique_ptr<ClipGenerator> generator_;  // of a generated clip
  std::deque<Chunk> heldBack_;                // generated, of a pass not to be played yet
  std::vector<std::vector<int16_t>> spare_;   // chunk storage to reuse
};

}  // namespace engine
