/*
 * Turns numbers into text and back, and fills composite formats such as "{0,5:F1}". Format walks
 * the text, copies the literal parts and hands each argument with its specifier to FormatArg,
 * which picks a number writer by the specifier's letter. The writers for doubles format the
 * absolute value through fmt and add the sign themselves. A broken format is logged and still
 * gives output, while the two parsers return false and leave their output untouched. NonFinite and
 * ParseDouble must agree on the spellings of NaN and the infinities, or such a value would not
 * read back.
 */
#include "core/text/TextFormat.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "platform/compat.h"
#include "platform/log.h"

namespace {

constexpr std::string_view kWhitespace = " \t\r\n\v\f";

// The result is a view into `s`, so it lives no longer than the caller's text; text of whitespace
// alone gives an empty view.
std::string_view Trim(std::string_view s) {
  auto b = s.find_first_not_of(kWhitespace);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(kWhitespace);
  return s.substr(b, e - b + 1);
}

// Inserts "," every three digits of the integer part of an unsigned fixed-notation text.
std::string Group(std::string_view digits) {
  auto point = digits.find('.');
  std::string_view whole = digits.substr(0, point);
  std::string out;
  out.reserve(digits.size() + whole.size() / 3);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // The count runs from the right end: in "1234567" a comma goes in where 6 and then 3 digits
    // remain, giving "1,234,567". The test on i keeps a comma from leading a text such as "123".
    if (i > 0 && (whole.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(whole[i]);
  }
  if (point != std::string_view::npos) out.append(digits.substr(point));
  return out;
}

// Points, commas and an exponent's letter and sign are passed over, so it works on a body that is
// already grouped or in exponent form.
bool AllZeroDigits(std::string_view s) {
  for (char c : s)
    if (c >= '1' && c <= '9') return false;
  return true;
}

// A sign is only shown when some digit survived the rounding: -0.001 at two decimals is "0.00".
std::string Signed(bool negative, std::string body) {
  if (negative && !AllZeroDigits(body)) body.insert(body.begin(), '-');
  return body;
}

std::string NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

// Rewrites fmt's exponent with at least three digits and a sign that is always present: 1500 at
// one decimal comes as "1.5e+03" and leaves as "1.5E+003" when `e` is 'E'.
std::string ExponentForm(double value, int decimals, char e) {
  if (!std::isfinite(value)) return NonFinite(value);
  std::string s = fmt::format("{:.{}e}", std::fabs(value), decimals);
  auto epos = s.find('e');
  int exp = std::atoi(s.c_str() + epos + 1);
  std::string out = s.substr(0, epos);
  out.push_back(e);
  out.push_back(exp < 0 ? '-' : '+');
  out.append(fmt::format("{:03d}", std::abs(exp)));
  return Signed(std::signbit(value), out);
}

// Reads the digits after a specifier's letter. No digits give -1, which lets each specifier choose
// its own default; anything but a whole number from 0 to 99 gives nullopt, so "F2x" is refused
// instead of being read as "F2".
std::optional<int> Precision(std::string_view rest) {
  if (rest.empty()) return -1;
  int p = 0;
  auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), p);
  if (ec != std::errc() || ptr != rest.data() + rest.size() || p < 0 || p > 99) return std::nullopt;
  return p;
}

void ReportBroken(std::string_view composite, std::string_view why) {
  engine::log::Error(fmt::format("TextFormat: {} in format \"{}\"", why, composite));
}

}  // namespace

std::string TextFormat::General(double value, int significantDigits) {
  std::string out;
  General(value, out, significantDigits);
  return out;
}

