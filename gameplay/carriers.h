// Carriers put parts of a level in motion so that pieces sit on spinning,
// swinging, sliding or hopping objects. Three hand their motion to a looping
// tween once; Rotator turns its object itself every frame. Test only writes
// numbers to the debug log.
#pragma once

#include <cstdint>

#include "data/carrier_axis.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class Rotator : public engine::Behaviour {
 public:
  SK_CLASS(Rotator)
  using Axis = CarrierAxis;
  Axis rotationAxis = Axis::X;
  float speed = 0.1f;  // degrees per frame
  engine::Vec3 rotation{};
  bool islocal = true;

  void Start() override;
  void Update() override;
  void Describe(engine::FieldWriter& w) const override;
};

class Pendulum : public engine::Behaviour {
 public:
  SK_CLASS(Pendulum)
  float dtime = 1;
  float movedist = 10;
  void Start() override;
  void Describe(engine::FieldWriter& w) const override;
};

class Mover : public engine::Behaviour {
 public:
  SK_CLASS(Mover)
  float time = 1;
  void Start() override;
  void Describe(engine::FieldWriter& w) const override;
};

class Jumper : public engine::Behaviour {
 public:
  SK_CLASS(Jumper)
  float time = 1;
  float maxdist = 2;
  void Start() override;
  void Describe(engine::FieldWriter& w) const override;
};

class Test : public engine::Behaviour {
 public:
  SK_CLASS(Test)
  int32_t t = 0;
  void Update() override;
  void Describe(engine::FieldWriter& w) const override;
};
