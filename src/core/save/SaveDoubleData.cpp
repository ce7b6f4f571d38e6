#include "core/save/SaveDoubleData.h"

#include "core/save/LocalSave.h"
#include "core/save/StoredValue.h"
#include "core/text/TextFormat.h"

SaveDoubleData::SaveDoubleData(std::string key, double defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}

void SaveDoubleData::SetLocalValue() {
  // One text for every value, written on the frame thread only: it keeps its capacity, so a value that
  // changes every frame (the gold) is written without a heap call.
  static std::string text;
  TextFormat::General(data, text);
  LocalSave::SetString(saveKey, text);
}

double SaveDoubleData::GetLocalValue(const double& fallback) const {
  // An absent key gives the default as a save and a reload would: through its text form.
  double viaText = fallback;
  if (!LocalSave::HasKey(saveKey)) return TextFormat::ParseDouble(TextFormat::General(fallback), viaText) ? viaText : fallback;
  return StoredValue::Real(*this, saveKey, false).value_or(fallback);
}
