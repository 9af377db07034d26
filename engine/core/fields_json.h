// The JSON side of FieldWriter, for the tools that read what components
// wrote (the script runner, the registry, tests) and for the interface
// layer's additions to object references. Behaviours include fields.h only.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"

namespace engine {

using FieldJson = nlohmann::ordered_json;

struct FieldWriter::Json {
  FieldJson value = FieldJson::object();
};

// An object reference as Field writes it: path and activeInHierarchy, plus
// what the installed hook adds; null for none.
FieldJson DescribeObject(const Object* o);
using ObjectHook = void (*)(const Object*, FieldJson&);
void SetObjectHook(ObjectHook hook);

}  // namespace engine
