/*
 * Turns the first touch by the ball into one reported hit. The handler picks the hit point nearest
 * the ball, and the same child index selects the fragment to hide, so hit points and fragments
 * must be in the same order. It swaps the intact model for the burst and the fragments, then tells
 * the level manager, which may complete the level within that call.
 */
#include "gameplay/piece_hit.h"

#include "engine/core/collision.h"
#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_emitter.h"
#include "gameplay/level_manager.h"
#include "gameplay/sling_controller.h"

using namespace engine;

void PieceHit::OnCollisionEnter(const Collision& collision) {
  if (!collision.other || collision.other->Name() != SlingController::kBallName) return;
  Object* self = GetObject();
  // Off first: no later contact reaches the piece, so it reports once.
  if (auto* collider = self->GetComponent<Collider>()) collider->SetEnabled(false);
  Object* group = self->Parent();
  // The three parts are read by their position in the group, so a smaller group stops here, with
  // no effect shown and no hit reported.
  if (!group || group->ChildCount() < 3) return;
  Object* intact = group->GetChild(0);
  Object* burst = group->GetChild(1);
  Object* fragments = group->GetChild(2);

  Vec3 ball = collision.other->GetTransform().Position();
  // Distances are compared squared, so 1000 means about 31.6 units; when no hit point is nearer
  // than that, index 2 stands.
  float best = 1000;
  int index = 2;
  for (int j = 0; j < intact->ChildCount(); ++j) {
    float d = LengthSquared(intact->GetChild(j)->GetTransform().Position() - ball);
    if (d < best) {
      best = d;
      index = j;
    }
  }

  // The burst goes where the hit point is (or the piece itself when the
  // model has fewer hit points than the fallback index).
  Object* hitPoint = intact->GetChild(index);
  Vec3 at = hitPoint ? hitPoint->GetTransform().Position() : self->GetTransform().Position();
  intact->SetActive(false);
  burst->SetActive(true);
  burst->GetTransform().SetPosition(at - self->GetTransform().Up() * 1.0f);
  if (auto* emitter = burst->GetComponent<ParticleEmitter>()) emitter->Emit(30);

  fragments->SetActive(true);
  for (int j = 0; j < fragments->ChildCount(); ++j) {
    Object* shard = fragments->GetChild(j);
    if (j == index) {
      shard->SetActive(false);
    } else if (auto* body = shard->GetComponent<RigidBody>()) {
      body->AddForce({0, 0, 1000});
    }
  }

  LevelManager::BottleHitted();
  if (LevelManager* m = LevelManager::instance.Get()) {
    m->ExtractAnimHitPiece(fragments);
    m->EmitCoinsFx(self->GetTransform().Position());
  }
}
