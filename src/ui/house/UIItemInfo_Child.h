#pragma once
// One tool of the tool shop: what it adds to speed and bag size, and the time left on its rental,
// counted down every frame. Its outline marks it as the selected tool.
#include "core/component/BaseMonBehaviour.h"
#include "model/house/ItemHouse.h"
#include "platform/ui.h"

class UIItemInfo_Child : public BaseMonBehaviour {
  TIDY_COMPONENT("UIItemInfo_Child")
  TIDY_TYPE_NAME("UIItemInfo_Child")

 public:
  // The tool's key in the item table (set in the template).
  int itemID = 0;
  K537_Game::ItemHouse* house = nullptr;
  engine::Text* lb_leftTime = nullptr;
  engine::Text* speed = nullptr;
  engine::Text* capacity = nullptr;
  engine::Outline* outline = nullptr;

  void SetItemHouse(K537_Game::ItemHouse* itemHouse);
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};
