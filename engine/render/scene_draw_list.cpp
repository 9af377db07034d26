/*
 * Turns the enabled render components into one pass per camera. Build reads the light once, then
 * runs BuildPass for each camera in depth order; that culls the meshes and splits them into
 * caster, opaque and transparent items, which AppendBatches folds into instanced draws. Batches of
 * every pass index into the one instances array, so Clear empties both together. PlannedStats
 * reads the finished list without changing it.
 */
#include "engine/render/scene_draw_list.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/directional_light.h"
#include "engine/render/line_strip.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_geometry.h"

namespace engine {

void SceneDrawList::Clear() {
  passes.clear();
  instances.clear();
  light = {};
}

static LightInfo ReadLight() {
  LightInfo info;
  const DirectionalLight* l = DirectionalLight::Active();
  // Without an active light the defaults stand: not present, intensity 0, no shadows.
  if (!l) return info;
  info.present = true;
  info.direction = l->Direction();
  info.color = l->color;
  info.intensity = l->intensity;
  info.ambientSky = l->ambientSky;
  info.ambientGround = l->ambientGround;
  // At strength 0 a shadow map would cost draws and darken nothing.
  info.shadows = l->shadows && l->shadowStrength > 0;
  info.shadowStrength = Clamp01(l->shadowStrength);
  info.shadowDistance = l->shadowDistance;
  return info;
}

static ViewInfo ReadView(const Camera& cam, float aspect) {
  ViewInfo v;
  const Transform& t = cam.GetTransform();
  v.position = t.Position();
  v.forward = t.Forward();
  v.view = cam.ViewMatrix();
  v.projection = cam.ProjectionMatrix(aspect);
  v.viewProjection = v.projection * v.view;
  v.nearClip = cam.nearClip;
  v.farClip = cam.farClip;
  v.fieldOfView = cam.fieldOfView;
  v.aspect = aspect;
  v.clear = cam.clear;
  v.skyTop = cam.skyTop;
  v.skyBottom = cam.skyBottom;
  v.fogColor = cam.fogColor;
  v.fog = cam.fog;
  v.fogStart = cam.fogStart;
  // Keeps the fog range from being empty or reversed: start 10 with end 5 gives an end of 10.01.
  v.fogEnd = std::max(cam.fogEnd, cam.fogStart + 0.01f);
  return v;
}

void SceneDrawList::Build(Vec2 drawableSize) {
  Clear();
  light = ReadLight();
  // A picture of zero height gets aspect 1 instead of a division by zero.
  float aspect = drawableSize.y > 0 ? drawableSize.x / drawableSize.y : 1;
  // A copy, so sorting by depth leaves the shared enabling order alone.
  std::vector<Camera*> cams = Camera::All();
  // Stable: cameras of equal depth draw in the order they were enabled.
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* cam : cams) {
    passes.emplace_back();
    BuildPass(*cam, aspect, passes.back());
  }
}

void SceneDrawList::BuildPass(const Camera& cam, float aspect, CameraPass& pass) {
  pass.view = ReadView(cam, aspect);
  const ViewInfo& view = pass.view;
  // These lists are members so that their capacity is reused from pass to pass; they must start
  // empty here.
  opaqueItems_.clear();
  transparentItems_.clear();
  casterItems_.clear();
  // Runs parallel to casterItems_: entry i of each belongs to the same caster.
  std::vector<Sphere> casterSpheres;
  bool wantShadows = light.present && light.shadows;

  for (const MeshRenderer* r : MeshRenderer::All()) {
    // A mesh that has released its arrays still passes, because its triangle count is kept.
    if (!r->mesh || !r->material || r->mesh->TriangleCount() == 0) continue;
    if (!cam.DrawsLayer(r->GetObject()->Layer())) continue;
    const Mat4& world = r->GetTransform().LocalToWorld();
    Sphere sphere = WorldSphere(*r->mesh, world);
    const Material& mat = *r->material;
    // The item points at the component's own shared pointers, so it is good only during this
    // build; the batches take their own copies.
    Item item{r->mesh.get(), &mat, &r->mesh, &r->material, world, 0};
    // Tested before the view culling below, since an object outside the picture can still throw
    // its shadow into it.
    if (wantShadows && r->castShadows && mat.castShadows && mat.blend != BlendMode::Additive) {
      casterItems_.push_back(item);
      casterSpheres.push_back(sphere);
    }
    if (!SphereVisible(view.viewProjection, sphere)) continue;
    // A negative radius means the sphere's centre is not used; the object's origin stands in.
    // Squared distance is enough for ordering.
    item.distance = LengthSquared(sphere.radius < 0 ? world.TransformPoint({}) - view.position
                                                    : sphere.center - view.position);
    if (mat.blend == BlendMode::Opaque) {
      opaqueItems_.push_back(item);
    } else {
      transparentItems_.push_back(item);
    }
  }

  pass.castShadows = wantShadows && !casterItems_.empty();
  if (pass.castShadows) {
    pass.shadowViewProjection = FitShadowCamera(view, light, casterSpheres, kShadowMapSize);
    // A caster wholly outside the light's box throws no shadow into the
    // picture: left out, its triangles cost the driver nothing.
    size_t kept = 0;
    // Compacts in place: with casters 0, 1, 2 and only 1 outside, item 2 moves to slot 1 and kept
    // ends at 2. From here on the spheres no longer match the items by index.
    for (size_t i = 0; i < casterItems_.size(); ++i)
      if (SphereVisible(pass.shadowViewProjection, casterSpheres[i]))
        casterItems_[kept++] = casterItems_[i];
    casterItems_.resize(kept);
    AppendBatches(casterItems_, Order::Any, true, pass.shadowCasters);
  }
  AppendBatches(opaqueItems_, Order::FrontToBack, false, pass.opaque);
  AppendBatches(transparentItems_, Order::BackToFront, false, pass.transparent);

  for (const LineStrip* s : LineStrip::All()) {
    if (!cam.DrawsLayer(s->GetObject()->Layer())) continue;
    // All strips of the pass share one vertex and one index list, so together they cost a single
    // draw.
    AppendRibbon(s->WorldPositions(), s->width, s->color, view.position, pass.lineVertices,
                 pass.lineIndices);
  }
  for (const ParticleEmitter* e : ParticleEmitter::All()) {
    if (!cam.DrawsLayer(e->GetObject()->Layer())) continue;
    AppendParticles(*e, pass.particles);
  }
}

