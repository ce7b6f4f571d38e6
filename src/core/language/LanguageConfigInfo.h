#pragma once
// A row of LanguageConfig: one text in Chinese and in English.
#include <string>

#include "core/config/BaseConfig.h"

class LanguageConfigInfo : public BaseStrConfig {
 public:
  std::string key;
  std::string zh;
  std::string en;

  std::string GetStrKey() const override { return key; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("key", key);
    v.Field("zh", zh);
    v.Field("en", en);
  }
};
