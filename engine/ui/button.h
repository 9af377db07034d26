// A button: its object's rectangle takes clicks (a press and a release over
// it, see UiSystem). Every button records the name of the handler it is
// bound to and that handler's argument, so tools find it by handler:
//
//   button->Bind("OnThemeClick", "1", [this] { OnThemeClick(1); });
//
// A non-interactable button is drawn greyed with everything on it and
// ignores clicks, but still covers what lies beneath. A button that shows
// its state another way (a tile under a lock, say) turns greysOut off and is
// drawn as it is. While held, the
// button's content sinks a few pixels; the Image on the button's own object
// swaps to `pressedSprite` when one is given (a face pressed onto its
// shadow) and sinks with the rest otherwise.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

namespace engine {

class Button : public Component {
 public:
  Button() = default;
  const char* ClassName() const override { return "Button"; }

  bool interactable = true;
  std::string handler;  // the bound operation's name, for tools and logs
  std::string arg;      // its argument as text; empty when it takes none
  std::function<void()> onClick;
  // Called instead when a click lands on the button while it is not
  // interactable, for a button that says why it refuses.
  std::function<void()> onRefused;
  SpritePtr pressedSprite;
  float sink = 4;  // reference pixels
  // What sinks while the button is held: its own object unless another is
  // named, such as the card a see-through button is laid over.
  ObjectRef face;
  bool greysOut = true;  // drawn greyed while not interactable

  void Bind(std::string handlerName, std::string argument, std::function<void()> fn);
  // True while a press that began on this button is held over it.
  bool IsHeld() const { return held_; }
  // What a completed click does: calls onClick.
  void Click();

  // Enabled buttons on active objects, in the order they became so.
  static const std::vector<Button*>& All();

  void OnEnable() override;
  void OnDisable() override;
  void Describe(FieldWriter& w) const override;

 private:
  friend class UiSystem;
  bool held_ = false;
};

}  // namespace engine