// Writes the shortest form that has at most `significantDigits` digits, plain or with an exponent
// depending on the size of the number. `out` is cleared but keeps its capacity, so a caller that
// reuses one string avoids repeated allocation.
void TextFormat::General(double value, std::string& out, int significantDigits) {
  out.clear();
  if (!std::isfinite(value)) {
    out.append(NonFinite(value));
    return;
  }
  // Negative zero compares equal to 0 as well, so it prints without a sign.
  if (value == 0) {
    out.push_back('0');
    return;
  }
  if (significantDigits <= 0) significantDigits = kDoubleDigits;
  // Worked in buffers on the stack (precision is at most 99 digits), so that only `out` holds memory.
  fmt::memory_buffer s;
  // One digit stands before the point, hence the precision of one less. Rounding happens here,
  // before the exponent is read, so 9.99 at two digits becomes "1.0e+01" and prints as "10".
  fmt::format_to(std::back_inserter(s), "{:.{}e}", std::fabs(value), significantDigits - 1);
  const std::string_view text(s.data(), s.size());
  const auto epos = text.find('e');
  int exp = 0;
  // from_chars does not accept a leading '+', so it is stepped over; a '-' stays and is parsed.
  std::from_chars(text.data() + epos + 1 + (text[epos + 1] == '+'), text.data() + text.size(), exp);
  fmt::memory_buffer digitBuffer;
  for (std::size_t i = 0; i < epos; ++i)
    if (text[i] != '.') digitBuffer.push_back(text[i]);
  // Only the significant digits are kept, without the point or trailing zeros; the exponent alone
  // now says where the point belongs. At least one digit stays, as the branches below read
  // digits[0].
  std::string_view digits(digitBuffer.data(), digitBuffer.size());
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);

  if (value < 0) out.push_back('-');
  // Rounded to 4 digits, 12345 has exponent 4 and prints as "1.234E+04" or "1.235E+04" by its
  // rounding, while 1234 has exponent 3 and stays plain. On the small side 0.0001 is the last
  // power of ten written plainly.
  if (exp >= significantDigits || exp < -4) {
    out.push_back(digits[0]);
    if (digits.size() > 1) out.append(".").append(digits.substr(1));
    out.append(exp < 0 ? "E-" : "E+");
    fmt::format_to(std::back_inserter(out), "{:02d}", std::abs(exp));
  } else if (exp >= 0) {
    // An exponent of 3 means four digits before the point: "12" is filled up to "1200", and
    // "12345" is split into "1234.5".
    std::size_t whole = static_cast<std::size_t>(exp) + 1;
    if (digits.size() <= whole) {
      out.append(digits).append(whole - digits.size(), '0');
    } else {
      out.append(digits.substr(0, whole)).append(".").append(digits.substr(whole));
    }
  } else {
    // For 0.0012 the exponent is -3, so two zeros go between the point and "12".
    out.append("0.").append(static_cast<std::size_t>(-exp - 1), '0').append(digits);
  }
}

std::string TextFormat::Fixed(double value, int decimals, bool groupSeparators) {
  if (!std::isfinite(value)) return NonFinite(value);
  std::string body = fmt::format("{:.{}f}", std::fabs(value), decimals);
  if (groupSeparators) body = Group(body);
  return Signed(std::signbit(value), std::move(body));
}

std::string TextFormat::Percent(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  // Rounded on the exact decimal expansion two places further, then the point moves: multiplying the
  // double by 100 first would round twice.
  std::string s = fmt::format("{:.{}f}", std::fabs(value), decimals + 2);
  // There is a point to find even at zero decimals, since the text was made with two more places
  // than asked for.
  auto point = s.find('.');
  std::string digits = s.substr(0, point) + s.substr(point + 1);
  // Moves the point two places right: 0.123 at one decimal gives the digits "0123", whose first
  // three, "012", become "12" once leading zeros go, and the rest follows the point, for "12.3%".
  std::size_t whole = point + 2;
  std::string body = digits.substr(0, whole);
  while (body.size() > 1 && body[0] == '0') body.erase(0, 1);
  if (decimals > 0) body.append(".").append(digits, whole);
  body = Group(body);
  return Signed(std::signbit(value), std::move(body)) + "%";
}

std::string TextFormat::Digits(std::int64_t value, int minDigits) {
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude does
  // not fit the signed type. The minus is added after padding, so `minDigits` counts digits only:
  // -5 at three digits is "-005".
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string body = fmt::format("{:0{}d}", magnitude, minDigits < 1 ? 1 : minDigits);
  return value < 0 ? "-" + body : body;
}

