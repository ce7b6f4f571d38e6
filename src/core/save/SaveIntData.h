#pragma once
// A persistent 32-bit integer, stored as an integer.
#include <string>

#include "core/save/SaveData.h"

class SaveIntData final : public SaveData<int> {
  TIDY_TYPE_NAME("SaveIntData")

 public:
  SaveIntData(std::string key, int defaultValue, EventEnum eventType = EventEnum::None);
  void SetLocalValue() override;

 protected:
  int GetLocalValue(const int& fallback) const override;
};
