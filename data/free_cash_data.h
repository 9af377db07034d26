// The lucky-wheel page's class-wide value and its stored chance count.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"

class FreeCash;

struct FreeCashData {
  // The wheel page; the ads coordinator pays the wheel-chance reward through it.
  static inline engine::Ref<FreeCash> instance;

 protected:
  // Wheel chances left, under "SSCh" (0 when absent); every change is stored.
  static int32_t choices();
  static void choices(int32_t value);
};
