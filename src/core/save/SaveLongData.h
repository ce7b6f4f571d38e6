#pragma once
// A persistent 64-bit integer, stored as decimal text (the store has no 64-bit kind).
#include <cstdint>
#include <string>

#include "core/save/SaveData.h"

class SaveLongData final : public SaveData<std::int64_t> {
  TIDY_TYPE_NAME("SaveLongData")

 public:
  SaveLongData(std::string key, std::int64_t defaultValue, EventEnum eventType = EventEnum::None);
  void SetLocalValue() override;

 protected:
  std::int64_t GetLocalValue(const std::int64_t& fallback) const override;
};
