#pragma once
// Captures the log lines written while it lives, and keeps expected errors off standard error.
//   LogCapture logs;
//   ... code that should complain ...
//   EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "bad row"));
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log.h"

class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<engine::log::Level, std::string>>& lines() const { return lines_; }
  bool Contains(engine::log::Level level, std::string_view fragment) const;
  bool Contains(std::string_view fragment) const;  // any level
  int Count(engine::log::Level level) const;
  void Clear() { lines_.clear(); }

 private:
  int sink_;
  bool quiet_;
  std::vector<std::pair<engine::log::Level, std::string>> lines_;
};
