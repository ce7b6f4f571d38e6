#pragma once
// The sounds the code can play by name.
#include "core/config/BaseStrConfigurationTable.h"
#include "core/sound/SoundInfo.h"

class Sound : public BaseStrConfigurationTable<SoundInfo> {
  TIDY_TYPE_NAME("Sound")

 public:
  ~Sound() override;
};
