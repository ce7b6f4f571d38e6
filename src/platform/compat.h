#pragma once
// What one standard library the game builds with lacks and another has.
//
// std::from_chars into a double on every standard library the game builds with: libc++ (the web
// toolchain's) has none, so there the text goes through strtod, which reads the same plain decimal
// form in the "C" locale the page always runs in.
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine::compat {

// The whole of [first, last) as a double; false when it is not one number.
inline bool FromCharsDouble(const char* first, const char* last, double& out) {
#if defined(_LIBCPP_VERSION)
  const std::string text(first, last);
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) return false;
  out = v;
  return true;
#else
  auto [p, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && p == last;
#endif
}

}  // namespace engine::compat
