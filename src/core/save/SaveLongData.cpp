#include "core/save/SaveLongData.h"

#include "core/save/LocalSave.h"
#include "core/text/TextFormat.h"

SaveLongData::SaveLongData(std::string key, std::int64_t defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}

void SaveLongData::SetLocalValue() { LocalSave::SetString(saveKey, std::to_string(data)); }

std::int64_t SaveLongData::GetLocalValue(const std::int64_t& fallback) const {
  if (!LocalSave::HasKey(saveKey)) return fallback;
  std::string text = LocalSave::GetString(saveKey, std::to_string(fallback));
  std::int64_t value = fallback;
  // The game never writes such text; a damaged save keeps it until the value is next written, so the
  // original stays available to whoever looks into the file.
  if (!TextFormat::ParseLong(text, value)) {
    ErrLog("stored text is not a whole number: \"" + text + "\", using the default " + std::to_string(fallback));
    return fallback;
  }
  return value;
}
