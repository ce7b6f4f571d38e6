#pragma once
// A persistent double, stored as text in the general number format with at most 15 significant
// digits: amounts keep 15 digits across a save and a reload.
#include <string>

#include "core/save/SaveData.h"

class SaveDoubleData final : public SaveData<double> {
  TIDY_TYPE_NAME("SaveDoubleData")

 public:
  SaveDoubleData(std::string key, double defaultValue, EventEnum eventType = EventEnum::None);
  void SetLocalValue() override;

 protected:
  double GetLocalValue(const double& fallback) const override;
};
