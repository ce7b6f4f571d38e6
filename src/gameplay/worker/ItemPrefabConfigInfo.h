#pragma once
// One worker body: what worker number `ID` of every employ house looks like while its world's item
// house rents tool `ItemID` (0: no tool).
#include "core/config/BaseConfig.h"
#include "core/config/TemplateRef.h"

namespace K537_Game {

class ItemPrefabConfigInfo : public BaseConfig {
 public:
  int ID = 0;
  int ItemID = 0;
  TemplateRef Template;  // a worker carrying a HireWorkComponent

  int GetKey() const override { return ID; }
  void Fields(engine::FieldVisitor& v) override {
    v.Field("ID", ID);
    v.Field("ItemID", ItemID);
    v.Field("Template", Template.path);
  }
};

}  // namespace K537_Game
