/*
 * Builds one prefixed line from a message, a class name and, in the longer overloads, a transform
 * name, then writes it at the level of the method called. Warnings and errors are passed on every
 * time, while Log depends on the verbose switch.
 */
#include "core/LogClass.h"

#include "platform/log.h"

using engine::log::Level;

std::string LogClass::Format(std::string_view message, std::string_view className) {
  std::string s;
  // The 3 counts the characters of "[" and "]:", so message "hi" from class "A" gives "[A]:hi", 2
  // + 1 + 3 = 6 characters.
  s.reserve(className.size() + message.size() + 3);
  s.append("[").append(className).append("]:").append(message);
  return s;
}

std::string LogClass::Format(std::string_view message, std::string_view className, std::string_view transformName) {
  std::string s;
  // Here the fixed parts "[", "],[" and "]:" take 1 + 3 + 2 = 6.
  s.reserve(className.size() + transformName.size() + message.size() + 6);
  s.append("[").append(className).append("],[").append(transformName).append("]:").append(message);
  return s;
}

void LogClass::Log(std::string_view message, std::string_view className) {
  // The switch is tested before Format, so a quiet run builds no string.
  if (engine::log::Verbose()) engine::log::Write(Level::Info, Format(message, className));
}
void LogClass::WarnLog(std::string_view message, std::string_view className) {
  engine::log::Write(Level::Warning, Format(message, className));
}
void LogClass::ErrLog(std::string_view message, std::string_view className) {
  engine::log::Write(Level::Error, Format(message, className));
}
void LogClass::Log(std::string_view message, std::string_view className, std::string_view transformName) {
  if (engine::log::Verbose()) engine::log::Write(Level::Info, Format(message, className, transformName));
}
void LogClass::WarnLog(std::string_view message, std::string_view className, std::string_view transformName) {
  engine::log::Write(Level::Warning, Format(message, className, transformName));
}
void LogClass::ErrLog(std::string_view message, std::string_view className, std::string_view transformName) {
  engine::log::Write(Level::Error, Format(message, className, transformName));
}
