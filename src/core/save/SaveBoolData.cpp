/*
 * Stores a bool through the store's integer kind and reads it back by way of StoredValue::Whole.
 */
#include "core/save/SaveBoolData.h"

#include <climits>
#include <cstdint>

#include "core/save/LocalSave.h"
#include "core/save/StoredValue.h"

SaveBoolData::SaveBoolData(std::string key, bool defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}
void SaveBoolData::SetLocalValue() { LocalSave::SetBool(saveKey, data); }
bool SaveBoolData::GetLocalValue(const bool& fallback) const {
  // The whole int range is accepted, so a stored 2 reads as false instead of being rejected for
  // the default.
  const auto stored = StoredValue::Whole(*this, saveKey, INT_MIN, INT_MAX, engine::PrefsKind::Int);
  return stored ? *stored == 1 : fallback;
}