// Converts one argument by its specifier. Texts and bools return before the specifier is looked
// at; for numbers, a specifier that is unknown or does not suit the kind is logged and the plain
// form is used, so the caller still gets the value.
std::string TextFormat::FormatArg(const TextArg& arg, std::string_view specifier) {
  const auto& v = arg.value();
  if (const auto* s = std::get_if<std::string>(&v)) return *s;  // texts ignore specifiers
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";

  const bool isFloat = std::holds_alternative<float>(v);
  const bool isDouble = std::holds_alternative<double>(v);
  const bool isInteger = !isFloat && !isDouble;
  auto asDouble = [&]() -> double {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* f = std::get_if<float>(&v)) return *f;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    return static_cast<double>(std::get<std::uint64_t>(v));
  };
  auto plain = [&]() -> std::string {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* u = std::get_if<std::uint64_t>(&v)) return std::to_string(*u);
    if (isFloat) return General(std::get<float>(v));
    return General(std::get<double>(v));
  };

  if (specifier.empty()) return plain();
  const char letter = specifier[0];
  const auto precision = Precision(specifier.substr(1));
  if (!precision) {
    engine::log::Error(fmt::format("TextFormat: unknown specifier \"{}\"", specifier));
    return plain();
  }
  const int p = *precision;
  switch (letter) {
    case 'D':
    case 'd':
      if (const auto* i = std::get_if<std::int64_t>(&v)) return Digits(*i, p < 0 ? 1 : p);
      if (const auto* u = std::get_if<std::uint64_t>(&v)) return fmt::format("{:0{}d}", *u, p < 1 ? 1 : p);
      engine::log::Error(fmt::format("TextFormat: specifier \"{}\" needs a whole number", specifier));
      return plain();
    case 'X':
    case 'x': {
      if (!isInteger) {
        engine::log::Error(fmt::format("TextFormat: specifier \"{}\" needs a whole number", specifier));
        return plain();
      }
      // A negative number shows its two's complement bits in 64-bit width, so -1 prints as sixteen
      // f digits whatever the size of the original integer type.
      std::uint64_t bits = std::holds_alternative<std::int64_t>(v) ? static_cast<std::uint64_t>(std::get<std::int64_t>(v))
                                                                    : std::get<std::uint64_t>(v);
      return letter == 'X' ? fmt::format("{:0{}X}", bits, p < 1 ? 1 : p) : fmt::format("{:0{}x}", bits, p < 1 ? 1 : p);
    }
    case 'F':
    case 'f':
      return Fixed(asDouble(), p < 0 ? 2 : p);
    case 'N':
    case 'n':
      return Fixed(asDouble(), p < 0 ? 2 : p, true);
    case 'P':
    case 'p':
      return Percent(asDouble(), p < 0 ? 2 : p);
    case 'E':
    case 'e':
      return ExponentForm(asDouble(), p < 0 ? 6 : p, letter);
    case 'G':
    case 'g':
      // Whole numbers ignore the precision here and keep all their digits; only a float or double
      // is rounded to p significant digits.
      if (isInteger || p <= 0) return plain();
      return General(asDouble(), p);
    default:
      engine::log::Error(fmt::format("TextFormat: unknown specifier \"{}\"", specifier));
      return plain();
  }
}

