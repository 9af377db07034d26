#include "engine/core/fields.h"

#include "engine/core/object.h"

namespace engine {

static FieldWriter::ObjectHook g_hook = nullptr;

void FieldWriter::SetObjectHook(ObjectHook hook) { g_hook = hook; }

FieldWriter::Json FieldWriter::DescribeObject(const Object* o) {
  if (!o) return nullptr;
  Json j = Json::object();
  j["path"] = o->Path();
  j["activeInHierarchy"] = o->ActiveInHierarchy();
  if (g_hook) g_hook(o, j);
  return j;
}

}  // namespace engine
