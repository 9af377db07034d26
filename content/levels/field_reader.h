// Typed reads of a parsed JSON value that know their path in the file, for the
// level loader. A wrong value throws FieldError; the loader catches it at its
// boundary and turns it into a LevelError, so callers never see a throw.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace content {

struct FieldError {
  std::string field;
  std::string what;
};

class FieldReader {
 public:
  FieldReader(const nlohmann::json& value, std::string path)
      : value_(&value), path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  const nlohmann::json& Raw() const { return *value_; }
  [[noreturn]] void Fail(std::string what) const;

  bool Bool() const;
  std::string String(std::size_t maxLength) const;
  std::int64_t Integer(std::int64_t min, std::int64_t max) const;
  // Numbers must be finite and lie in [min, max].
  float Number(double min, double max) const;
  // Numbers above 0 and at most max: durations, sizes, scales.
  float Positive(double max) const;
  engine::Vec2 Vec2(double min, double max) const;
  engine::Vec3 Vec3(double min, double max) const;
  engine::Vec3 PositiveVec3(double max) const;
  // The elements of an array, each with its own path; at most maxItems.
  std::vector<FieldReader> Items(std::size_t maxItems) const;

 private:
  double Finite() const;
  std::vector<FieldReader> Tuple(std::size_t count, const char* shape) const;

  const nlohmann::json* value_;
  std::string path_;
};

// An object whose keys must all be among the allowed ones; an unknown key is
// reported before anything is read, since it is most often a typo.
class ObjectReader {
 public:
  ObjectReader(const FieldReader& field, std::initializer_list<std::string_view> allowed);

  std::optional<FieldReader> Get(std::string_view key) const;
  FieldReader Need(std::string_view key) const;  // a missing key is an error
  const std::string& Path() const { return path_; }

 private:
  const nlohmann::json* object_;
  std::string path_;
};

// "a string", "an array", ... for "expected X, got Y" messages.
std::string DescribeJsonType(const nlohmann::json& value);
std::string FormatNumber(double v);

}  // namespace content
