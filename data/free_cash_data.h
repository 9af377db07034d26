// The lucky-wheel page's class-wide value and its stored chance count.
#pragma once

#include <cstdint>

#include "engine/core/handle.h"

class FreeCash;

struct FreeCashData {
  // The wheel page; the ads coordinator pays the wheel-chance reward through it.
  static inline engine::Ref<FreeCash> instance;

  // Pays the prize of a spin that never came to its stop (the game was
  // killed, or the wheel went away mid-spin), in the commit that clears it;
  // nothing when no spin is under way. The app calls it before the first
  // frame.
  static void PayCutShortSpin();

 protected:
  // Wheel chances left, under "SSCh" (0 when absent); every change is stored.
  static int32_t choices();
  static void choices(int32_t value);
  // The record of the spin under way (see PayCutShortSpin).
  static void StartSpinRecord(int32_t prize);
  // Pays `coins` and clears the record, in one commit.
  static void PaySpin(int32_t coins);
};
