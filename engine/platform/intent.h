// A phone's share intent as plain data, built step by step the way the
// Android runtime builds one, so that tests can read exactly what the game
// asked for and the desktop bridge can act on it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Intent {
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* ACTION_CHOOSER = "android.intent.action.CHOOSER";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
  static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";

  std::string action;
  std::string type;
  std::vector<std::pair<std::string, std::string>> extras;  // in the order they were put
  // A chooser's title and the intent it offers; empty on a plain intent.
  std::string chooserTitle;
  std::shared_ptr<const Intent> target;

  Intent& SetAction(std::string a) {
    action = std::move(a);
    return *this;
  }
  Intent& SetType(std::string t) {
    type = std::move(t);
    return *this;
  }
  // A second extra under the same key replaces the first, as on a phone.
  Intent& PutExtra(const std::string& key, std::string value) {
    for (auto& [k, v] : extras) {
      if (k == key) {
        v = std::move(value);
        return *this;
      }
    }
    extras.emplace_back(key, std::move(value));
    return *this;
  }
  // The value of an extra; "" when absent.
  std::string Extra(const std::string& key) const {
    for (const auto& [k, v] : extras)
      if (k == key) return v;
    return {};
  }
  // The system's app picker over `target`, under `title`.
  static Intent CreateChooser(const Intent& target, std::string title) {
    Intent chooser;
    chooser.action = ACTION_CHOOSER;
    chooser.chooserTitle = std::move(title);
    chooser.target = std::make_shared<const Intent>(target);
    return chooser;
  }
};

}  // namespace engine
