/*
 * Keeps one process-wide list of live buttons and runs a button's handler on a click. OnEnable and
 * OnDisable edit that list, and All returns a reference to it rather than a copy, so a handler
 * that enables or disables buttons changes it under a loop in progress.
 */
#include "engine/ui/button.h"

#include <algorithm>
#include <utility>

#include "engine/core/fields.h"

namespace engine {

namespace {
std::vector<Button*>& Live() {
  static std::vector<Button*> live;
  return live;
}
}  // namespace

void Button::Bind(std::string handlerName, std::string argument, std::function<void()> fn) {
  handler = std::move(handlerName);
  arg = std::move(argument);
  onClick = std::move(fn);
}

void Button::Click() {
  // A copy: the handler may destroy this button (and its function) at once.
  std::function<void()> fn = onClick;
  if (fn) fn();
}

const std::vector<Button*>& Button::All() { return Live(); }

void Button::OnEnable() {
  auto& live = Live();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void Button::OnDisable() {
  // A button disabled in the middle of a press must not come back still held.
  held_ = false;
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Button::Describe(FieldWriter& w) const {
  w.Field("interactable", interactable);
  w.Field("handler", handler);
  w.Field("arg", arg);
}

}  // namespace engine
