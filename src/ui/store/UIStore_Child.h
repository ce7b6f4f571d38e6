#pragma once
// One offer of the plain store layout, over its row id: the price, the span it is worth and what it
// gives (the boost factor, or the gold), with a buy button.
#include <string>

#include "extras/store/StoreConfigInfo.h"
#include "platform/ui.h"
#include "ui/list/ListView_Child.h"

class UIStore_Child : public ListView_Child<int> {
  TIDY_COMPONENT("UIStore_Child")
  TIDY_TYPE_NAME("UIStore_Child")

 public:
  engine::Text* lb_time = nullptr;
  engine::Text* lb_prize = nullptr;
  engine::Text* lb_value = nullptr;
  const Store::StoreConfigInfo* storeConfigInfo = nullptr;

  void RefreshInfo(int id) override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  std::string designedTime;
  bool remembered = false;
};
