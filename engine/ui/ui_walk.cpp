#include "engine/ui/ui_walk.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

struct Walker {
  const Button* held;
  const std::function<void(const UiNode&)>& visit;
  Canvas* canvas;
  Affine2 worldToCanvas;

  void Visit(Object* o, Button* button, bool greyed, float sink) {
    if (!o->ActiveInHierarchy()) return;
    // A canvas inside another is a root of its own, drawn in its own turn.
    if (const Canvas* inner = o->GetComponent<Canvas>(); inner && inner->Enabled()) return;
    UiNode n;
    n.object = o;
    n.rect = o->GetComponent<UIRect>();
    n.canvas = canvas;
    n.toCanvas = worldToCanvas * Affine2::FromMat4(o->GetTransform().LocalToWorld());
    Button* own = o->GetComponent<Button>();
    if (own && own->Enabled()) {
      button = own;
      greyed = greyed || (!own->interactable && own->greysOut);
    }
    n.button = button;
    n.greyed = greyed;
    n.sink = sink;
    if (held && held->Enabled() && held->face && held->face.Get() == o) {
      n.sink = sink + held->sink;
      sink += held->sink;  // the face and everything on it go down
    } else if (own && own == held && own->Enabled() && !own->face) {
      n.ownImageSwapped = own->pressedSprite != nullptr;
      if (!n.ownImageSwapped) n.sink = sink + own->sink;
      sink += own->sink;  // everything on the button goes down with it
    }
    visit(n);
    for (int i = 0; i < o->ChildCount(); ++i) Visit(o->GetChild(i), button, greyed, sink);
  }
};

}  // namespace

void WalkInterface(const Button* held, const std::function<void(const UiNode&)>& visit) {
  for (Canvas* c : Canvas::InDrawOrder()) {
    Walker w{held, visit, c, c->WorldToCanvas()};
    Object* root = c->GetObject();
    for (int i = 0; i < root->ChildCount(); ++i) w.Visit(root->GetChild(i), nullptr, false, 0);
  }
}

}  // namespace engine
