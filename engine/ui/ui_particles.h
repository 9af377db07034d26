// Particles drawn by the interface: the particles of the ParticleEmitter on
// the same object, each as a sprite quad in its canvas, sized and coloured
// by the emitter's curves. For bursts that belong over a screen's panels (a
// star's sparkle on an end screen), which a camera would draw beneath them.
//
// The emitter simulates as always, in world space, which for an interface
// object is canvas space: speeds, sizes and gravity are in reference pixels.
// Put the object on kUiLayer so that no camera draws the same particles in
// the 3D scene, and give it a UIRect so the interface walks it.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine {

struct UiDrawContext;

class UIParticles : public Component {
 public:
  UIParticles() = default;
  explicit UIParticles(SpritePtr s) : sprite(std::move(s)) {}
  const char* ClassName() const override { return "UIParticles"; }

  SpritePtr sprite;  // none: flat squares

  // ctx.toCanvas maps world space to the canvas (Canvas::WorldToCanvas).
  void Emit(const UiDrawContext& ctx) const;
  void Describe(FieldWriter& w) const override;
};

}  // namespace engine
