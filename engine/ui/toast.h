// Toasts: short messages shown one at a time in a dark rounded pill, each
// for its duration (the long toast's unless asked otherwise), the rest
// waiting their turn. They live outside every scene and draw above every
// canvas. Time is game time, so a paused app holds its toast.
//
// A toast never hides a button: it sits centred at the bottom of the window
// when no button is there; otherwise at the top; otherwise in the lowest
// band between that is clear of every button; and when every band has one,
// where it covers the least.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Font;

class ToastDisplay {
 public:
  static constexpr float kDuration = 3.5f;  // unless asked otherwise
  static constexpr float kFontSize = 26;    // reference pixels

  void Show(std::string text, double now, float seconds = kDuration);
  // Retires the toast whose time is up and brings on the next.
  void Update(double now);
  // The toast on screen, or nullptr.
  const std::string* Current() const { return current_ ? &current_->text : nullptr; }
  size_t Waiting() const { return queue_.size(); }
  // Every toast that has come on screen, oldest first, since the last take.
  std::vector<std::string> TakeShown();
  void Clear();

  // Where the pill of the toast on screen stands, in canvas space, kept
  // clear of `avoid` (button rectangles in canvas space); nullopt when no
  // toast shows.
  std::optional<Rect2> Placement(const CanvasMapping& map, Font* font,
                                 const std::vector<Rect2>& avoid) const;
  void Emit(UiDrawList& list, const CanvasMapping& map, Font* font, double now,
            const std::vector<Rect2>& avoid) const;

 private:
  struct Pending {
    std::string text;
    float seconds = kDuration;
  };
  struct OnScreen {
    std::string text;
    float seconds = kDuration;
    double start = 0;
  };
  std::deque<Pending> queue_;
  std::optional<OnScreen> current_;
  std::vector<std::string> shown_;
  mutable SpritePtr pill_;
};

}  // namespace engine
