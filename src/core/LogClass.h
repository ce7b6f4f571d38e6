#pragma once
// The logging base of model objects and the one formatter all game logging goes through.
//   two-part:   "[" + class name + "]:" + message
//   three-part: "[" + class name + "],[" + transform name + "]:" + message
// Info lines are neither formatted nor written unless the debug switch (verbose) is on.
#include <string>
#include <string_view>

#include "core/TypeName.h"

class LogClass {
  TIDY_TYPE_NAME("LogClass")

 public:
  static inline bool isShowLog = true;  // kept for the vocabulary; nothing reads it

  virtual ~LogClass() = default;

  static void Log(std::string_view message, std::string_view className);
  static void WarnLog(std::string_view message, std::string_view className);
  static void ErrLog(std::string_view message, std::string_view className);
  static void Log(std::string_view message, std::string_view className, std::string_view transformName);
  static void WarnLog(std::string_view message, std::string_view className, std::string_view transformName);
  static void ErrLog(std::string_view message, std::string_view className, std::string_view transformName);

  // Instance forms: class name is logName when set, otherwise the full type name.
  void Log(std::string_view message) const { Log(message, LogName()); }
  void WarnLog(std::string_view message) const { WarnLog(message, LogName()); }
  void ErrLog(std::string_view message) const { ErrLog(message, LogName()); }

  std::string_view LogName() const { return logName.empty() ? FullTypeName() : std::string_view(logName); }

  static std::string Format(std::string_view message, std::string_view className);
  static std::string Format(std::string_view message, std::string_view className, std::string_view transformName);

 protected:
  std::string logName;
};
