#pragma once
// Pictures by image name (icons, buttons, item pictures).
#include "core/config/BaseStrConfigurationTable.h"
#include "core/config/SpriteInfo.h"

class SpriteConfig : public BaseStrConfigurationTable<SpriteInfo> {
  TIDY_TYPE_NAME("SpriteConfig")

 public:
  ~SpriteConfig() override;
};
