// Writes a component's fields as JSON for the script runner's `inspect` and
// for tests. Behaviours call Field() for each of their fields by game name.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;

class FieldWriter {
 public:
  using Json = nlohmann::ordered_json;
  // Describes a referenced object: path and activeInHierarchy, plus what the
  // installed hook adds (the UI layer adds a label's text).
  static Json DescribeObject(const Object* o);
  using ObjectHook = void (*)(const Object*, Json&);
  static void SetObjectHook(ObjectHook hook);

  void Field(const char* name, bool v) { json_[name] = v; }
  void Field(const char* name, int v) { json_[name] = v; }
  void Field(const char* name, unsigned v) { json_[name] = v; }
  void Field(const char* name, long v) { json_[name] = v; }
  void Field(const char* name, unsigned char v) { json_[name] = static_cast<int>(v); }
  void Field(const char* name, float v) { json_[name] = v; }
  void Field(const char* name, double v) { json_[name] = v; }
  void Field(const char* name, const char* v) { json_[name] = v; }
  void Field(const char* name, const std::string& v) { json_[name] = v; }
  void Field(const char* name, Vec3 v) { json_[name] = {v.x, v.y, v.z}; }
  void Field(const char* name, const Object* o) { json_[name] = DescribeObject(o); }
  void Field(const char* name, const ObjectRef& o) { json_[name] = DescribeObject(o.Get()); }
  template <class T>
  void Field(const char* name, const Ref<T>& r) {
    json_[name] = DescribeObject(r.GetObject());
  }
  template <class T>
  void Field(const char* name, const std::vector<T>& list) {
    Json arr = Json::array();
    for (const auto& item : list) {
      FieldWriter w;
      w.Field("v", item);
      arr.push_back(w.json_["v"]);
    }
    json_[name] = arr;
  }
  void Raw(const char* name, Json v) { json_[name] = std::move(v); }
  const Json& Result() const { return json_; }

 private:
  Json json_ = Json::object();
};

}  // namespace engine
