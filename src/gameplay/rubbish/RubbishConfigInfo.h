#pragma once
// One kind of rubbish: its ID (what pieces and the carriers' bags record) and its template, a root
// with a RubbishComponent whose first child is the visible model, with a box collider below the root.
#include "core/config/BaseConfig.h"
#include "core/config/TemplateRef.h"

namespace K537_Game {

class RubbishConfigInfo : public BaseConfig {
 public:
  int ID = 0;
  TemplateRef Template;

  int GetKey() const override { return ID; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ID", ID);
    v.Field("Template", Template.path);
  }
};

}  // namespace K537_Game
