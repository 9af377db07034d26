/*
 * Ties the interface to the runtime's frame: PreUpdate settles layout, advances toasts and handles
 * the pointer, and Render fills the draw list or only settles layout. Hit-testing, drawing and the
 * search for button rectangles share WalkInterface, which visits nodes back to front, so the last
 * match is the topmost. The window size must be set before SyncLayout, and both before anything
 * reads rectangles or the mapping. A press is remembered across frames in pressed_ or refused_,
 * while held_ drives the sunken look.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields_json.h"
#include "engine/core/object.h"
#include "engine/core/runtime_host.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_particles.h"
#include "engine/ui/ui_walk.h"

namespace engine {

namespace {

UiSystem* g_current = nullptr;

// References to objects in `inspect` output show a label's text.
void AddLabelText(const Object* o, FieldJson& j) {
  if (const Text* t = o->GetComponent<Text>()) j["text"] = t->GetText();
}

// Tells whether a node stops the pointer at this point. The test runs in the object's own space,
// so rotated and scaled rectangles are hit exactly rather than by their bounds.
bool Covers(const UiNode& n, Vec2 canvasPoint) {
  if (!n.rect) return false;
  bool target = false;
  if (const Button* b = n.object->GetComponent<Button>(); b && b->Enabled()) target = true;
  if (const Image* i = n.object->GetComponent<Image>(); i && i->Enabled() && i->raycastTarget)
    target = true;
  if (const Text* t = n.object->GetComponent<Text>(); t && t->Enabled() && t->raycastTarget)
    target = true;
  if (!target) return false;
  const Affine2& m = n.toCanvas;
  // A matrix with a zero determinant has no inverse, so this must come before Inverse().
  if (std::abs(m.a * m.d - m.b * m.c) < 1e-8f) return false;  // scaled to nothing
  Vec2 local = m.Inverse().Apply(canvasPoint);
  return n.rect->LocalRect().Contains(local);
}

}  // namespace

UiSystem::UiSystem(RuntimeHost& runtime) : runtime_(runtime) {
  runtime_.AddSystem(this);
  g_current = this;
  SetObjectHook(&AddLabelText);
}

UiSystem::~UiSystem() {
  // A runtime that is already gone no longer holds us.
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  // An older system that goes away after a newer one was made must leave the newer one's pointer
  // and hook alone.
  if (g_current == this) {
    g_current = nullptr;
    SetObjectHook(nullptr);
  }
}

UiSystem* UiSystem::Current() { return g_current; }

void UiSystem::SyncLayout() {
  for (Canvas* c : Canvas::InDrawOrder())
    for (UIRect* r : c->GetObject()->GetComponentsInChildren<UIRect>()) r->FollowParent();
}

UiSystem::Hit UiSystem::HitAt(Vec2 canvasPoint) const {
  Hit hit;
  WalkInterface(nullptr, [&](const UiNode& n) {
    if (!Covers(n, canvasPoint)) return;
    hit.any = true;
    // Overwritten by each later hit, even with nullptr: a panel above a button clears it, so the
    // button beneath gets nothing. A label inside a button carries that button, so pressing the
    // label counts.
    hit.button = n.button;
  });
  return hit;
}

Button* UiSystem::ButtonAt(Vec2 referencePixel, bool includeNonInteractable) const {
  const CanvasMapping& map = Canvas::Mapping();
  Hit hit = HitAt(map.ReferenceToCanvas(referencePixel));
  if (!hit.button) return nullptr;
  if (!includeNonInteractable && !hit.button->interactable) return nullptr;
  return hit.button;
}

Button* UiSystem::FindButtonByHandler(const std::string& handler,
                                      const std::optional<std::string>& arg) const {
  Button* found = nullptr;
  int matches = 0;
  for (Button* b : Button::All()) {
    if (b->handler != handler || (arg && b->arg != *arg)) continue;
    found = b;
    ++matches;
  }
  // A single match is returned without a walk, so it may be one that is not drawn. With several,
  // the last from the list stands if the walk reaches none of them.
  if (matches <= 1) return found;
  // Several: the one drawn last is the one a player would see on top.
  WalkInterface(nullptr, [&](const UiNode& n) {
    Button* b = n.object->GetComponent<Button>();
    if (b && b->Enabled() && b->handler == handler && (!arg || b->arg == *arg)) found = b;
  });
  return found;
}

void UiSystem::SetHeld(Button* b) {
  // The flag lives on the button itself, so the old one must be cleared before held_ forgets it.
  if (Button* old = held_.Get(); old && old != b) old->held_ = false;
  if (b) b->held_ = true;
  held_ = b;
}

void UiSystem::PreUpdate() {
  const InputState& in = runtime_.InputNow();
  Canvas::SetWindowSize(in.screenSize);
  SyncLayout();
  toasts_.Update(runtime_.Time().time);

  const CanvasMapping& map = Canvas::Mapping();
  // Pointer input is in window pixels: at scale 1.5, (300, 150) becomes (200, 100).
  Vec2 reference = in.pointer * (1 / map.scale);
  if (in.pointerDown) {
    pressed_ = ButtonAt(reference);
    // Looked up only when no button took the press, so at most one of pressed_ and refused_ is
    // set.
    Button* under = pressed_ ? nullptr : ButtonAt(reference, true);
    refused_ = under && !under->interactable && under->onRefused ? under : nullptr;
  }
  // Not an else: a tap that goes down and up within one frame must still click.
  if (in.pointerUp) {
    Button* pressed = pressed_.Get();
    Button* refused = refused_.Get();
    // Cleared before the callbacks run, so a handler that asks for PressedButton() finds no press
    // pending.
    pressed_ = nullptr;
    refused_ = nullptr;
    SetHeld(nullptr);
    // The state is checked again because the button may have been disabled, moved or covered since
    // the press.
    if (pressed && pressed->interactable && ButtonAt(reference) == pressed) pressed->Click();
    if (refused && !refused->interactable && ButtonAt(reference, true) == refused) {
      std::function<void()> fn = refused->onRefused;  // it may destroy the button
      fn();
    }
    return;
  }
  Button* pressed = pressed_.Get();
  // Sliding off the button lifts it but keeps pressed_, so sliding back sinks it again and a
  // release there still clicks.
  SetHeld(pressed && in.pointerHeld && ButtonAt(reference, true) == pressed ? pressed : nullptr);
}

void UiSystem::Render() {
  if (drawListEnabled_) {
    BuildDrawList(drawList_, runtime_.InputNow().screenSize);
    return;
  }
  // The layout settles at the end of the frame all the same, for whoever
  // reads rects between frames.
  Canvas::SetWindowSize(runtime_.InputNow().screenSize);
  SyncLayout();
}

void UiSystem::BuildDrawList(UiDrawList& list, Vec2 windowSize) {
  list.Clear();
  Canvas::SetWindowSize(windowSize);
  SyncLayout();
  const CanvasMapping& map = Canvas::Mapping();
  UiDrawContext ctx;
  ctx.list = &list;
  ctx.map = &map;
  ctx.greyedBitmaps = &greyed_;
  WalkInterface(held_.Get(), [&](const UiNode& n) {
    if (!n.rect) return;
    // The shift is applied after the object's own transform, so a sink of 4 is 4 reference pixels
    // straight down whatever the rotation or scale.
    ctx.toCanvas = n.sink != 0 ? Affine2::Translation({0, -n.sink}) * n.toCanvas : n.toCanvas;
    ctx.greyed = n.greyed;
    if (const Image* image = n.object->GetComponent<Image>(); image && image->Enabled()) {
      ctx.swapSprite = n.ownImageSwapped ? n.button->pressedSprite : nullptr;
      image->Emit(ctx);
      // ctx is reused for every node, so a held face left here would replace the next image's
      // sprite.
      ctx.swapSprite = nullptr;
    }
    if (const Text* text = n.object->GetComponent<Text>(); text && text->Enabled()) text->Emit(ctx);
    if (const UIParticles* p = n.object->GetComponent<UIParticles>();
        p && p->Enabled() && n.canvas) {
      // Particles are already in world space, so the object's own placement must not be applied
      // again. This overwrites ctx.toCanvas and therefore comes after the image and text.
      ctx.toCanvas = n.canvas->WorldToCanvas();
      p->Emit(ctx);
    }
  });
  Font* font = Text::DefaultFont().get();
  // Added after the walk, so the toast lies over every canvas.
  if (toasts_.Current()) toasts_.Emit(list, map, font, runtime_.Time().time, ButtonRects());
  if (++builds_ % 600 == 0) greyed_.Prune();
}

std::vector<Rect2> UiSystem::ButtonRects() const {
  std::vector<Rect2> rects;
  WalkInterface(nullptr, [&](const UiNode& n) {
    const Button* b = n.object->GetComponent<Button>();
    if (!n.rect || !b || !b->Enabled()) return;
    Rect2 local = n.rect->LocalRect();
    // Starts inside out so that the first corner sets all four sides. The result is the upright
    // bounds: a 100 x 100 button turned by 45 degrees gives about 141 x 141.
    Rect2 box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (Vec2 corner :
         {local.min, local.max, Vec2{local.min.x, local.max.y}, Vec2{local.max.x, local.min.y}}) {
      Vec2 p = n.toCanvas.Apply(corner);
      box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
      box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    if (box.max.x > box.min.x && box.max.y > box.min.y) rects.push_back(box);
  });
  return rects;
}

std::optional<Rect2> UiSystem::ToastRect() const {
  const CanvasMapping& map = Canvas::Mapping();
  std::optional<Rect2> pill = toasts_.Placement(map, Text::DefaultFont().get(), ButtonRects());
  if (!pill) return std::nullopt;
  // Canvas space (origin in the middle, y up) to reference pixels.
  Vec2 half = map.canvasSize * 0.5f;
  // Flipping y swaps the edges, so max.y gives the top: on a 1280 x 720 canvas a pill from y -304
  // to -244 becomes 604 to 664.
  return Rect2{{pill->min.x + half.x, half.y - pill->max.y},
               {pill->max.x + half.x, half.y - pill->min.y}};
}

void UiSystem::ShowToast(std::string text, float seconds) {
  toasts_.Show(std::move(text), runtime_.Time().time, seconds);
}

}  // namespace engine
