#pragma once
// A persistent enumeration, stored as its enumerator's name ("GuideInfo" -> "Step3"), so that saves
// survive a renumbering of the enumeration. T needs TIDY_ENUM_NAMES.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "core/save/LocalSave.h"
#include "core/save/SaveData.h"
#include "core/save/StoredValue.h"
#include "core/text/TextFormat.h"
#include "platform/enum_names.h"

template <class T>
  requires(std::is_enum_v<T> && engine::HasEnumNames<T>)
class SaveEnumData final : public SaveData<T> {
  TIDY_TYPE_NAME("SaveEnumData")

 public:
  SaveEnumData(std::string key, T defaultValue, EventEnum eventType = EventEnum::None)
      : SaveData<T>(std::move(key), defaultValue, eventType) {
    this->Load();
  }

  void SetLocalValue() override { LocalSave::SetString(this->saveKey, engine::EnumName(this->data)); }

 protected:
  T GetLocalValue(const T& fallback) const override {
    using Underlying = std::underlying_type_t<T>;
    const engine::PrefsKind kind = LocalSave::KindOf(this->saveKey);
    if (kind == engine::PrefsKind::None) return fallback;
    if (kind != engine::PrefsKind::String) {
      // A number stored as such converts when the enumeration's type holds it.
      if (auto number = StoredValue::Whole(*this, this->saveKey, std::numeric_limits<Underlying>::min(),
                                           std::numeric_limits<Underlying>::max(), engine::PrefsKind::String))
        return static_cast<T>(static_cast<Underlying>(*number));
      return fallback;
    }
    std::string text = LocalSave::GetString(this->saveKey, engine::EnumName(fallback));
    if (auto named = engine::EnumFromName<T>(text)) return *named;
    // A value without a name was written as its number; reading it back must give the same value.
    // A number the enumeration's type cannot hold is damage, not a value: it would wrap silently.
    std::int64_t number = 0;
    if (TextFormat::ParseLong(text, number) && text.find_first_not_of("-0123456789") == std::string::npos &&
        std::in_range<Underlying>(number))
      return static_cast<T>(static_cast<Underlying>(number));
    this->ErrLog("枚举转换发送错误 stringValue:" + StoredValue::Clip(text));
    LocalSave::SetAside(this->saveKey, "not a name of the enumeration");
    return fallback;
  }
};
