// Writes a component's fields for the script runner's `inspect` and for
// tests. Behaviours call Field() for each of their fields by game name.
//
// What is written is JSON, but this header does not say so: every
// behaviour's source includes it, and the JSON library is a large header
// that only the tools reading the result need (engine/core/fields_json.h).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;

class FieldWriter {
 public:
  FieldWriter();
  ~FieldWriter();
  FieldWriter(FieldWriter&&) noexcept;
  FieldWriter& operator=(FieldWriter&&) noexcept;

  void Field(const char* name, bool v);
  void Field(const char* name, int v);
  void Field(const char* name, unsigned v);
  void Field(const char* name, long v);
  void Field(const char* name, unsigned char v);  // as a number, not a character
  void Field(const char* name, float v);
  void Field(const char* name, double v);
  void Field(const char* name, const char* v);
  void Field(const char* name, const std::string& v);
  void Field(const char* name, Vec2 v);   // [x, y]
  void Field(const char* name, Vec3 v);   // [x, y, z]
  void Field(const char* name, Color v);  // [r, g, b, a]
  // A referenced object: its path and activeInHierarchy, plus what the
  // interface layer adds (a label's text); null for none.
  void Field(const char* name, const Object* o);
  void Field(const char* name, const ObjectRef& o);
  template <class T>
  void Field(const char* name, const Ref<T>& r) {
    Field(name, r.GetObject());
  }
  // A list, each item as Field would write it alone.
  template <class T>
  void Field(const char* name, const std::vector<T>& list) {
    FieldList(name, list.data(), list.size());
  }
  template <class T, size_t N>
  void Field(const char* name, const std::array<T, N>& list) {
    FieldList(name, list.data(), N);
  }
  // A list of records, each written by a writer of its own (a tweener's
  // steps).
  void Records(const char* name, const std::vector<FieldWriter>& records);

  // What was written; complete in engine/core/fields_json.h.
  struct Json;
  const Json& Written() const { return *json_; }
  Json& Written() { return *json_; }

 private:
  template <class T>
  void FieldList(const char* name, const T* items, size_t count) {
    std::vector<FieldWriter> values(count);
    for (size_t i = 0; i < count; ++i) values[i].Field(kItem, items[i]);
    Items(name, values);
  }
  static constexpr const char* kItem = "v";
  // The list of each writer's kItem field.
  void Items(const char* name, const std::vector<FieldWriter>& values);

  std::unique_ptr<Json> json_;
};

}  // namespace engine
