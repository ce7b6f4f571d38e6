#pragma once
// One entry of the preference store: the three kinds the save format knows.
#include <string>
#include <variant>

namespace engine {

// The index of each alternative is its `kind` column in the file: 0 int, 1 float, 2 string.
using PrefsValue = std::variant<int, float, std::string>;

}  // namespace engine
