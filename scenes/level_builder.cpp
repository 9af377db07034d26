#include "scenes/level_builder.h"

#include <exception>
#include <map>
#include <string>
#include <tuple>

#include "content/meshes/contact_shadow.h"
#include "content/meshes/palettes.h"
#include "content/meshes/piece_model.h"
#include "content/meshes/platforms.h"
#include "engine/core/log.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "gameplay/carriers.h"
#include "gameplay/piece_hit.h"
#include "scenes/effects.h"
#include "scenes/scenery_dressing.h"

using namespace engine;

namespace meshes = content::meshes;

namespace scenes {

namespace {

// Glass and tin are light; the ball is heavier so it ploughs through.
constexpr float kPieceMass = 0.6f;
// The shards' push of (0, 0, 1000) over one step is tuned for unit mass.
constexpr float kShardMass = 1.0f;
// A piece's contact shadow reaches a little past its foot (in widths).
constexpr float kContactShadowReach = 0.8f;

MaterialPtr PieceMaterial(meshes::PieceKind kind, const content::PieceLook& look) {
  static std::map<std::tuple<int, float, float, float>, MaterialPtr> cache;
  auto key = std::make_tuple(static_cast<int>(kind), look.colour.x, look.colour.y, look.colour.z);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  MaterialPtr base = kind == meshes::PieceKind::Can
                         ? meshes::MetalMaterial(meshes::MetalTint::Red)
                         : meshes::GlassMaterial(meshes::GlassTint::Green);
  auto m = std::make_shared<Material>(*base);
  m->name = base->name + "-" + look.name;
  m->color = {look.colour.x, look.colour.y, look.colour.z, base->color.a};
  cache[key] = m;
  return m;
}

void Place(Object* o, const content::NodeDesc& node) {
  Transform& t = o->GetTransform();
  t.SetLocalPosition(node.position);
  t.SetLocalEulerAngles(node.rotation);
  t.SetLocalScale(node.scale);
}

void AddMotion(Object* o, const content::MotionDesc& motion) {
  if (auto* r = std::get_if<content::RotatorDesc>(&motion)) {
    auto* b = o->AddComponent<Rotator>();
    b->rotationAxis = r->rotationAxis;
    b->speed = r->speed;
    b->islocal = r->islocal;
  } else if (auto* p = std::get_if<content::PendulumDesc>(&motion)) {
    auto* b = o->AddComponent<Pendulum>();
    b->dtime = p->dtime;
    b->movedist = p->movedist;
  } else if (auto* m = std::get_if<content::MoverDesc>(&motion)) {
    o->AddComponent<Mover>()->time = m->time;
  } else if (auto* j = std::get_if<content::JumperDesc>(&motion)) {
    auto* b = o->AddComponent<Jumper>();
    b->time = j->time;
    b->maxdist = j->maxdist;
  } else {
    o->AddComponent<Test>();
  }
}

void BuildPlatform(Object* o, const content::PlatformDesc& p) {
  meshes::PlatformKind kind = meshes::PlatformKind::Plank;
  if (p.look == content::PlatformLook::Stone)
    kind = meshes::PlatformKind::Pedestal;
  else if (p.look == content::PlatformLook::Wood && p.size.y > 0.4f)
    kind = meshes::PlatformKind::Table;
  auto model = meshes::BuildPlatform(kind, p.size);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = model->mesh;
  r->material = p.look == content::PlatformLook::Metal
                    ? meshes::MetalMaterial(meshes::MetalTint::Silver)
                    : model->material;
  for (const meshes::ColliderBox& box : model->colliders) {
    auto* c = o->AddComponent<BoxCollider>(box.size);
    c->SetCenter(box.centre);
  }
}

void BuildNode(Object* parent, const content::NodeDesc& node) {
  Object* o;
  if (node.type == content::NodeType::Piece) {
    o = BuildPieceGroup(parent, node.piece, node.name.empty() ? "Piece" : node.name);
  } else {
    o = RT().CreateObject(node.name.empty() ? content::NodeTypeName(node.type) : node.name, parent);
    if (node.type == content::NodeType::Platform) BuildPlatform(o, node.platform);
  }
  Place(o, node);
  for (const content::NodeDesc& child : node.children) BuildNode(o, child);
  // Motions start after the children exist: a Mover moves its first child.
  if (node.motion) AddMotion(o, *node.motion);
  if (!node.active) o->SetActive(false);
}

}  // namespace

Object* BuildPieceGroup(Object* parent, const content::PieceDesc& piece, const std::string& name) {
  meshes::PieceKind kind = meshes::ParsePieceKind(piece.kind).value_or(meshes::PieceKind::Bottle);
  auto model = meshes::BuildPiece(kind, piece.seed);
  MaterialPtr material = PieceMaterial(kind, piece.look);
  Runtime& rt = RT();

  Object* group = rt.CreateObject(name, parent);
  if (piece.body == content::PieceBody::Free) group->AddComponent<RigidBody>(kPieceMass);

  Object* intact = rt.CreateObject("Model", group);
  auto* body = intact->AddComponent<MeshRenderer>();
  body->mesh = model->intact;
  body->material = material;
  for (size_t i = 0; i < model->hitPoints.size(); ++i) {
    Object* hp = rt.CreateObject("HitPoint" + std::to_string(i), intact);
    hp->GetTransform().SetLocalPosition(model->hitPoints[i]);
  }
  // The trim is a second renderer on the model, not a child: the model's
  // children are exactly the hit points.
  if (model->trim) {
    auto* tr = intact->AddComponent<MeshRenderer>();
    tr->mesh = model->trim;
    tr->material = meshes::TrimMaterial();
  }
  // Its contact shadow too: it goes with the intact model at the hit.
  auto* blob = intact->AddComponent<MeshRenderer>();
  blob->mesh = meshes::ContactShadow(model->size.x * kContactShadowReach);
  blob->material = meshes::ContactShadowMaterial();
  blob->castShadows = false;

  Object* burst = rt.CreateObject("Burst", group);
  AddGlassBurst(burst, material->color);
  burst->SetActive(false);

  Object* fragments = rt.CreateObject("Fragments", group);
  for (size_t i = 0; i < model->shards.size(); ++i) {
    const meshes::Shard& s = model->shards[i];
    Object* shard = rt.CreateObject("Shard" + std::to_string(i), fragments);
    shard->GetTransform().SetLocalPosition(s.offset);
    auto* r = shard->AddComponent<MeshRenderer>();
    r->mesh = s.mesh;
    r->material = s.trim ? meshes::TrimMaterial() : material;
    // Every shard is a mesh of its own, so each would cost a shadow draw;
    // small flying glass casts next to no visible shadow.
    r->castShadows = false;
    shard->AddComponent<RigidBody>(kShardMass);
    shard->AddComponent<ConvexHullCollider>(s.hull);
  }
  fragments->SetActive(false);

  Object* hit = rt.CreateObject("Hit", group);
  auto* collider = hit->AddComponent<CylinderCollider>(model->size.x * 0.5f, model->size.y);
  collider->SetCenter({0, model->size.y * 0.5f, 0});
  hit->AddComponent<PieceHit>();
  return group;
}

Prefab LevelPrefab(std::shared_ptr<const content::LevelDesc> level) {
  return [level = std::move(level)](Object* parent) {
    Object* root = RT().CreateObject("Level", parent);
    try {
      for (const content::NodeDesc& node : level->nodes) BuildNode(root, node);
      AddSceneryDressing(root, level->theme, level->level);
    } catch (const std::exception& e) {
      // The loader refuses what the builders cannot make, so this is a
      // fault of ours; the level is left empty (it cannot be won, and
      // verify-levels fails it) and said, never an abort.
      Log::Write(level->file + ": the level cannot be built: " + e.what());
      while (root->ChildCount() > 0) RT().DestroyImmediate(root->GetChild(0));
    }
    return root;
  };
}

}  // namespace scenes
