// What a behaviour learns when a contact with another body begins.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Object;

struct Collision {
  Object* other = nullptr;  // the object of the other body's collider
  Vec3 point{};             // world point of the first contact
  Vec3 normal{};            // world normal, pointing from the other body to us
};

}  // namespace engine
