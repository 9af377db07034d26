// CPU particles: short bursts of sparks, glass dust and coins. Particles live
// in world space once emitted, so a moving emitter leaves its burst behind.
// They are simulated by ParticleSystem with the game's frame time, so a
// headless run sees the same particles as a window.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

enum class EmitShape { Cone, Sphere, Hemisphere };
enum class ParticleBlend { Alpha, Additive };
// Soft: a glow that fades to its edge (dust, sparks). Disc: a crisp shaded
// round token (coins, confetti).
enum class ParticleLook { Soft, Disc };

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float sizeScale = 1;  // per-particle variation of the size curve
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter();
  const char* ClassName() const override { return "ParticleEmitter"; }

  // Particles emitted each time the object becomes active (at the first
  // simulation step after that, where the object then is). Disabling clears
  // the live particles, so disabling and enabling restarts the burst.
  int burstOnEnable = 0;
  float rate = 0;  // particles per second while enabled
  int maxParticles = 1000;

  float lifetime = 1.0f;
  float lifetimeJitter = 0.3f;  // fraction: lifetime varies by up to this much
  float startSpeedMin = 2, startSpeedMax = 5;
  EmitShape shape = EmitShape::Cone;
  float coneAngle = 30;  // degrees from the object's up axis (Cone)
  float radius = 0;      // particles start anywhere within this sphere
  Vec3 offset{};         // where they start, in the object's own space
  Vec3 gravity{0, -9.81f, 0};
  float drag = 0;  // fraction of speed lost per second
  float startSize = 0.2f, endSize = 0.05f;
  float sizeJitter = 0.3f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  ParticleBlend blend = ParticleBlend::Alpha;
  ParticleLook look = ParticleLook::Soft;

  // Emits n particles at the object's world position now.
  void Emit(int n);
  void Clear() { particles_.clear(); }
  int LiveCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  // One simulation step; ParticleSystem calls it after the behaviours.
  void Simulate(float dt);

  static const std::vector<ParticleEmitter*>& All();
  void OnEnable() override;
  void OnDisable() override;
  void Describe(FieldWriter& w) const override;

 private:
  static uint64_t NextEmitterSeed();
  Vec3 RandomDirection();

  std::vector<Particle> particles_;
  bool burstPending_ = false;
  float rateCarry_ = 0;
  Rng rng_;  // own sequence, so effects never shift the game's random numbers
};

}  // namespace engine
