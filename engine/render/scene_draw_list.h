// What one frame draws, pulled from the live render components and put in the
// order a GPU likes: opaque batches grouped by material and mesh (one
// instanced draw each), nearest group first; transparent batches back to front, the line ribbons
// and the particles. The GL renderer draws it; the null renderer only counts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

// One instanced draw: instanceCount world matrices starting at firstInstance
// in SceneDrawList::instances.
struct DrawBatch {
  MeshPtr mesh;
  MaterialPtr material;  // null in the shadow pass, where only depth counts
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

struct ViewInfo {
  Mat4 view, projection, viewProjection;
  Vec3 position, forward;
  float nearClip = 0.1f, farClip = 100, fieldOfView = 60, aspect = 1;
  CameraClear clear = CameraClear::Sky;
  Color skyTop, skyBottom, fogColor;
  bool fog = false;
  float fogStart = 0, fogEnd = 1;
};

struct LightInfo {
  bool present = false;
  Vec3 direction{0, -1, 0};  // the way the light travels
  Color color{1, 1, 1, 1};
  float intensity = 0;
  Color ambientSky{0.6f, 0.6f, 0.6f, 1}, ambientGround{0.3f, 0.3f, 0.3f, 1};
  bool shadows = false;
  float shadowStrength = 0;
  float shadowDistance = 0;
};

// One particle as the GPU takes it: a camera-facing quad around center.
struct ParticleInstance {
  Vec3 center;
  float size;
  Color color;  // premultiplied; additive particles carry alpha 0
  float look;   // 0 soft, 1 disc
};

// Everything one camera draws.
struct CameraPass {
  ViewInfo view;
  bool castShadows = false;  // a shadow map is drawn for this pass
  Mat4 shadowViewProjection;
  std::vector<DrawBatch> shadowCasters;  // by mesh
  std::vector<DrawBatch> opaque;         // by material, then mesh
  std::vector<DrawBatch> transparent;    // back to front
  std::vector<Vertex> lineVertices;      // camera-facing ribbons
  std::vector<uint32_t> lineIndices;
  std::vector<ParticleInstance> particles;
};

struct RenderStats {
  int drawCalls = 0;  // every draw call of the frame, shadow and interface included
  int shadowDrawCalls = 0;
  int instances = 0;  // mesh instances drawn in the colour passes
  int triangles = 0;  // in the colour passes
  int particles = 0;
  int uiQuads = 0;
  int cameras = 0;
};

class SceneDrawList {
 public:
  static constexpr int kShadowMapSize = 768;

  // Gathers the live components for a picture of drawableSize pixels.
  void Build(Vec2 drawableSize);
  void Clear();

  // The draw calls a renderer makes for this list and ui, with the same
  // grouping as the GL renderer: one shadow draw per caster batch, the sky,
  // one per batch, one for all ribbons, one for all particles per pass, then
  // the composite when the scene is drawn off-screen (`composite`), and one
  // per run of interface quads sharing an image.
  RenderStats PlannedStats(const UiDrawList* ui, bool composite = false) const;

  std::vector<CameraPass> passes;  // in camera depth order
  std::vector<Mat4> instances;
  LightInfo light;

 private:
  struct Item {
    const Mesh* meshKey;
    const Material* materialKey;
    const MeshPtr* mesh;
    const MaterialPtr* material;
    Mat4 world;
    float distance;  // squared, from the camera, for depth order
  };
  void BuildPass(const Camera& cam, float aspect, CameraPass& pass);
  // Opaque batches go front to back, so a pixel hidden by a nearer one is
  // rejected by the depth test before it is shaded; glass back to front, so
  // it blends over what is behind it.
  enum class Order { Any, FrontToBack, BackToFront };
  void AppendBatches(std::vector<Item>& items, Order order, bool depthOnly,
                     std::vector<DrawBatch>& out);
  std::vector<Item> opaqueItems_, transparentItems_, casterItems_;
};

// Interface quads that share an image draw together; this is how many draws.
int CountUiBatches(const UiDrawList& ui);

}  // namespace engine
