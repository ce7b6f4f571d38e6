/*
 * Turns label texts from the screen back into numbers. All three parsers first strip inline tags
 * with Plain(), then scan the remaining characters by hand and return nullopt when the text does
 * not have the expected shape. They keep no state, so they can be called in any order.
 */
#include "drive/ScreenText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace drive {

namespace {

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The text without inline tags ("<sprite name=...>").
std::string Plain(std::string_view text) {
  std::string out;
  bool inTag = false;
  for (char c : text) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) out += c;
  }
  return out;
}

}  // namespace

std::optional<double> ScreenAmount(std::string_view text) {
  // Tags go first because a sprite name may itself hold digits that would be taken for the amount.
  const std::string s = Plain(text);
  std::size_t i = 0;
  while (i < s.size() && !Digit(s[i])) ++i;
  if (i == s.size()) return std::nullopt;
  std::size_t j = i;
  while (j < s.size() && (Digit(s[j]) || s[j] == '.' || s[j] == ',')) ++j;
  std::string digits;
  // Commas are dropped as thousands separators, so "1,234.5K" is parsed as 1234.5 before the unit
  // applies.
  for (std::size_t k = i; k < j; ++k)
    if (s[k] != ',') digits += s[k];
  double value = std::strtod(digits.c_str(), nullptr);
  static const std::string_view kUnits = "KMBT";
  if (j < s.size()) {
    if (const auto u = kUnits.find(s[j]); u != std::string_view::npos) {
      // The position in kUnits gives the power: K is 1000^1, T is 1000^4.
      value *= std::pow(1000.0, double(u + 1));
    } else if (j + 1 < s.size() && std::islower(static_cast<unsigned char>(s[j])) &&
               std::islower(static_cast<unsigned char>(s[j + 1]))) {
      // Two lowercase letters count in base 26 and carry on after T: "aa" gives n = 0 and 1000^5,
      // "ab" 1000^6, "ba" n = 26 and 1000^31.
      const int n = (s[j] - 'a') * 26 + (s[j + 1] - 'a');
      value *= std::pow(1000.0, double(5 + n));
    }
  }
  // Late letter pairs overflow a double; "1zz" would be 1000^680, and the infinity is returned as
  // no amount.
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<std::pair<int, int>> ScreenFraction(std::string_view text) {
  const std::string s = Plain(text);
  const auto slash = s.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 >= s.size()) return std::nullopt;
  if (!Digit(s[slash - 1]) || !Digit(s[slash + 1])) return std::nullopt;
  // Walks back over the digits only, so text before the first number is ignored; atoi stops by
  // itself after the second.
  std::size_t a = slash;
  while (a > 0 && Digit(s[a - 1])) --a;
  return std::pair{std::atoi(s.c_str() + a), std::atoi(s.c_str() + slash + 1)};
}

std::optional<double> ScreenDuration(std::string_view text) {
  const std::string s = Plain(text);
  double total = 0;
  int parts = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (!Digit(s[i])) return std::nullopt;
    std::size_t j = i;
    while (j < s.size() && Digit(s[j])) ++j;
    // Each part shifts the earlier ones up by 60: "01:02:03" runs 1, 62, 3723.
    total = total * 60 + std::atof(s.substr(i, j - i).c_str());
    ++parts;
    if (j == s.size()) break;
    if (s[j] != ':') return std::nullopt;
    i = j + 1;
  }
  // A lone number such as "45" is refused, since nothing marks it as a time.
  return parts >= 2 ? std::optional<double>(total) : std::nullopt;
}

}  // namespace drive
