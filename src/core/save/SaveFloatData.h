/*
 * Joins the change tracking of SaveData to the store's float kind, with the stored value loaded
 * during construction.
 */
#pragma once
// A persistent float, stored as a float.
#include <string>

#include "core/save/SaveData.h"

class SaveFloatData final : public SaveData<float> {
  TIDY_TYPE_NAME("SaveFloatData")

 public:
  SaveFloatData(std::string key, float defaultValue, EventEnum eventType = EventEnum::None);
  void SetLocalValue() override;

 protected:
  float GetLocalValue(const float& fallback) const override;
};
