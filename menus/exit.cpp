#include "menus/exit.h"

#include "engine/core/object.h"
#include "engine/platform/services.h"

using namespace engine;

void Exit::OnButtonClick(bool canexit) {
  if (!canexit) {
    GetObject()->SetActive(false);
    return;
  }
  if (Services::os) Services::os->Quit();
}

void Exit::OnPlovaneClick() {}

void Exit::OnDrussetClick() {}
