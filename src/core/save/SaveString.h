/*
 * Gives SaveData a text encoding; setting an equal text marks nothing dirty and emits no event.
 */
#pragma once
// A persistent text, stored as text.
#include <string>

#include "core/save/SaveData.h"

class SaveString final : public SaveData<std::string> {
  TIDY_TYPE_NAME("SaveString")

 public:
  SaveString(std::string key, std::string defaultValue, EventEnum eventType = EventEnum::None);
  void SetLocalValue() override;

 protected:
  std::string GetLocalValue(const std::string& fallback) const override;
};
