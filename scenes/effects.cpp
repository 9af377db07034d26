#include "scenes/effects.h"

#include "engine/render/particle_emitter.h"

using namespace engine;

namespace content {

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

}  // namespace content
