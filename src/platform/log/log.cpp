#include "platform/log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace engine::log {
namespace {

struct State {
  std::mutex mutex;  // the game is single-threaded; the audio callback thread may still log
  bool verbose = false;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::string filePath;
  // Ids are not reused, so removing an old one cannot hit a newer sink.
  int nextSinkId = 1;
  std::map<int, Sink> sinks;
  std::vector<std::string> secrets;
};

constexpr std::string_view kRedacted = "[redacted]";

// Where `secret` next occurs in `text` from `from`, in any letter case (an upper-case echo of a
// hexadecimal token is the same token); npos when it does not.
std::size_t FindAnyCase(std::string_view text, std::string_view secret, std::size_t from) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  if (secret.size() > text.size()) return std::string_view::npos;
  for (std::size_t at = from; at + secret.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < secret.size() && lower(text[at + i]) == lower(secret[i])) ++i;
    if (i == secret.size()) return at;
  }
  return std::string_view::npos;
}

// The line as it may be shown: secrets out, then cut to length. `scratch` holds it when it changed.
std::string_view Shown(const State& s, std::string_view text, std::string& scratch) {
  for (const std::string& secret : s.secrets) {
    if (FindAnyCase(text, secret, 0) == std::string_view::npos) continue;
    std::string out;
    for (std::size_t from = 0;;) {
      const std::size_t at = FindAnyCase(text, secret, from);
      out.append(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
      if (at == std::string_view::npos) break;
      out.append(kRedacted);
      from = at + secret.size();
    }
    scratch = std::move(out);
    text = scratch;
  }
  if (text.size() > kMaxLineLength) {
    std::string cut(text.substr(0, kMaxLineLength));
    cut += "... (" + std::to_string(text.size()) + " characters)";
    scratch = std::move(cut);
    text = scratch;
  }
  return text;
}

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

void Write(Level level, std::string_view raw) {
  State& s = S();
  std::map<int, Sink> sinks;
  // Declared outside the locked block because `text` may point into it while the sinks run.
  std::string scratch;
  std::string_view text;
  {
    std::lock_guard lock(s.mutex);
    if (level == Level::Info && !s.verbose) return;
    text = Shown(s, raw, scratch);
    if (s.toStderr) std::fprintf(stderr, "%s: %.*s\n", LevelName(level), int(text.size()), text.data());
    if (s.file) {
      std::fprintf(s.file, "%s: %.*s\n", LevelName(level), int(text.size()), text.data());
      // Flushed per line, so lines already written are not lost in the stream's buffer if the
      // process dies.
      std::fflush(s.file);
    }
    // The copy keeps the loop below valid when a sink removes itself; a sink removed meanwhile may
    // still get this line.
    sinks = s.sinks;
  }
  // Sinks run outside the lock so that a sink may log or remove itself.
  for (auto& [id, sink] : sinks) sink(level, text);
}

void AddSecret(std::string secret) {
  // An empty secret would match at every position without advancing, and the loop in Shown() would
  // never end.
  if (secret.empty()) return;
  std::lock_guard lock(S().mutex);
  S().secrets.push_back(std::move(secret));
}

void ClearSecretsForTests() {
  std::lock_guard lock(S().mutex);
  S().secrets.clear();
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
  // Printed directly, since Write() would lock the mutex already held here. It appears even when
  // standard error output is disabled.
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
