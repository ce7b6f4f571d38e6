#pragma once
// A persistent bool, stored as the integer 1 or 0; any stored integer but 1 reads as false (one line
// for one that is neither, which is then written back as 0).
#include <string>

#include "core/save/SaveData.h"

class SaveBoolData final : public SaveData<bool> {
  TIDY_TYPE_NAME("SaveBoolData")

 public:
  SaveBoolData(std::string key, bool defaultValue, EventEnum eventType = EventEnum::None);
  void SetLocalValue() override;

 protected:
  bool GetLocalValue(const bool& fallback) const override;

 private:
  mutable bool rewrite = false;  // the loaded integer was neither 0 nor 1
};
