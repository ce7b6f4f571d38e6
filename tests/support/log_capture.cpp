/*
 * Collects log lines through a sink registered for the object's lifetime, and searches or counts
 * them by level and text.
 */
#include "support/log_capture.h"

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
  // The text is copied because the view need not outlive the call. The sink holds this object's
  // address, so the object must stay in place.
  sink_ = engine::log::AddSink([this](engine::log::Level level, std::string_view text) {
    lines_.emplace_back(level, std::string(text));
  });
  if (quiet_) engine::log::SetStderrEnabled(false);
}

LogCapture::~LogCapture() {
  engine::log::RemoveSink(sink_);
  if (quiet_) engine::log::SetStderrEnabled(true);
}

bool LogCapture::Contains(engine::log::Level level, std::string_view fragment) const {
  for (auto& [l, text] : lines_)
    if (l == level && text.find(fragment) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
  for (auto& [l, text] : lines_)
    if (text.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(engine::log::Level level) const {
  int n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (auto& [l, text] : lines_) n += l == level;
  return n;
}
