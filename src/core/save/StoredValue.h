#pragma once
// Reading a stored entry whatever kind it was written as. The store keeps ints, floats and texts; a
// value may find its key holding another kind (an old build, a hand edit, a damaged file). Where the
// entry converts without loss (an integer read as a double, a numeric text read as a number) it is
// taken, with a warning naming the key; where it does not, the row is set aside in the save's table
// of rejected rows before anything can write the key again, and the caller uses its default.
//
//   if (auto v = StoredValue::Whole(*this, saveKey, INT_MIN, INT_MAX, engine::PrefsKind::Int)) return int(*v);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs.h"

class LogClass;

namespace StoredValue {

// Absent: nullopt, silently. Otherwise the value, or nullopt after the log line and the set-aside.
// `native` is the kind the value writes itself as; any other kind read is logged as a conversion.
std::optional<std::int64_t> Whole(const LogClass& owner, const std::string& key, std::int64_t min, std::int64_t max,
                                  engine::PrefsKind native);
// `single`: the value must also survive a trip through a float.
std::optional<double> Real(const LogClass& owner, const std::string& key, bool single);
std::optional<std::string> Text(const LogClass& owner, const std::string& key);

// Logs why the entry under `key` is not used and sets the row aside. `shown` is the stored text.
void Reject(const LogClass& owner, const std::string& key, std::string_view shown, std::string_view why,
            std::string_view usedInstead);

// A stored text as it may appear in a log line: the first few hundred characters and the length.
std::string Clip(std::string_view text);

}  // namespace StoredValue
