// A target piece. When the ball touches it, it shatters: the intact model
// goes, a burst plays where the ball struck, the fragments fly off (except
// the one nearest the impact, which vanishes) and one hit is reported.
//
// The piece's object has the collider; its parent is the piece group:
//   child 0  intact model, whose children are the hit points (one per fragment)
//   child 1  burst effect with a particle emitter (inactive until the hit)
//   child 2  fragment set, one rigid body per fragment (inactive until the hit)
#pragma once

#include "engine/core/component.h"

class PieceHit : public engine::Behaviour {
 public:
  SK_CLASS(PieceHit)
  void OnCollisionEnter(const engine::Collision& collision) override;
};
