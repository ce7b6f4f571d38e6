/*
 * Writes a float in the store's own float kind and reads it back through StoredValue::Real.
 */
#include "core/save/SaveFloatData.h"

#include "core/save/LocalSave.h"
#include "core/save/StoredValue.h"

SaveFloatData::SaveFloatData(std::string key, float defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}
void SaveFloatData::SetLocalValue() { LocalSave::SetFloat(saveKey, data); }
float SaveFloatData::GetLocalValue(const float& fallback) const {
  const auto stored = StoredValue::Real(*this, saveKey, true);
  // Narrowing is exact here, because `true` made Real refuse numbers a float cannot hold.
  return stored ? static_cast<float>(*stored) : fallback;
}