// Placeholders have the shape {index,alignment:specifier}, the last two parts optional. Doubled
// braces stand for a single literal one.
std::string TextFormat::Format(std::string_view composite, std::span<const TextArg> args) {
  // Nothing reserved up front: most texts ("3/10", "+25") fit inside the string itself, and a guess
  // at the length would send every one of them to the heap.
  std::string out;
  // One log line per call at most, however many placeholders are broken.
  bool reported = false;
  auto broken = [&](std::string_view why) {
    if (!reported) ReportBroken(composite, why);
    reported = true;
  };

  std::size_t i = 0;
  while (i < composite.size()) {
    char c = composite[i];
    if (c == '}') {
      if (i + 1 < composite.size() && composite[i + 1] == '}') {
        out.push_back('}');
        i += 2;
      } else {
        broken("a lone '}'");
        out.push_back('}');
        ++i;
      }
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < composite.size() && composite[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    auto close = composite.find('}', i);
    if (close == std::string_view::npos) {
      broken("an unclosed '{'");
      out.append(composite.substr(i));
      break;
    }
    std::string_view item = composite.substr(i + 1, close - i - 1);
    std::string_view specifier;
    // The specifier is cut off before the comma is looked for, so a comma counts as an alignment
    // only when it stands before the colon.
    if (auto colon = item.find(':'); colon != std::string_view::npos) {
      specifier = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    bool ok = true;
    if (auto comma = item.find(','); comma != std::string_view::npos) {
      std::string_view a = Trim(item.substr(comma + 1));
      auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
      ok = !a.empty() && ec == std::errc() && p == a.data() + a.size();
      item = item.substr(0, comma);
    }
    item = Trim(item);
    // The unsigned type makes from_chars refuse a minus sign, and the end check refuses trailing
    // characters, so neither "{-1}" nor "{0x}" passes as an index.
    std::size_t index = 0;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
    ok = ok && !item.empty() && ec == std::errc() && p == item.data() + item.size();
    if (!ok || index >= args.size()) {
      broken(ok ? fmt::format("argument {{{}}} of {} given", index, args.size()) : "a malformed placeholder");
      // The placeholder is copied as written, braces included, so the fault is visible in the text
      // and the rest is still filled in.
      out.append(composite.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    std::string text = FormatArg(args[index], specifier);
    // The alignment is a minimum width, and longer text is never cut. A positive one pads on the
    // left: "{0,5:F1}" with 12.34 gives one space and "12.3"; a negative one pads on the right.
    std::size_t width = static_cast<std::size_t>(std::abs(alignment));
    if (text.size() < width) {
      if (alignment > 0) out.append(width - text.size(), ' ');
      out.append(text);
      if (alignment < 0) out.append(width - text.size(), ' ');
    } else {
      out.append(text);
    }
    i = close + 1;
  }
  return out;
}

bool TextFormat::ParseLong(std::string_view text, std::int64_t& out) {
  std::string_view s = Trim(text);
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    // With the '+' removed, from_chars would take "+-5" as -5, so a second sign is refused here.
    if (!s.empty() && s[0] == '-') return false;
  }
  if (s.empty()) return false;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Overflow and leftover characters both fail, so "12a" is not read as 12.
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  out = v;
  return true;
}

bool TextFormat::ParseDouble(std::string_view text, double& out) {
  std::string_view s = Trim(text);
  bool negative = false;
  std::string_view body = s;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity" || body == "\u221E") {
    out = negative ? -INFINITY : INFINITY;
    return true;
  }
  // Compared with the sign still in place, so "NaN" is accepted but "-NaN" is not.
  if (s == "NaN") {
    out = NAN;
    return true;
  }
  // Digits, one point, an exponent; group separators are accepted before the point only.
  std::string clean;
  // Builds a copy in the form the converter gets: no leading '+', no commas, a lower-case 'e' and
  // no '+' in the exponent. "+1,234.5E+3" becomes "1234.5e3".
  clean.reserve(body.size() + 1);
  if (negative) clean.push_back('-');
  bool seenPoint = false, seenExp = false, seenDigit = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c >= '0' && c <= '9') {
      seenDigit = true;
      clean.push_back(c);
    } else if (c == ',' && !seenPoint && !seenExp && seenDigit) {
      continue;
    } else if (c == '.' && !seenPoint && !seenExp) {
      seenPoint = true;
      clean.push_back(c);
    } else if ((c == 'e' || c == 'E') && !seenExp && seenDigit) {
      seenExp = true;
      clean.push_back('e');
      if (i + 1 < body.size() && (body[i + 1] == '+' || body[i + 1] == '-')) {
        if (body[i + 1] == '-') clean.push_back('-');
        ++i;
      }
    } else {
      return false;
    }
  }
  // Refuses empty text and a lone sign or point before any conversion is tried.
  if (!seenDigit) return false;
  double v = 0;
  if (!engine::compat::FromCharsDouble(clean.data(), clean.data() + clean.size(), v)) return false;
  out = v;
  return true;
}
