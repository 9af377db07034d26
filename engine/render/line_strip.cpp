/*
 * Keeps the points of a ribbon, checks every indexed access to them and converts them to world
 * space for drawing. Enabled strips join one shared list, which the scene build walks through
 * All(). SetPosition never grows the strip, so SetPositionCount or the counting constructor has to
 * come first.
 */
#include "engine/render/line_strip.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/live_list.h"

namespace engine {

// Built on first use, so it does not depend on the order in which source files initialise their
// statics.
static LiveList<LineStrip>& Live() {
  static LiveList<LineStrip> list;
  return list;
}

const std::vector<LineStrip*>& LineStrip::All() { return Live().Items(); }
void LineStrip::OnEnable() { Live().Add(this); }
void LineStrip::OnDisable() { Live().Remove(this); }

void LineStrip::SetPositionCount(int count) {
  // A negative count becomes 0, as the cast would otherwise turn it into a huge size. Points below
  // the new count keep their values.
  positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

static std::string Where(const LineStrip* s) {
  return s->GetObject() ? s->GetObject()->Path() : std::string("(detached)");
}

void LineStrip::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= PositionCount()) {
    Log::Write("LineStrip on '" + Where(this) + "': SetPosition index " + std::to_string(index) +
               " is outside its " + std::to_string(PositionCount()) + " positions; ignored");
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineStrip::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) {
    Log::Write("LineStrip on '" + Where(this) + "': GetPosition index " + std::to_string(index) +
               " is outside its " + std::to_string(PositionCount()) + " positions");
    return {};
  }
  return positions_[static_cast<size_t>(index)];
}

std::vector<Vec3> LineStrip::WorldPositions() const {
  // A detached strip has no transform to apply, so its points come back as stored.
  if (useWorldSpace || !GetObject()) return positions_;
  std::vector<Vec3> out;
  out.reserve(positions_.size());
  const Mat4& m = GetTransform().LocalToWorld();
  for (Vec3 p : positions_) out.push_back(m.TransformPoint(p));
  return out;
}

void LineStrip::Describe(FieldWriter& w) const {
  w.Field("positions", positions_);
  w.Field("width", width);
}

}  // namespace engine
