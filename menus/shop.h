// The shop page: back to the main menu, or on to the lucky wheel.
#pragma once

#include "engine/core/component.h"

class Shop : public engine::Behaviour {
 public:
  SK_CLASS(Shop)
  void OnBackClick();
  void OnFreeCashClick();
};
