#pragma once
// Fills the labels of its node with the text of `key`, in the chosen language, each time it is shown
// (and again when the language changes), so a form's fixed captions come from the language table
// rather than from the template.
#include <string>

#include "platform/scene.h"

class LanguageComponent : public engine::Component {
  TIDY_COMPONENT("LanguageComponent")

 public:
  std::string key;

  void OnEnable() override { Fill(); }
  void Fill();
  void Fields(engine::FieldVisitor& visitor) override { visitor.Field("key", key); }
};
