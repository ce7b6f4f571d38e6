#pragma once
// One persistent field of a model: read from the store when constructed, kept in memory, marked dirty
// when it changes, and written back by the end-of-frame flush. Each concrete type (SaveIntData, ...)
// fixes the store encoding.
//
//   SaveDoubleData gold("Player_Gold_World_1", 0, EventEnum::GoldChange);
//   gold.SetValue(gold.Data() + 5);   // emits GoldChange(key, new, new); written at the frame's end
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/events/EventEnum.h"
#include "core/events/EventManager.h"
#include "core/save/BaseSaveData.h"
#include "core/text/TextFormat.h"

template <class T>
class SaveData : public BaseSaveData {
 public:
  const T& Data() const { return data; }
  const std::string& SaveKey() const { return saveKey; }
  const T& DefaultValue() const { return defaultValue; }
  EventEnum ChangeEvent() const { return changeEvent; }

  void SetValue(T value) {
    if constexpr (std::is_arithmetic_v<T>) {
      // A capped value stays under its cap in play too, not only when loaded.
      if (hasRange && value > rangeMax) value = rangeMax;
    }
    if (IsSame(data, value)) return;
    data = std::move(value);
    MarkNeedSave();
    if (changeEvent == EventEnum::None) return;
    // Listeners get this change's value even if one of them sets the value again while it runs.
    const T changed = data;
    EventManager::Instance().EmitEvent(changeEvent, saveKey, changed, changed);
  }

  // Writes the value as it stands at the end of the frame, changed or not: a default worked out at
  // construction (a target from the income of that moment) is then the one the next start reads.
  void Keep() { MarkNeedSave(); }

  void OnUpdate() override {
    if (!isNeedSave) return;
    isNeedSave = false;
    SetLocalValue();
  }

  void DeleteAll() override { data = GetLocalValue(defaultValue); }

  // Holds the loaded value to [min, max] (a NaN counts as below): one log line naming the key, the
  // value and what is used instead, which is written back at the next flush. No change event: this
  // is the value as loaded, not a change. Every later SetValue is held to the maximum as well, without
  // a line (reaching a cap in play is no fault). True when the value was already in range.
  bool HoldToRange(const T& min, const T& max)
    requires std::is_arithmetic_v<T>
  {
    hasRange = true;
    rangeMax = max;
    if (data >= min && data <= max) return true;
    const T used = data > max ? max : min;
    ErrLog(TextFormat::Format("saved value {0} is out of range ({1} to {2}); using {3}", data, min, max, used));
    data = used;
    MarkNeedSave();
    return false;
  }

  // A loaded value the game cannot use (not one of the values it means): one line naming the key, the
  // value, why and what is used instead, which is written back at the next flush.
  void ReplaceLoaded(const T& used, std::string_view why) {
    ErrLog(TextFormat::Format("saved value {0} {1}; using {2}", data, why, used));
    data = used;
    MarkNeedSave();
  }

 protected:
  // The store is read by the concrete constructor (Load), once the encoding's overrides exist.
  SaveData(std::string key, T defaultValue, EventEnum eventType)
      : changeEvent(eventType), saveKey(std::move(key)), data(defaultValue), defaultValue(std::move(defaultValue)) {
    logName = saveKey;
  }

  void Load() { data = GetLocalValue(defaultValue); }
  void SetData(T value) { data = std::move(value); }

  // The stored value, or `fallback` when the store has no entry for the key.
  virtual T GetLocalValue(const T& fallback) const = 0;
  virtual bool IsSame(const T& a, const T& b) const { return a == b; }

  EventEnum changeEvent;
  std::string saveKey;
  T data;
  T defaultValue;
  bool hasRange = false;
  T rangeMax{};
};
