#pragma once
// One argument of a composite format ("{0}m{1}s"): a number or a text that keeps its kind, so that
// "{0}" of a double prints the general number format while "{0}" of an int prints plain digits.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/enum_names.h"

class TextArg {
 public:
  using Value = std::variant<std::int64_t, std::uint64_t, double, float, bool, std::string>;

  TextArg(bool v) : value_(v) {}
  TextArg(float v) : value_(v) {}
  TextArg(double v) : value_(v) {}
  TextArg(std::string v) : value_(std::move(v)) {}
  TextArg(std::string_view v) : value_(std::string(v)) {}
  TextArg(const char* v) : value_(std::string(v ? v : "")) {}

  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  TextArg(T v) {
    if constexpr (std::is_signed_v<T>)
      value_ = static_cast<std::int64_t>(v);
    else
      value_ = static_cast<std::uint64_t>(v);
  }

  // Enumerations print their enumerator's name, as the game's log lines and keys expect.
  template <class E>
    requires std::is_enum_v<E>
  TextArg(E v) {
    if constexpr (engine::HasEnumNames<E>)
      value_ = engine::EnumName(v);
    else
      value_ = static_cast<std::int64_t>(v);
  }

  const Value& value() const { return value_; }

 private:
  Value value_;
};
