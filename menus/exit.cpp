/*
 * Answers the exit dialog's buttons by hiding its own object, asking the platform to quit, or
 * passing store visits to the ads manager if one exists.
 */
#include "menus/exit.h"

#include "engine/core/object.h"
#include "engine/platform/services.h"
#include "services/ads_manager.h"

using namespace engine;

void Exit::OnButtonClick(bool canexit) {
  if (!canexit) {
    GetObject()->SetActive(false);
    return;
  }
  if (Services::os) Services::os->Quit();
}

void Exit::OnPlovaneClick() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->OpenPlovane();
}

void Exit::OnDrussetClick() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->OpenDrusset();
}
