// A runtime with a UI system and one canvas, for interface tests: helpers
// make rects, images and buttons, and drive the pointer in reference
// pixels as the headless app does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime_host.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace ui_test {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

inline UIRect::Layout Box(Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f},
                          Vec2 pivot = {0.5f, 0.5f}) {
  return {
      .anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .position = position, .size = size};
}

class UiTest : public testing::Test {
 protected:
  UiTest() {
    SetWindow({1280, 720});
    canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  void SetWindow(Vec2 size) {
    rt.GetInput().SetScreenSize(size);
    Canvas::SetWindowSize(size);
    ui.SyncLayout();
  }
  Object* MakeRect(const char* name, const UIRect::Layout& l, Object* parent = nullptr) {
    Object* o = rt.CreateObject(name, parent ? parent : canvas);
    o->AddComponent<UIRect>(l);
    return o;
  }
  Image* MakeImage(const char* name, const UIRect::Layout& l, Object* parent = nullptr) {
    return MakeRect(name, l, parent)->AddComponent<Image>();
  }
  // A button that counts its clicks.
  Button* MakeButton(const char* name, const UIRect::Layout& l, Object* parent = nullptr) {
    Object* o = MakeRect(name, l, parent);
    o->AddComponent<Image>();
    Button* b = o->AddComponent<Button>();
    b->Bind(std::string("On") + name + "Click", "", [this, name] {
      clicks += name;
      clicks += ";";
    });
    return b;
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) rt.Frame(kFrame);
  }
  // Pointer events in reference pixels, each taking effect in the next frame.
  void Press(Vec2 p) { rt.GetInput().Queue({InputEventKind::PointerDown, Window(p)}); }
  void Move(Vec2 p) { rt.GetInput().Queue({InputEventKind::PointerMove, Window(p)}); }
  void Release(Vec2 p) { rt.GetInput().Queue({InputEventKind::PointerUp, Window(p)}); }
  void Tap(Vec2 p) {
    Press(p);
    Frames();
    Release(p);
    Frames();
  }
  Vec2 Window(Vec2 reference) const { return reference * Canvas::Mapping().scale; }

  RuntimeHost rt;
  UiSystem ui{rt};
  Object* canvas = nullptr;
  std::string clicks;
};

}  // namespace ui_test
