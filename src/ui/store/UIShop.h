#pragma once
// The shop, opened from the main screen: two groups of offers that open and fold. "PROFIT BOOST"
// holds the diamond advertisement and the gold for diamonds, "TIME WARP" the boost time for
// diamonds. Both groups open when the shop is made.
#include <string>
#include <vector>

#include "extras/store/StoreConfigInfo.h"
#include "ui/form/BaseUI.h"
#include "ui/store/ExpandScroll.h"

class UIShop : public BaseUI {
  TIDY_COMPONENT("UIShop")
  TIDY_TYPE_NAME("UIShop")

 public:
  static std::string getPath() { return "UI/UIShop"; }
  static constexpr float kGroupSpacing = 50;
  static constexpr float kChildSpacing = 0;

  ExpandScroll* expandScroll = nullptr;
  // The group sizes joined by "|".
  std::string numStr;

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void Fields(engine::FieldVisitor& v) override;

  // The list's fill: a group's header (childIndex -1) or one of its offers (childIndex from 1).
  void ExpandCallBack(engine::Node* cell, engine::Node* childCell, int index, int childIndex);
  // The row shown at a place of the list; nullptr for none.
  static const Store::StoreConfigInfo* RowAt(int index, int childIndex);
};
