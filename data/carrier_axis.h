// The axis a spinning carrier turns about, and the letters level files and
// `inspect` call it by. The level format, its loader and writer, and the
// carrier itself all read this one list, so a level file, a built carrier
// and its description can never disagree on which axis is which. Constants
// only, so content may read it too.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class CarrierAxis { X = 0, Y = 1, Z = 2 };

inline constexpr std::array<CarrierAxis, 3> kCarrierAxes{CarrierAxis::X, CarrierAxis::Y,
                                                         CarrierAxis::Z};

// "X", "Y" or "Z".
constexpr const char* CarrierAxisName(CarrierAxis axis) {
  switch (axis) {
    case CarrierAxis::X:
      return "X";
    case CarrierAxis::Y:
      return "Y";
    case CarrierAxis::Z:
      return "Z";
  }
  return "?";
}

// The axis a letter names; nothing for any other text (case matters: level
// files are written with capitals).
constexpr std::optional<CarrierAxis> CarrierAxisNamed(std::string_view name) {
  for (CarrierAxis axis : kCarrierAxes)
    if (name == CarrierAxisName(axis)) return axis;
  return std::nullopt;
}

// The letters as messages list them: "X, Y, Z".
inline std::string CarrierAxisNamesText() {
  std::string text;
  for (CarrierAxis axis : kCarrierAxes) {
    if (!text.empty()) text += ", ";
    text += CarrierAxisName(axis);
  }
  return text;
}
