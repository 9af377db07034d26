// The game's way to the preferences store, like a phone engine's PlayerPrefs:
// static calls on whichever store the app (or a test) put in use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace engine {

class Prefs {
 public:
  // The store the calls below go to; it must outlive its use. nullptr puts
  // back the session store, an in-memory store that is there so that a call
  // before the app chose its store can't crash (it logs once when first used).
  static void Use(PrefsStore* store);
  static PrefsStore& Current();

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) {
    return Current().GetInt(key, defaultValue);
  }
  static void SetInt(std::string_view key, int32_t value) { Current().SetInt(key, value); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Current().GetString(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
  }
  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }
};

// A deed the player sees as one: every write made while it lives, to
// whichever store is in use, reaches the file in one commit when the
// outermost scope ends, or none of them does.
class PrefsTransaction {
 public:
  PrefsTransaction() : scope_(Prefs::Current()) {}

 private:
  PrefsStore::Transaction scope_;
};

}  // namespace engine
