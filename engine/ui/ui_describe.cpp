/*
 * Looks for a label, a button and an image on one object and writes keys for those it finds.
 */
#include "engine/ui/ui_describe.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void DescribeUi(const Object* o, FieldJson& out) {
  if (!o) return;
  const Text* text = o->GetComponent<Text>();
  const Image* image = o->GetComponent<Image>();
  if (text) out["text"] = text->GetText();
  if (const Button* b = o->GetComponent<Button>()) out["interactable"] = b->interactable;
  if (image) {
    // An image without a sprite still gets the key, with an empty name.
    out["sprite"] = image->sprite ? image->sprite->name : std::string();
    out["fill"] = image->fillAmount;
    out["alpha"] = image->color.a;
  } else if (text) {
    out["alpha"] = text->color.a;
  }
}

}  // namespace engine
