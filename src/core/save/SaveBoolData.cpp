/*
 * Reads a bool from its stored integer at construction, and marks a value that was neither 0 nor 1
 * to be written back as 0.
 */
#include "core/save/SaveBoolData.h"

#include <climits>
#include <cstdint>

#include "core/save/LocalSave.h"
#include "core/save/StoredValue.h"
#include "core/text/TextFormat.h"

SaveBoolData::SaveBoolData(std::string key, bool defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
  if (rewrite) MarkNeedSave();  // what was used is what the save holds from now on: said once
}
void SaveBoolData::SetLocalValue() { LocalSave::SetBool(saveKey, data); }
bool SaveBoolData::GetLocalValue(const bool& fallback) const {
  const auto stored = StoredValue::Whole(*this, saveKey, INT_MIN, INT_MAX, engine::PrefsKind::Int);
  if (!stored) return fallback;
  if (*stored != 0 && *stored != 1) {
    ErrLog(TextFormat::Format("saved value {0} is neither 0 nor 1; using 0", *stored));
    // This read is const, so it only leaves a flag; the constructor marks the value once Load has
    // stored the result.
    rewrite = true;
  }
  return *stored == 1;
}
