// The exit dialog, laid over whatever page is shown: quit the game, stay
// (the dialog closes and the page beneath is as it was), or visit the store
// pages of the maker's two sibling games, which leave the dialog open.
// None of its buttons plays the click.
#pragma once

#include "engine/core/component.h"

class Exit : public engine::Behaviour {
 public:
  SK_CLASS(Exit)
  // `canexit` is fixed per button: true quits, false closes the dialog.
  void OnButtonClick(bool canexit);
  void OnPlovaneClick();
  void OnDrussetClick();
};
