// The interface's part of the frame. In PreUpdate it lays out what changed
// size, advances the toasts and turns the frame's pointer events into
// clicks; in Render it builds the quads the renderer draws.
//
// Clicks: the button that takes a press is the topmost one under the
// pointer, where "topmost" is the draw order (higher canvas sortOrder, then
// later siblings, children over parents). Images (and labels that ask for
// it) are raycast targets: whatever is topmost under the pointer decides,
// and when that is a panel or a non-interactable button, no button beneath
// gets the press. A click is a press and a release over the same
// interactable button. The interface never swallows the press: the rest of
// the game sees it as well (the sling starts a draw on a button press).
//
// The app (or a test) makes one after its runtime:
//   RuntimeHost runtime;
//   UiSystem ui(runtime);   // joins the runtime's systems, leaves on destruction
//   renderSystem.SetUiDrawList(&ui.DrawList());
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/bitmap_ops.h"
#include "engine/ui/button.h"
#include "engine/ui/toast.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class RuntimeHost;

class UiSystem : public System {
 public:
  explicit UiSystem(RuntimeHost& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;
  // The newest UI system; nullptr when there is none.
  static UiSystem* Current();

  void PreUpdate() override;
  void Render() override;  // DrawList() for the platform's screen size
  // Off where nothing draws the interface (a headless app): Render then
  // only settles the layout, and DrawList() stays empty. Clicks and
  // hit-testing do not depend on it.
  void SetDrawListEnabled(bool on) { drawListEnabled_ = on; }
  bool DrawListEnabled() const { return drawListEnabled_; }

  // Every live canvas, then the toast, for a window of that size.
  void BuildDrawList(UiDrawList& list, Vec2 windowSize);
  const UiDrawList& DrawList() const { return drawList_; }

  // Where tools and tests aim, in reference pixels (origin top left):
  // the button a press there would go to, or nullptr when none would
  // (nothing there, a panel on top, or a non-interactable button on top).
  // With includeNonInteractable, the topmost button there whatever its state.
  Button* ButtonAt(Vec2 referencePixel, bool includeNonInteractable = false) const;
  Vec2 CenterInReference(const UIRect& rect) const { return rect.RectInReference().Center(); }
  // The live button bound to `handler` (and to `arg` when given); the
  // topmost when several are.
  Button* FindButtonByHandler(const std::string& handler,
                              const std::optional<std::string>& arg = std::nullopt) const;
  // The button a held press began on, while the pointer is down.
  Button* PressedButton() const { return pressed_.Get(); }

  void ShowToast(std::string text, float seconds = ToastDisplay::kDuration);
  // Where the toast on screen stands, in reference pixels (origin top
  // left), clear of every button shown; nullopt when none shows.
  std::optional<Rect2> ToastRect() const;
  // The rectangles of every button drawn now, in canvas space.
  std::vector<Rect2> ButtonRects() const;
  ToastDisplay& Toasts() { return toasts_; }

  // Keeps every rect's anchored position through size changes of its
  // parent. PreUpdate and BuildDrawList run it; tests may call it after
  // changing the window size.
  void SyncLayout();

 private:
  struct Hit {
    Button* button = nullptr;  // the button the topmost target belongs to
    bool any = false;          // something was hit at all
  };
  Hit HitAt(Vec2 canvasPoint) const;
  void SetHeld(Button* b);

  RuntimeHost& runtime_;
  Ref<Button> pressed_;
  Ref<Button> refused_;  // a press on a non-interactable button that can say why
  Ref<Button> held_;
  UiDrawList drawList_;
  ToastDisplay toasts_;
  GreyedCache greyed_;
  uint64_t builds_ = 0;
  bool drawListEnabled_ = true;
};

}  // namespace engine
