// What tools print about an interface object (the script runner's `print`):
// `text` of a label, `interactable` of a button, `sprite`, `fill` and
// `alpha` of an image (a label's alpha when there is no image).
#pragma once

#include "engine/core/fields_json.h"

namespace engine {

class Object;

void DescribeUi(const Object* o, FieldJson& out);

}  // namespace engine
