// Analytics on the desktop: every event appended as one JSON line to a local
// file. Nothing leaves the machine.
#pragma once

#include <cstdio>
#include <string>

#include "engine/platform/services.h"

namespace engine {

class FileAnalytics : public Analytics {
 public:
  explicit FileAnalytics(std::string path);
  ~FileAnalytics() override;
  // Dropped when the file could not be opened or written.
  EventResult LogEvent(const std::string& name, const EventParams& params) override;

 private:
  std::string path_;
  FILE* file_ = nullptr;
};

// The JSON line of one event: {"name":..., "params":{...}}; shared with the
// harness so both write the same shape.
std::string EventJson(const std::string& name, const EventParams& params);

}  // namespace engine
