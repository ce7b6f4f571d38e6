#include "core/save/SaveBoolData.h"

#include "core/save/LocalSave.h"

SaveBoolData::SaveBoolData(std::string key, bool defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}
void SaveBoolData::SetLocalValue() { LocalSave::SetBool(saveKey, data); }
bool SaveBoolData::GetLocalValue(const bool& fallback) const { return LocalSave::GetBool(saveKey, fallback); }
