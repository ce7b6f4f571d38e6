/*
 * Writes an int in the store's integer kind and reads it back through StoredValue::Whole.
 */
#include "core/save/SaveIntData.h"

#include <climits>
#include <cstdint>

#include "core/save/LocalSave.h"
#include "core/save/StoredValue.h"

SaveIntData::SaveIntData(std::string key, int defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}
void SaveIntData::SetLocalValue() { LocalSave::SetInt(saveKey, data); }
int SaveIntData::GetLocalValue(const int& fallback) const {
  const auto stored = StoredValue::Whole(*this, saveKey, INT_MIN, INT_MAX, engine::PrefsKind::Int);
  // The cast cannot truncate, as Whole refuses what lies outside the int range: a stored text
  // "3000000000" gives the default.
  return stored ? static_cast<int>(*stored) : fallback;
}
