// A strip of connected segments drawn as a flat ribbon that always faces the
// camera (the sling's string). Positions are in world space unless
// useWorldSpace is off, when they follow the object's transform.
#pragma once

#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class LineStrip : public Component {
 public:
  LineStrip() = default;
  explicit LineStrip(int count) { SetPositionCount(count); }
  const char* ClassName() const override { return "LineStrip"; }

  float width = 0.05f;  // world units
  Color color{0.15f, 0.1f, 0.08f, 1};
  bool useWorldSpace = true;

  void SetPositionCount(int count);
  int PositionCount() const { return static_cast<int>(positions_.size()); }
  // An index outside the strip is logged with the object's path and ignored.
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  // Positions in world space, as drawn.
  std::vector<Vec3> WorldPositions() const;

  static const std::vector<LineStrip*>& All();
  void OnEnable() override;
  void OnDisable() override;
  void Describe(FieldWriter& w) const override;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine
