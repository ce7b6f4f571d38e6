#include "platform/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine::log {
namespace {

struct State {
  std::mutex mutex;  // the game is single-threaded; the audio callback thread may still log
  bool verbose = false;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::string filePath;
  int nextSinkId = 1;
  std::map<int, Sink> sinks;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

const char* LevelName(Level level) {
  switch (level) {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

void Write(Level level, std::string_view text) {
  State& s = S();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    if (level == Level::Info && !s.verbose) return;
    if (s.toStderr) std::fprintf(stderr, "%s: %.*s\n", LevelName(level), int(text.size()), text.data());
    if (s.file) {
      std::fprintf(s.file, "%s: %.*s\n", LevelName(level), int(text.size()), text.data());
      std::fflush(s.file);
    }
    sinks = s.sinks;
  }
  // Sinks run outside the lock so that a sink may log or remove itself.
  for (auto& [id, sink] : sinks) sink(level, text);
}

void SetVerbose(bool verbose) {
  std::lock_guard lock(S().mutex);
  S().verbose = verbose;
}

bool Verbose() {
  std::lock_guard lock(S().mutex);
  return S().verbose;
}

void SetStderrEnabled(bool enabled) {
  std::lock_guard lock(S().mutex);
  S().toStderr = enabled;
}

void SetLogFile(const std::string& path) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.filePath = path;
  if (path.empty()) return;
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) std::fprintf(stderr, "warning: log: cannot open log file %s; logging to standard error only\n", path.c_str());
}

int AddSink(Sink sink) {
  std::lock_guard lock(S().mutex);
  int id = S().nextSinkId++;
  S().sinks.emplace(id, std::move(sink));
  return id;
}

void RemoveSink(int id) {
  std::lock_guard lock(S().mutex);
  S().sinks.erase(id);
}

}  // namespace engine::log
