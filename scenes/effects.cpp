#include "scenes/effects.h"

#include "engine/core/runtime.h"
#include "engine/render/particle_emitter.h"

using namespace engine;

namespace scenes {

namespace {

// An emitter on a child of the burst, at the struck point, that bursts when
// the piece enables the burst.
ParticleEmitter* AddPart(Object* burst, const char* name, int count) {
  Object* part = RT().CreateObject(name, burst);
  part->GetTransform().SetLocalPosition({0, 1, 0});
  auto* e = part->AddComponent<ParticleEmitter>();
  e->burstOnEnable = count;
  return e;
}

}  // namespace

void AddGlassBurst(Object* o, Color tint) {
  auto* e = o->AddComponent<ParticleEmitter>();
  // The piece puts this object one unit below the struck point (along the
  // piece's up); the sparkle starts at the point itself.
  e->offset = {0, 1, 0};
  e->lifetime = 0.6f;
  e->startSpeedMin = 1.5f;
  e->startSpeedMax = 4.5f;
  e->coneAngle = 80;
  e->radius = 0.1f;
  e->startSize = 0.11f;
  e->endSize = 0.02f;
  e->startColor = {0.85f + tint.r * 0.15f, 0.9f + tint.g * 0.1f, 0.95f + tint.b * 0.05f, 1};
  e->endColor = {tint.r, tint.g, tint.b, 0};

  // The rest of the shatter, so it reads from across the room and lasts
  // past the shards' flight: the glass catching the light for an instant,
  // glitter raining down around the piece, and a puff of dust.
  ParticleEmitter* flash = AddPart(o, "Flash", 3);
  flash->lifetime = 0.14f;
  flash->lifetimeJitter = 0.2f;
  flash->startSpeedMin = 0;
  flash->startSpeedMax = 0.3f;
  flash->shape = EmitShape::Sphere;
  flash->gravity = {};
  flash->startSize = 0.8f;
  flash->endSize = 1.3f;
  flash->sizeJitter = 0.2f;
  flash->startColor = {1, 1, 0.95f, 0.85f};
  flash->endColor = {0.6f + tint.r * 0.4f, 0.6f + tint.g * 0.4f, 0.6f + tint.b * 0.4f, 0};
  flash->blend = ParticleBlend::Additive;

  ParticleEmitter* glitter = AddPart(o, "Glitter", 32);
  glitter->lifetime = 1.1f;
  glitter->startSpeedMin = 0.8f;
  glitter->startSpeedMax = 3.2f;
  glitter->coneAngle = 75;
  glitter->radius = 0.12f;
  glitter->gravity = {0, -9.81f, 0};
  glitter->drag = 0.4f;
  glitter->startSize = 0.07f;
  glitter->endSize = 0.035f;
  glitter->startColor = {0.9f + tint.r * 0.1f, 0.95f + tint.g * 0.05f, 1, 1};
  glitter->endColor = {tint.r, tint.g, tint.b, 0.2f};
  glitter->blend = ParticleBlend::Additive;

  ParticleEmitter* dust = AddPart(o, "Dust", 14);
  dust->lifetime = 1.3f;
  dust->startSpeedMin = 0.3f;
  dust->startSpeedMax = 1.2f;
  dust->shape = EmitShape::Hemisphere;
  dust->radius = 0.15f;
  dust->gravity = {0, 0.2f, 0};
  dust->drag = 1.6f;
  dust->startSize = 0.22f;
  dust->endSize = 0.65f;
  dust->startColor = {0.92f, 0.9f, 0.85f, 0.5f};
  dust->endColor = {0.85f, 0.83f, 0.8f, 0};
}

void AddCoinBurst(Object* o) {
  auto* e = o->AddComponent<ParticleEmitter>();
  e->burstOnEnable = 12;
  e->lifetime = 0.9f;
  e->startSpeedMin = 2.5f;
  e->startSpeedMax = 4.0f;
  e->coneAngle = 35;
  e->radius = 0.05f;
  e->gravity = {0, -7, 0};
  e->startSize = 0.24f;
  e->endSize = 0.16f;
  e->startColor = {1.0f, 0.84f, 0.2f, 1};
  e->endColor = {1.0f, 0.7f, 0.1f, 0};
}

void AddConfetti(Object* o) {
  auto* e = o->AddComponent<ParticleEmitter>();
  e->burstOnEnable = 160;
  e->rate = 40;
  e->lifetime = 2.2f;
  e->startSpeedMin = 4;
  e->startSpeedMax = 8;
  e->coneAngle = 50;
  e->radius = 1.5f;
  e->gravity = {0, -3.5f, 0};
  e->drag = 0.8f;
  e->startSize = 0.14f;
  e->endSize = 0.1f;
  e->startColor = {1.0f, 0.35f, 0.55f, 1};
  e->endColor = {0.3f, 0.7f, 1.0f, 0};
}

}  // namespace scenes
