/*
 * Writes a text as it is and loads it through StoredValue::Text.
 */
#include "core/save/SaveString.h"

#include "core/save/LocalSave.h"
#include "core/save/StoredValue.h"

SaveString::SaveString(std::string key, std::string defaultValue, EventEnum eventType)
    : SaveData(std::move(key), std::move(defaultValue), eventType) {
  Load();
}
void SaveString::SetLocalValue() { LocalSave::SetString(saveKey, data); }
std::string SaveString::GetLocalValue(const std::string& fallback) const {
  // An empty stored text is a value too and does not give the fallback.
  return StoredValue::Text(*this, saveKey).value_or(fallback);
}
