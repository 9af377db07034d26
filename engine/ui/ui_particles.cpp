/*
 * Draws the particles of the object's ParticleEmitter as square quads, with colour and size
 * blended by age. UiSystem's walk calls Emit with ctx.toCanvas set to the canvas's world mapping.
 */
#include "engine/ui/ui_particles.h"

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/ui_draw_context.h"

namespace engine {

void UIParticles::Emit(const UiDrawContext& ctx) const {
  const ParticleEmitter* e = GetObject()->GetComponent<ParticleEmitter>();
  if (!e || !e->IsActiveAndEnabled()) return;
  const Bitmap* bitmap = sprite ? ctx.Pick(sprite->bitmap) : nullptr;
  for (const Particle& p : e->Particles()) {
    float t = Clamp01(p.age / p.lifetime);
    Color c{Lerp(e->startColor.r, e->endColor.r, t), Lerp(e->startColor.g, e->endColor.g, t),
            Lerp(e->startColor.b, e->endColor.b, t), Lerp(e->startColor.a, e->endColor.a, t)};
    float half = Lerp(e->startSize, e->endSize, t) * p.sizeScale * 0.5f;
    // The centre is already in canvas space here, so EmitQuad gets an identity transform: toCanvas
    // moves the squares but neither turns nor scales them.
    Vec2 at = ctx.toCanvas.Apply({p.position.x, p.position.y});
    EmitQuad(*ctx.list, *ctx.map, {},
             {bitmap, {at - Vec2{half, half}, at + Vec2{half, half}}, {0, 0}, {1, 1}, ctx.Tint(c)});
  }
}

void UIParticles::Describe(FieldWriter& w) const {
  w.Field("sprite", sprite ? sprite->name : std::string());
}

}  // namespace engine
