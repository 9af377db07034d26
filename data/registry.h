// The registry of process-wide values: every class-wide variable that carries
// the state of play between scenes, by owner and name, so the script runner
// can `set LevelManager.currenttheme 2` and `inspect` them, and tests can put
// them all back as a fresh process has them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/fields_json.h"

namespace engine {
class Object;
}

// A registered singleton (`instance`, `Instance`): read-only here, since only
// the object itself may register.
struct RegistryReference {
  const engine::Object* (*object)();  // the registered object, nullptr when none or gone
  void (*clear)();
};

using RegistrySlot =
    std::variant<int32_t*, uint8_t*, bool*, float*, std::string*, RegistryReference>;

struct RegistryEntry {
  const char* owner;
  const char* name;
  RegistrySlot slot;
  const char* initial;  // the value at process start, in the text form Set takes

  std::string QualifiedName() const { return std::string(owner) + "." + name; }
  // "int32", "uint8", "bool", "float", "string" or "reference".
  const char* TypeName() const;
};

class GlobalRegistry {
 public:
  using Json = engine::FieldJson;

  // One entry per value, grouped by owner in a fixed order.
  static const std::vector<RegistryEntry>& Entries();
  // By "Owner.name"; nullptr when there is no such value.
  static const RegistryEntry* Find(std::string_view qualifiedName);

  // Sets a value from text: a decimal integer in the type's range, true or
  // false (or 1 or 0), a decimal float, any text for a string. Returns "" on
  // success, else what was wrong; the value is then unchanged.
  static std::string Set(std::string_view qualifiedName, std::string_view text);
  // Reads a value as JSON into `out`; returns "" or the error.
  static std::string Get(std::string_view qualifiedName, Json& out);

  static Json Value(const RegistryEntry& entry);
  // {"LevelManager": {"instance": ..., "currenttheme": 0, ...}, ...}
  static Json All();

  // Every value back to its initial value; references to none.
  static void ResetAll();
};

// Puts every process-wide value back as a freshly started process has it.
inline void ResetProcessWideValues() { GlobalRegistry::ResetAll(); }
