#pragma once
// Every text the game builds from numbers goes through here, with the "en-US" conventions: point as
// the decimal separator, comma as the group separator, "%" after percentages.
//
//   TextFormat::Format("{0}/{1}", 3, 10)          -> "3/10"
//   TextFormat::Format("+{0:P0}", 0.1)            -> "+10%"
//   TextFormat::Format("{0}d{1:D2}h", 1, 2)       -> "1d02h"
//   TextFormat::General(1.5e20)                   -> "1.5E+20"
//
// Composite formats: "{index[,alignment][:specifier]}", "{{" and "}}" for literal braces. Specifiers are
// a letter and an optional precision: D (integers: at least n digits), F (fixed, n decimals, default 2),
// N (as F with group separators), P (times 100, N-style, then "%"), G (general, at most n significant
// digits), E (exponent form, n decimals, default 6), X (hexadecimal integers). Any rounding the
// formatter does is to the nearest, ties to the even neighbour.
//
// A format that is broken (unclosed brace, argument index out of range, unknown specifier) never throws:
// the error is logged once per call with the format text, and the broken piece is kept verbatim.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/text/TextArg.h"

class TextFormat {
 public:
  // Significant digits of the general format: what a double keeps across a save and a reload.
  static constexpr int kDoubleDigits = 15;
  static constexpr int kFloatDigits = 7;

  static std::string Format(std::string_view composite, std::span<const TextArg> args);
  template <class... A>
  static std::string Format(std::string_view composite, const A&... args) {
    const TextArg list[] = {TextArg(args)..., TextArg(0)};  // trailing entry keeps the array non-empty
    return Format(composite, std::span<const TextArg>(list, sizeof...(A)));
  }

  // One argument with one specifier ("P0", "D2", "" for the default form).
  static std::string FormatArg(const TextArg& arg, std::string_view specifier);

  // General number format: fixed notation, no trailing zeros, no group separators; exponent form
  // ("1E+15", "1.5E-07") when the exponent reaches `significantDigits` or falls below -4.
  static std::string General(double value, int significantDigits = kDoubleDigits);
  static std::string General(float value) { return General(static_cast<double>(value), kFloatDigits); }
  // The same into `out` (replacing what it held), which keeps its capacity from one call to the next.
  static void General(double value, std::string& out, int significantDigits = kDoubleDigits);

  static std::string Fixed(double value, int decimals, bool groupSeparators = false);
  static std::string Percent(double value, int decimals);  // 0.05, 0 -> "5%"
  static std::string Digits(std::int64_t value, int minDigits);  // 7, 2 -> "07"

  // Reading back what General and plain integers wrote. Surrounding spaces and a leading "+" are
  // accepted; anything else that is not a whole number is refused (false, `out` untouched).
  static bool ParseDouble(std::string_view text, double& out);
  static bool ParseLong(std::string_view text, std::int64_t& out);
};
