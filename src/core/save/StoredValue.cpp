/*
 * Turns a stored entry into the number or text its owner wants, whatever kind it has. Whole, Real
 * and Text first ask for the entry's kind, which decides the getter to call, and then convert. A
 * converted value of a foreign kind is returned with a warning. In Whole and Real, one that does
 * not convert or fit goes through Reject, and the owner gets nullopt.
 */
#include "core/save/StoredValue.h"

#include <cmath>
#include <limits>

#include "core/LogClass.h"
#include "core/save/LocalSave.h"
#include "core/text/TextFormat.h"

namespace StoredValue {
namespace {

using engine::PrefsKind;

constexpr std::size_t kShownCharacters = 200;

const char* KindName(PrefsKind kind) {
  switch (kind) {
    case PrefsKind::Int: return "an integer";
    case PrefsKind::Float: return "a float";
    case PrefsKind::String: return "a text";
    default: return "nothing";
  }
}

std::string Shown(const std::string& key, PrefsKind kind) {
  switch (kind) {
    case PrefsKind::Int: return std::to_string(LocalSave::GetInt(key, 0));
    case PrefsKind::Float: return TextFormat::General(LocalSave::GetFloat(key, 0));
    default: return "\"" + Clip(LocalSave::GetString(key, "")) + "\"";
  }
}

// Only logs: the row keeps its kind until the owner next writes its value, so the warning comes
// back at each load until then.
void Converted(const LogClass& owner, const std::string& key, PrefsKind kind, const std::string& read) {
  owner.WarnLog("stored as " + std::string(KindName(kind)) + " " + Shown(key, kind) + "; read as " + read);
}

}  // namespace

std::string Clip(std::string_view text) {
  if (text.size() <= kShownCharacters) return std::string(text);
  // A text of 250 characters gives its first 200, then "... (250 characters)".
  return std::string(text.substr(0, kShownCharacters)) + "... (" + std::to_string(text.size()) + " characters)";
}

// Does not choose the replacement value: `usedInstead` is only wording for the log line, and the
// caller must return its own default.
void Reject(const LogClass& owner, const std::string& key, std::string_view shown, std::string_view why,
            std::string_view usedInstead) {
  owner.ErrLog(std::string(shown) + " " + std::string(why) + "; using " + std::string(usedInstead) +
               "; the row is kept in the save's table 'rejected'");
  LocalSave::SetAside(key, why);
}

std::optional<std::int64_t> Whole(const LogClass& owner, const std::string& key, std::int64_t min, std::int64_t max,
                                  PrefsKind native) {
  const PrefsKind kind = LocalSave::KindOf(key);
  std::optional<std::int64_t> value;
  switch (kind) {
    case PrefsKind::None: return std::nullopt;
    case PrefsKind::Int: value = LocalSave::GetInt(key, 0); break;
    case PrefsKind::Float: {
      const double f = LocalSave::GetFloat(key, 0);
      // The finite test comes first, then the one for fractions: 3.0 reads as 3, while 3.5 leaves
      // `value` empty. The bound stays just under 2^63 (about 9.22e18), because converting a
      // double beyond the 64-bit range is undefined.
      if (std::isfinite(f) && f == std::trunc(f) && std::fabs(f) < 9.2e18) value = static_cast<std::int64_t>(f);
      break;
    }
    case PrefsKind::String: {
      std::int64_t parsed = 0;
      const std::string text = LocalSave::GetString(key, "");
      if (TextFormat::ParseLong(text, parsed)) value = parsed;
      break;
    }
  }
  // An empty `value` means that an entry exists but did not convert, since an absent key has
  // already returned.
  if (!value || *value < min || *value > max) {
    Reject(owner, key, "stored " + std::string(KindName(kind)) + " " + Shown(key, kind),
           "cannot be read as a whole number from " + std::to_string(min) + " to " + std::to_string(max), "the default");
    return std::nullopt;
  }
  if (kind != native) Converted(owner, key, kind, std::to_string(*value));
  return value;
}

std::optional<double> Real(const LogClass& owner, const std::string& key, bool single) {
  const PrefsKind kind = LocalSave::KindOf(key);
  std::optional<double> value;
  switch (kind) {
    case PrefsKind::None: return std::nullopt;
    case PrefsKind::Int: value = LocalSave::GetInt(key, 0); break;
    case PrefsKind::Float: value = LocalSave::GetFloat(key, 0); break;
    case PrefsKind::String: {
      double parsed = 0;
      if (TextFormat::ParseDouble(LocalSave::GetString(key, ""), parsed)) value = parsed;
      break;
    }
  }
  // NaN needs its own test, as it never equals itself. With `single`, a stored integer 16777217 is
  // refused, because its nearest float is 16777216.
  const bool fits = value && (!single || std::isnan(*value) || static_cast<double>(static_cast<float>(*value)) == *value);
  if (!fits) {
    Reject(owner, key, "stored " + std::string(KindName(kind)) + " " + Shown(key, kind),
           single ? "cannot be read as a float" : "cannot be read as a number", "the default");
    return std::nullopt;
  }
  const bool native = single ? kind == PrefsKind::Float : kind == PrefsKind::String;
  if (!native) Converted(owner, key, kind, TextFormat::General(*value));
  return value;
}

// Rejects nothing, as each of the three kinds has a text form: an integer 7 becomes "7", with a
// warning.
std::optional<std::string> Text(const LogClass& owner, const std::string& key) {
  const PrefsKind kind = LocalSave::KindOf(key);
  switch (kind) {
    case PrefsKind::None: return std::nullopt;
    case PrefsKind::String: return LocalSave::GetString(key, "");
    case PrefsKind::Int: {
      std::string text = std::to_string(LocalSave::GetInt(key, 0));
      Converted(owner, key, kind, "\"" + text + "\"");
      return text;
    }
    case PrefsKind::Float: {
      std::string text = TextFormat::General(LocalSave::GetFloat(key, 0));
      Converted(owner, key, kind, "\"" + text + "\"");
      return text;
    }
  }
  return std::nullopt;
}

}  // namespace StoredValue
