#include "engine/render/particle_emitter.h"

#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/render/live_list.h"

namespace engine {

static LiveList<ParticleEmitter>& Live() {
  static LiveList<ParticleEmitter> list;
  return list;
}

const std::vector<ParticleEmitter*>& ParticleEmitter::All() { return Live().Items(); }

// Each emitter gets a different but repeatable sequence: the n-th emitter
// made in a process draws the same numbers in every run.
ParticleEmitter::ParticleEmitter() : rng_(NextEmitterSeed()) {}

uint64_t ParticleEmitter::NextEmitterSeed() {
  static uint64_t made = 0;
  return 0x9e3779b9u + made++;
}

void ParticleEmitter::OnEnable() {
  Live().Add(this);
  // Read at the next step, so fields set right after enabling still count.
  burstPending_ = true;
  rateCarry_ = 0;
}

void ParticleEmitter::OnDisable() {
  Live().Remove(this);
  particles_.clear();
  burstPending_ = false;
}

Vec3 ParticleEmitter::RandomDirection() {
  // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
  auto onSphere = [this](float zMin) {
    float z = zMin + (1 - zMin) * rng_.Unit();
    float a = rng_.Unit() * 2 * kPi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return Vec3{r * std::cos(a), z, r * std::sin(a)};  // z of the formula is our up
  };
  Vec3 local;
  switch (shape) {
    case EmitShape::Sphere:
      local = onSphere(-1);
      break;
    case EmitShape::Hemisphere:
      local = onSphere(0);
      break;
    case EmitShape::Cone:
      local = onSphere(std::cos(Clamp(coneAngle, 0, 180) * kDeg2Rad));
      break;
  }
  return GetObject() ? Normalize(GetTransform().Rotation() * local) : local;
}

void ParticleEmitter::Emit(int n) {
  if (n <= 0) return;
  Vec3 origin = GetObject() ? GetTransform().TransformPoint(offset) : offset;
  for (int i = 0; i < n && LiveCount() < maxParticles; ++i) {
    Particle p;
    Vec3 dir = RandomDirection();
    float speed = Lerp(startSpeedMin, startSpeedMax, rng_.Unit());
    p.velocity = dir * speed;
    p.position = origin;
    if (radius > 0) {
      Vec3 spread{rng_.Range(-1, 1), rng_.Range(-1, 1), rng_.Range(-1, 1)};
      p.position += spread * radius;
    }
    p.lifetime = std::max(0.01f, lifetime * (1 - lifetimeJitter * rng_.Unit()));
    p.sizeScale = 1 - sizeJitter * rng_.Unit();
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (burstPending_) {
    burstPending_ = false;
    Emit(burstOnEnable);
  }
  if (rate > 0) {
    rateCarry_ += rate * dt;
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    Emit(n);
  }
  float keep = std::max(0.0f, 1 - drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Order does not matter for additive and soft particles: swap-remove.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleEmitter::Describe(FieldWriter& w) const {
  w.Field("liveParticles", LiveCount());
  w.Field("burstOnEnable", burstOnEnable);
}

}  // namespace engine
