#include "core/save/SaveDoubleData.h"

#include "core/save/LocalSave.h"
#include "core/text/TextFormat.h"

SaveDoubleData::SaveDoubleData(std::string key, double defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}

void SaveDoubleData::SetLocalValue() { LocalSave::SetString(saveKey, TextFormat::General(data)); }

double SaveDoubleData::GetLocalValue(const double& fallback) const {
  std::string text = LocalSave::GetString(saveKey, TextFormat::General(fallback));
  double value = fallback;
  if (!TextFormat::ParseDouble(text, value)) {
    // Left in the store until the value is next written (see SaveLongData).
    ErrLog("stored text is not a number: \"" + text + "\", using the default " + TextFormat::General(fallback));
    return fallback;
  }
  return value;
}
