#pragma once
// One worker row of the employ house panel. A worker not hired yet shows its hiring price and the
// hire button (`Unlock`); a hired one shows its level-up price and button (`Lock`). Its level, speed
// bonus, bag size, name and picture show either way. The buttons are enabled while the wallet
// covers their price.
#include <string>

#include "model/character/HireCharacterInfo.h"
#include "platform/ui.h"
#include "ui/list/ListView_Child.h"

class UIHireWork_Child : public ListView_Child<K537_Game::HireCharacterInfo*> {
  TIDY_COMPONENT("UIHireWork_Child")
  TIDY_TYPE_NAME("UIHireWork_Child")

 public:
  engine::Node* Unlock = nullptr;
  engine::Node* Lock = nullptr;
  engine::Text* lb_unlockCost = nullptr;
  engine::Text* lb_levelCost = nullptr;
  engine::Text* lb_level = nullptr;
  engine::Text* lb_speed = nullptr;
  engine::Text* lb_Capacity = nullptr;
  engine::Text* lb_name = nullptr;
  engine::Button* btn_unlock = nullptr;
  engine::Button* btn_level = nullptr;
  engine::Image* worker = nullptr;

  void RefreshInfo(K537_Game::HireCharacterInfo* worker) override;
  void OnClick(std::string name) override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};
