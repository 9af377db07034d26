// Checks shared by the mesh tests: a generated mesh must be usable by the
// renderer (indices in range, finite data, unit normals, faces wound outward)
// and, for solids, closed.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/meshes/mesh_ops.h"

namespace content::meshes::testing {

inline bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Every triangle's winding must agree with its vertex normals: a mesh wound
// the wrong way would be culled from the front by the renderer.
inline void ExpectValidMesh(const Mesh& m, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(m.vertices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const Vertex& v : m.vertices) {
    ASSERT_TRUE(Finite(v.position) && Finite(v.normal));
    ASSERT_NEAR(engine::Length(v.normal), 1.0f, 1e-3f);
  }
  int against = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                 &c = m.vertices[m.indices[i + 2]];
    Vec3 area = engine::Cross(c.position - a.position, b.position - a.position);
    if (engine::Length(area) < 1e-9f) continue;
    if (engine::Dot(area, a.normal + b.normal + c.normal) < 0) ++against;
  }
  EXPECT_EQ(against, 0) << "triangles wound against their normals";
  for (int k = 0; k < 3; ++k) {
    EXPECT_LE(m.boundsMin[k], m.boundsMax[k]) << "bounds not computed";
  }
}

// Closed and consistently wound: after welding equal positions, every edge
// a->b is matched by as many edges b->a. Overlapping closed parts still pass.
inline bool IsClosed(const Mesh& m) {
  // Weld by distance, not by rounding, so corners a hair apart still meet.
  std::vector<Vec3> corners;
  std::vector<int> weld(m.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    Vec3 p = m.vertices[i].position;
    size_t j = 0;
    while (j < corners.size() && engine::LengthSquared(corners[j] - p) > 1e-10f) ++j;
    if (j == corners.size()) corners.push_back(p);
    weld[i] = static_cast<int>(j);
  }
  std::map<std::pair<int, int>, int> balance;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    int k[3] = {weld[m.indices[i]], weld[m.indices[i + 1]], weld[m.indices[i + 2]]};
    if (k[0] == k[1] || k[1] == k[2] || k[2] == k[0]) continue;  // collapsed at a pole
    for (int e = 0; e < 3; ++e) {
      int a = k[e], b = k[(e + 1) % 3];
      if (a < b)
        ++balance[{a, b}];
      else
        --balance[{b, a}];
    }
  }
  for (const auto& [edge, count] : balance)
    if (count != 0) return false;
  return true;
}

}  // namespace content::meshes::testing