void SceneDrawList::AppendBatches(std::vector<Item>& items, Order order, bool depthOnly,
                                  std::vector<DrawBatch>& out) {
  if (items.empty()) return;
  // Shadows need only the shape, so every material of a mesh shares a draw.
  auto key = [depthOnly](const Item& i) {
    // Compares addresses, not contents: two equal materials held as separate objects do not share
    // a batch.
    return std::pair{depthOnly ? nullptr : i.materialKey, i.meshKey};
  };
  const bool backToFront = order == Order::BackToFront;
  if (order == Order::Any) {
    // Distance is irrelevant here, but equal keys must end up adjacent, as the loop below merges
    // only neighbours.
    std::sort(items.begin(), items.end(),
              [&](const Item& a, const Item& b) { return key(a) < key(b); });
  } else {
    // Exact depth order would split instancing at every change of mesh (each
    // shard is its own mesh). Compromise: groups of one mesh and material,
    // in depth order inside a group, the groups ordered by their first item.
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
      if (key(a) != key(b)) return key(a) < key(b);
      return backToFront ? a.distance > b.distance : a.distance < b.distance;
    });
  }
  size_t firstBatch = out.size();
  std::vector<float> lead;  // each batch's first item's distance
  for (size_t i = 0; i < items.size();) {
    size_t j = i;
    DrawBatch b;
    b.mesh = *items[i].mesh;
    if (!depthOnly) b.material = *items[i].material;
    b.firstInstance = static_cast<uint32_t>(instances.size());
    // Matrices of one batch are stored in a row. Sorted keys A, A, B on an empty array give a
    // batch at 0 with 2 instances, then one at 2 with 1.
    while (j < items.size() && key(items[j]) == key(items[i]))
      instances.push_back(items[j++].world);
    b.instanceCount = static_cast<uint32_t>(j - i);
    // After the sort this is the group's nearest item front to back, or its farthest back to
    // front.
    lead.push_back(items[i].distance);
    out.push_back(std::move(b));
    i = j;
  }
  if (order == Order::Any) return;
  std::vector<size_t> sequence(out.size() - firstBatch);
  for (size_t k = 0; k < sequence.size(); ++k) sequence[k] = k;
  // Indices are sorted rather than batches, so lead still matches them. Leads 9, 4, 25 give the
  // sequence 1, 0, 2 front to back and 2, 0, 1 back to front.
  std::stable_sort(sequence.begin(), sequence.end(), [&](size_t a, size_t b) {
    return backToFront ? lead[a] > lead[b] : lead[a] < lead[b];
  });
  std::vector<DrawBatch> sorted;
  sorted.reserve(sequence.size());
  for (size_t k : sequence) sorted.push_back(std::move(out[firstBatch + k]));
  std::move(sorted.begin(), sorted.end(), out.begin() + static_cast<long>(firstBatch));
}

int CountUiBatches(const UiDrawList& ui) {
  int batches = 0;
  const Bitmap* current = nullptr;
  for (size_t i = 0; i < ui.quads.size(); ++i) {
    // Counts runs, not distinct images: A, A, B, A makes 3. The test for i == 0 counts the first
    // quad even when its bitmap is null, which is also the starting value of current.
    if (i == 0 || ui.quads[i].bitmap != current) ++batches;
    current = ui.quads[i].bitmap;
  }
  return batches;
}

RenderStats SceneDrawList::PlannedStats(const UiDrawList* ui, bool composite) const {
  RenderStats s;
  for (const CameraPass& p : passes) {
    ++s.cameras;
    if (p.castShadows) s.shadowDrawCalls += static_cast<int>(p.shadowCasters.size());
    if (p.view.clear == CameraClear::Sky) ++s.drawCalls;
    for (const auto* list : {&p.opaque, &p.transparent})
      for (const DrawBatch& b : *list) {
        ++s.drawCalls;
        s.instances += static_cast<int>(b.instanceCount);
        // Three instances of a 12-triangle mesh add 36.
        s.triangles += static_cast<int>(b.instanceCount * b.mesh->TriangleCount());
      }
    if (!p.lineIndices.empty()) ++s.drawCalls;
    if (!p.particles.empty()) ++s.drawCalls;
    s.particles += static_cast<int>(p.particles.size());
  }
  // Added once after the loop, because shadowDrawCalls already sums over all the passes.
  s.drawCalls += s.shadowDrawCalls;
  if (composite && !passes.empty()) ++s.drawCalls;  // the resolved scene onto the window
  if (ui) {
    s.uiQuads = static_cast<int>(ui->quads.size());
    s.drawCalls += CountUiBatches(*ui);
  }
  return s;
}

}  // namespace engine
