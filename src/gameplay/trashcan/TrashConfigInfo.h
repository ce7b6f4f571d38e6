#pragma once
// One trash can: the can that stands in a world while its trash-can house has this level.
#include "core/config/BaseConfig.h"
#include "core/config/TemplateRef.h"

namespace K537_Game {

class TrashConfigInfo : public BaseConfig {
 public:
  int ID = 0;
  int WorldID = 0;
  int Level = 0;
  TemplateRef Template;  // the can's model, carrying a TrashCanComponent

  int GetKey() const override { return ID; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ID", ID);
    v.Field("WorldID", WorldID);
    v.Field("Level", Level);
    v.Field("Template", Template.path);
  }
};

}  // namespace K537_Game
