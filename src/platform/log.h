#pragma once
// Logging facility: the engine's log channel.
//
// Three levels. Info lines are dropped unless verbose mode is on (the game issues many info lines with
// meaningful texts; in a normal run they produce nothing). Warnings and errors always go to standard
// error and, when a log file is set, to that file. Sinks let tests capture exactly what was written.
//
// Implemented in platform/log/log.cpp. Never throws, never fails: a log file that cannot be opened is
// reported once on standard error and then ignored.
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

// Writes one line (the text as given; callers format). Info lines are dropped unless verbose. Every
// registered secret in the text is replaced by "[redacted]", and a line longer than kMaxLineLength is
// cut there, with its full length noted, so no saved text or reply can flood the log.
void Write(Level level, std::string_view text);

inline constexpr std::size_t kMaxLineLength = 2000;

// A text that must never reach any log line (a token, a password). Empty texts are ignored.
void AddSecret(std::string secret);
void ClearSecretsForTests();

inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

void SetVerbose(bool verbose);
bool Verbose();

// Appends warnings and errors (and info when verbose) to this file; empty path closes it.
void SetLogFile(const std::string& path);

// When false, nothing goes to standard error (tests that expect errors keep their output clean).
void SetStderrEnabled(bool enabled);

// A sink sees every line that passes the level filter. Returns an id for RemoveSink.
using Sink = std::function<void(Level, std::string_view)>;
int AddSink(Sink sink);
void RemoveSink(int id);

const char* LevelName(Level level);

}  // namespace engine::log
