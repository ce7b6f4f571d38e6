#pragma once
// Reads the "tableList" array of a table asset row by row. A row with a field of the wrong type is
// dropped (one error line per bad field, naming file, row and field); the other rows load.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/config/BaseConfig.h"

class ConfigRows {
 public:
  // `addRow` appends a default row and returns it; `dropRow` removes the row just appended.
  // False when "tableList" is present but not an array (the asset is then unusable).
  static bool Read(const nlohmann::json& json, const std::string& file, const std::function<BaseConfig&()>& addRow,
                   const std::function<void()>& dropRow);
};
