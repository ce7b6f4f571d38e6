#pragma once
// One offer of the shop: its icon, what it gives, its price, and a buy button; the diamond
// advertisement row has an advertisement button with the day's count instead.
#include <string>
#include <string_view>

#include "core/component/BaseMonBehaviour.h"
#include "extras/store/StoreConfigInfo.h"
#include "platform/ui.h"

class UIShop_Child : public BaseMonBehaviour {
  TIDY_COMPONENT("UIShop_Child")
  TIDY_TYPE_NAME("UIShop_Child")

 public:
  // The gold coin drawn inline before a gold amount.
  static constexpr std::string_view kGoldTag = "<sprite name=\"Gold\">";

  engine::Text* lb_time = nullptr;
  engine::Text* lb_cost = nullptr;
  // Takes inline sprite tags.
  engine::Text* lb_num = nullptr;
  engine::Image* img_cost = nullptr;
  engine::Image* icon = nullptr;
  engine::Button* btnAD = nullptr;
  engine::Node* btnBuy = nullptr;
  const Store::StoreConfigInfo* storeConfigInfo = nullptr;

  // The cell as a row of the shop; a component added to a bare cell finds its widgets by name.
  static UIShop_Child* Of(engine::Node* cell);

  void Show(const Store::StoreConfigInfo* row);
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void BindByName();
  // The designer's lb_time and lb_num texts, which rows without their own text keep.
  std::string designedTime, designedNum;
  bool bound = false;
};
