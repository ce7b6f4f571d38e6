#pragma once
#include <string_view>

// Every class that logs or registers itself states its full type name once ("K537_Game.WorldInfo").
// The name is the vocabulary of log lines and configuration registration, so it is data, not a
// demangled compiler artefact.
#define TIDY_TYPE_NAME(full)                                                          \
 public:                                                                              \
  static constexpr std::string_view kFullTypeName = full;                             \
  virtual std::string_view FullTypeName() const { return kFullTypeName; }             \
                                                                                      \
 private:

// The short class name: the text after the last '.' of a full type name.
constexpr std::string_view ShortTypeName(std::string_view full) {
  auto dot = full.rfind('.');
  return dot == std::string_view::npos ? full : full.substr(dot + 1);
}
