// What the simulated ad network's video plays: a short clip of the game's
// own, a bottle shattering under a ball and then the title, built on the
// overlay's stage each time the video shows.
#pragma once

#include <memory>

#include "engine/platform/ad_video_overlay.h"

namespace scenes {

std::unique_ptr<engine::AdVideoClip> MakeAdVideoClip();

}  // namespace scenes
