#include "core/save/SaveLongData.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "core/save/LocalSave.h"
#include "core/save/StoredValue.h"
#include "core/text/TextFormat.h"

SaveLongData::SaveLongData(std::string key, std::int64_t defaultValue, EventEnum eventType)
    : SaveData(std::move(key), defaultValue, eventType) {
  Load();
}

void SaveLongData::SetLocalValue() {
  // Twenty characters hold any 64-bit number; built on the stack, as the text is copied by the store.
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, data).ptr;
  LocalSave::SetString(saveKey, std::string_view(text, std::size_t(end - text)));
}

std::int64_t SaveLongData::GetLocalValue(const std::int64_t& fallback) const {
  // Text that is no whole number is set aside, so the original stays available to whoever looks
  // into the file after the value is next written.
  const auto stored = StoredValue::Whole(*this, saveKey, INT64_MIN, INT64_MAX, engine::PrefsKind::String);
  return stored.value_or(fallback);
}
