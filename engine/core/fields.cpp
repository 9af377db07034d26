/*
 * Gathers named values into one JSON object per writer, kept in the order the names were first
 * written; writing a name again replaces its value. Object references pass through DescribeObject,
 * where one installed hook may add to them. Lists are put together from one writer per item, so an
 * item has the same form in a list as on its own.
 */
#include "engine/core/fields.h"

#include "engine/core/fields_json.h"
#include "engine/core/object.h"

namespace engine {

namespace {
// Shared by the whole program: a second SetObjectHook replaces the first, and nullptr turns the
// additions off.
ObjectHook g_hook = nullptr;
}  // namespace

void SetObjectHook(ObjectHook hook) { g_hook = hook; }

FieldJson DescribeObject(const Object* o) {
  if (!o) return nullptr;
  FieldJson j = FieldJson::object();
  j["path"] = o->Path();
  j["activeInHierarchy"] = o->ActiveInHierarchy();
  if (g_hook) g_hook(o, j);
  return j;
}

FieldWriter::FieldWriter() : json_(std::make_unique<Json>()) {}
// Has to be defined where Json is complete, because unique_ptr deletes it here.
FieldWriter::~FieldWriter() = default;
FieldWriter::FieldWriter(FieldWriter&&) noexcept = default;
FieldWriter& FieldWriter::operator=(FieldWriter&&) noexcept = default;

void FieldWriter::Field(const char* name, bool v) { json_->value[name] = v; }
void FieldWriter::Field(const char* name, int v) { json_->value[name] = v; }
void FieldWriter::Field(const char* name, unsigned v) { json_->value[name] = v; }
void FieldWriter::Field(const char* name, long v) { json_->value[name] = v; }
void FieldWriter::Field(const char* name, unsigned char v) {
  json_->value[name] = static_cast<int>(v);
}
void FieldWriter::Field(const char* name, float v) { json_->value[name] = v; }
void FieldWriter::Field(const char* name, double v) { json_->value[name] = v; }
void FieldWriter::Field(const char* name, const char* v) { json_->value[name] = v; }
void FieldWriter::Field(const char* name, const std::string& v) { json_->value[name] = v; }
void FieldWriter::Field(const char* name, Vec2 v) { json_->value[name] = {v.x, v.y}; }
void FieldWriter::Field(const char* name, Vec3 v) { json_->value[name] = {v.x, v.y, v.z}; }
void FieldWriter::Field(const char* name, Color v) { json_->value[name] = {v.r, v.g, v.b, v.a}; }
void FieldWriter::Field(const char* name, const Object* o) {
  json_->value[name] = DescribeObject(o);
}
void FieldWriter::Field(const char* name, const ObjectRef& o) { Field(name, o.Get()); }

void FieldWriter::Records(const char* name, const std::vector<FieldWriter>& records) {
  // Starting from array() makes an empty list come out as [] rather than null.
  FieldJson list = FieldJson::array();
  for (const FieldWriter& r : records) list.push_back(r.json_->value);
  json_->value[name] = std::move(list);
}

void FieldWriter::Items(const char* name, const std::vector<FieldWriter>& values) {
  FieldJson list = FieldJson::array();
  // FieldList has filled kItem in each writer, so at() finds it; the ints 1 and 2 become [1,2].
  for (const FieldWriter& v : values) list.push_back(v.json_->value.at(kItem));
  json_->value[name] = std::move(list);
}

}  // namespace engine
