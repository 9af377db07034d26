// The simulated network's video as the player sees it: a full-screen layer
// over everything, drawn by the game's own interface, playing a short clip
// the game gives (AdVideoClip), with a countdown to the reward, a progress
// bar and a close button.
//
// The app is paused while it shows, so no behaviour runs it: the app calls
// Sync once a frame with the network's video and the frame's input, before
// the game's frame, and closes the video when the player asks.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/math.h"
#include "engine/platform/simulated_ad_network.h"

namespace engine {

class Runtime;
class Object;

// The clip the video plays, on a stage of kStageSize reference pixels in the
// middle of the screen. It loops as it likes over the video's length.
class AdVideoClip {
 public:
  virtual ~AdVideoClip() = default;
  // Builds the clip's objects under `stage`; each showing of the video
  // builds them afresh (the stage goes with the video).
  virtual void Build(Runtime& runtime, Object* stage) = 0;
  // Poses the clip `played` seconds into the video.
  virtual void Animate(float played) = 0;
};

class AdVideoOverlay {
 public:
  static constexpr Vec2 kStageSize{900, 560};

  // Without a clip the stage stays empty.
  AdVideoOverlay(Runtime& runtime, std::unique_ptr<AdVideoClip> clip);
  ~AdVideoOverlay();
  AdVideoOverlay(const AdVideoOverlay&) = delete;
  AdVideoOverlay& operator=(const AdVideoOverlay&) = delete;

  // Shows `video` (none: hides the layer). Returns true when the player
  // asked to close it: a click on the close button or the back key.
  bool Sync(const std::optional<SimulatedAdNetwork::Playing>& video, const InputState& input);
  bool Showing() const;
  // The layer's root, while it shows.
  Object* Root() const;

 private:
  struct Parts;
  void Build();
  void Destroy();
  void Animate(float played, float length);

  Runtime& runtime_;
  std::unique_ptr<AdVideoClip> clip_;
  ObjectRef root_;
  std::unique_ptr<Parts> parts_;
  bool closePressed_ = false;  // a press began on the close button
};

}  // namespace engine
