/*
 * Writes each event as a JSON line to a file held open in append mode from construction to
 * destruction.
 */
#include "engine/platform/file_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

std::string EventJson(const std::string& name, const EventParams& params) {
  nlohmann::ordered_json j;
  j["name"] = name;
  // Set explicitly so that an event without parameters gives {} and not null.
  j["params"] = nlohmann::ordered_json::object();
  // A repeated key keeps its last value.
  for (const auto& [key, value] : params) j["params"][key] = value;
  return j.dump();
}

FileAnalytics::FileAnalytics(std::string path) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) Log::Write("analytics: cannot open " + path_ + "; events are not recorded");
}

FileAnalytics::~FileAnalytics() {
  if (file_) std::fclose(file_);
}

EventResult FileAnalytics::LogEvent(const std::string& name, const EventParams& params) {
  if (!file_) return EventResult::Dropped;
  std::string line = EventJson(name, params) + "\n";
  bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
  // fflush stands before the && so that it runs even after a short write.
  written = std::fflush(file_) == 0 && written;
  return written ? EventResult::Sent : EventResult::Dropped;
}

}  // namespace engine
