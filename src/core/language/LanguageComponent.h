#pragma once
// Fills the labels of its node with the text of `key` (English column) each time it is shown, so a
// form's fixed captions come from the language table rather than from the template.
#include <string>

#include "platform/scene.h"

class LanguageComponent : public engine::Component {
  TIDY_COMPONENT("LanguageComponent")

 public:
  std::string key;

  void OnEnable() override;
  void Fields(engine::FieldVisitor& visitor) override { visitor.Field("key", key); }
};
