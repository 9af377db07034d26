// Geometry helpers of the draw-list build: culling spheres, the shadow
// camera's fit, the ribbons of line strips and the particle quads.
#pragma once

#include <vector>

#include "engine/render/particle_emitter.h"
#include "engine/render/scene_draw_list.h"

namespace engine {

struct Sphere {
  Vec3 center;
  float radius = -1;  // negative: unknown extent, never culled
};

// The world-space bounding sphere of a mesh under a matrix.
Sphere WorldSphere(const Mesh& mesh, const Mat4& world);
// False when the sphere lies wholly outside the clip volume of viewProj.
bool SphereVisible(const Mat4& viewProj, const Sphere& s);

// The light's view-projection that covers what the camera sees up to the
// light's shadow distance, plus every caster between the light and it.
// Snapped to shadow texels so shadows don't crawl as the camera moves.
Mat4 FitShadowCamera(const ViewInfo& view, const LightInfo& light,
                     const std::vector<Sphere>& casters, int mapSize);

// A flat camera-facing ribbon along points (two vertices per point).
void AppendRibbon(const std::vector<Vec3>& points, float width, Color color, Vec3 eye,
                  std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);

void AppendParticles(const ParticleEmitter& emitter, std::vector<ParticleInstance>& out);

}  // namespace engine
