/*
 * Walks the row array and fills the caller's table through two callbacks, without knowing the row
 * type.
 */
#include "core/config/ConfigRows.h"

#include <nlohmann/json.hpp>

#include "platform/resources.h"
#include "platform/log.h"

bool ConfigRows::Read(const nlohmann::json& json, const std::string& file, const std::function<BaseConfig&()>& addRow,
                      const std::function<void()>& dropRow) {
  auto it = json.find("tableList");
  if (it == json.end()) return true;  // an empty table
  if (!it->is_array()) {
    engine::log::Error("ConfigManager: " + file + ": \"tableList\" must be a list of rows; the asset is skipped");
    return false;
  }
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& element = (*it)[i];
    // Counts positions in the file, not in the table: if row 1 is dropped, row 2 of the file
    // becomes the table's index 1.
    const std::string where = "row " + std::to_string(i);
    if (!element.is_object()) {
      engine::log::Error("ConfigManager: " + file + ": " + where + " is not an object; the row is skipped");
      continue;
    }
    BaseConfig& row = addRow();
    engine::JsonFieldReader reader(element, "ConfigManager", file, where, "the row is skipped");
    row.Fields(reader);
    reader.ReportUnknown();
    // The row was filled in place, so a failed one must go before the next addRow.
    if (reader.failed()) dropRow();
  }
  return true;
}
