#include "core/save/SaveIntData.h"

#include "core/save/LocalSave.h"

SaveIntData::SaveIntData(std::string key, int defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}
void SaveIntData::SetLocalValue() { LocalSave::SetInt(saveKey, data); }
int SaveIntData::GetLocalValue(const int& fallback) const { return LocalSave::GetInt(saveKey, fallback); }
