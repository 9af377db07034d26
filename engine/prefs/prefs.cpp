#include "engine/prefs/prefs.h"

#include "engine/core/log.h"

namespace engine {

namespace {
PrefsStore* current = nullptr;

PrefsStore& SessionStore() {
  static PrefsStore* store = [] {
    Log::Write("prefs: no store chosen yet; values are kept in memory only");
    return new PrefsStore(PrefsStore::kMemory);  // lives to the end of the process
  }();
  return *store;
}
}  // namespace

void Prefs::Use(PrefsStore* store) { current = store; }

PrefsStore& Prefs::Current() { return current ? *current : SessionStore(); }

}  // namespace engine
