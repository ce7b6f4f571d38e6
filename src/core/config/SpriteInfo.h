#pragma once
// A row of SpriteConfig: a picture by image name.
#include <string>

#include "core/config/BaseConfig.h"
#include "core/config/SpriteRef.h"

class SpriteInfo : public BaseStrConfig {
 public:
  std::string ImageName;
  SpriteRef ImageSprite;
  std::string Explain;  // designer note

  std::string GetStrKey() const override { return ImageName; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ImageName", ImageName);
    v.Field("ImageSprite", ImageSprite.path);
    v.Field("Explain", Explain);
  }
};
