#include "menus/menu_manager.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "services/ads_manager.h"

using namespace engine;

namespace {

// The sign is tested before the cast, because -1 as a size_t would be a huge index. An empty entry
// does not count as a page.
bool IsPage(const std::vector<ObjectRef>& pages, int id) {
  return id >= 0 && id < static_cast<int>(pages.size()) && pages[static_cast<size_t>(id)];
}

}  // namespace

void MenuManager::Awake() {
  instance = this;
  for (const ObjectRef& page : menupages)
    if (Object* o = page.Get()) o->SetActive(false);
  // Only the game's own writers set currentid, with 0 or 1; a script may set
  // anything, and a menu with no page shown would leave the player stuck.
  int open = currentid;
  if (!IsPage(menupages, open)) {
    Log::Write("MenuManager: no page " + std::to_string(open) + "; opening the main menu");
    open = menu_page::kMain;
  }
  OpenPage(open);
}

void MenuManager::OnEnable() {
  if (AdsManager* ads = AdsManager::Instance.Get())
    ads->menuBack.Subscribe(this, [this] { ExitPage(!ExitStatus()); });
}

void MenuManager::OnDisable() {
  if (AdsManager* ads = AdsManager::Instance.Get()) ads->menuBack.Unsubscribe(this);
}

void MenuManager::OpenPage(int id) {
  // A bad id leaves the shown page and both ids as they were.
  if (!IsPage(menupages, id)) {
    Log::Write("OpenPage: no page " + std::to_string(id));
    return;
  }
  menupages[static_cast<size_t>(id)]->SetActive(true);
  currentid = id;
  // Going from 0 to 4 shows 4, hides 0 and leaves `lastid` at 4. Without the `lastid != id` test,
  // reopening the current page would hide it again; -1 stands for no earlier page.
  if (lastid != -1 && IsPage(menupages, lastid) && lastid != id)
    menupages[static_cast<size_t>(lastid)]->SetActive(false);
  lastid = id;
}

// Leaves `currentid` and `lastid` alone, so closing the dialog returns to the page beneath.
void MenuManager::ExitPage(bool isopen) {
  if (Object* dialog =
          IsPage(menupages, menu_page::kExit) ? menupages[menu_page::kExit].Get() : nullptr)
    dialog->SetActive(isopen);
}

bool MenuManager::ExitStatus() const {
  Object* dialog =
      IsPage(menupages, menu_page::kExit) ? menupages[menu_page::kExit].Get() : nullptr;
  return dialog && dialog->ActiveInHierarchy();
}

void MenuManager::PlayClip(int id) {
  AudioSource* src = audsrc.Get();
  if (!src || id < 0 || id >= static_cast<int>(soundfx.size())) return;
  src->clip = soundfx[static_cast<size_t>(id)];
  src->Play();
}

void MenuManager::Click() {
  if (MenuManager* m = instance.Get()) m->PlayClip(kClickSound);
}

void MenuManager::Open(int id) {
  if (MenuManager* m = instance.Get()) m->OpenPage(id);
}

void MenuManager::Describe(FieldWriter& w) const {
  w.Field("menupages", menupages);
  std::vector<std::string> clips;
  // An unset clip is written as an empty name, so positions still match sound ids.
  for (const ClipPtr& c : soundfx) clips.push_back(c ? c->Name() : std::string());
  w.Field("soundfx", clips);
  w.Field("audsrc", audsrc);
  w.Field("currentid", currentid);
  w.Field("lastid", lastid);
}
