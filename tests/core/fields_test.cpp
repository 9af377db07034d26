// What `inspect` prints of a component is read by QA scripts and tests: each
// kind of field keeps its JSON form (numbers, arrays, object references).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/fields_json.h"
#include "engine/core/runtime_host.h"

using namespace engine;

namespace {

// Runs the callback on a fresh writer and returns compact JSON text. Comparing text and not parsed
// values makes the order of fields and the difference between 1 and 1.0 count.
std::string Written(const std::function<void(FieldWriter&)>& write) {
  FieldWriter w;
  write(w);
  return w.Written().value.dump();
}

// Each row is checked with EXPECT, so one wrong form does not hide the others.
TEST(FieldWriter, EachKindOfFieldKeepsItsJsonForm) {
  RuntimeHost rt;
  Object* root = rt.CreateObject("Menu");
  Object* hidden = rt.CreateObject("Shop", root);
  hidden->SetActive(false);
  // The object is switched off itself, and its path is built from its parent's name. Two rows
  // reuse this text: a reference must read the same alone and inside a list.
  const std::string shop = R"({"path":"Menu/Shop","activeInHierarchy":false})";
  struct Case {
    const char* what;
    std::function<void(FieldWriter&)> write;
    std::string json;
  };
  // Some rows capture hidden by reference, so the runtime that owns it has to outlive the loop
  // that calls them.
  const Case cases[] = {
      {"a byte is a number, not a character",
       [](FieldWriter& w) { w.Field("lives", static_cast<unsigned char>(3)); }, R"({"lives":3})"},
      {"vectors and colours are arrays",
       [](FieldWriter& w) {
         // Halves and whole numbers are exact in binary floating point, so no stray digits appear
         // in the text.
         w.Field("pivot", Vec2{0.5f, 1});
         w.Field("at", Vec3{1, 2, 3});
         w.Field("tint", Color{1, 0.5f, 0, 1});
       },
       R"({"pivot":[0.5,1.0],"at":[1.0,2.0,3.0],"tint":[1.0,0.5,0.0,1.0]})"},
      {"a reference is described, none is null",
       [&](FieldWriter& w) {
         w.Field("panel", ObjectRef(hidden));
         w.Field("none", ObjectRef());
       },
       R"({"panel":)" + shop + R"(,"none":null})"},
      {"a list holds each item as it would be written alone",
       [&](FieldWriter& w) {
         w.Field("anims", std::array<ObjectRef, 2>{ObjectRef(hidden), ObjectRef()});
         w.Field("names", std::vector<std::string>{"a", "b"});
         // An empty list must still be written as [] and not left out or turned into null.
         w.Field("empty", std::vector<int>{});
       },
       R"({"anims":[)" + shop + R"(,null],"names":["a","b"],"empty":[]})"},
      {"records keep their fields in order",
       [](FieldWriter& w) {
         // Each record is a writer of its own, so records in one list may have different fields.
         // Sorted keys would put islocal before runtime; the expected text keeps the order of the
         // calls.
         std::vector<FieldWriter> steps(2);
         steps[0].Field("runtime", 0.5f);
         steps[0].Field("islocal", true);
         steps[1].Field("easemethod", "linear");
         w.Records("animate", steps);
       },
       R"({"animate":[{"runtime":0.5,"islocal":true},{"easemethod":"linear"}]})"},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.json) << c.what;
}

}  // namespace
