#pragma once
// The store's second layout: the gold offers and the boost offers in two plain lists.
#include <memory>
#include <string>
#include <vector>

#include "ui/form/BaseUI.h"
#include "ui/list/LayoutView.h"
#include "ui/store/UIStore_Child.h"

class UIStore : public BaseUI {
  TIDY_COMPONENT("UIStore")
  TIDY_TYPE_NAME("UIStore")

 public:
  static std::string getPath() { return "UI/UIStore"; }
  static constexpr int kReadyRows = 3;

  engine::RectTransform* content_money = nullptr;
  UIStore_Child* child_money = nullptr;
  std::unique_ptr<LayoutView<int, UIStore_Child>> layout_money;
  engine::RectTransform* content_time = nullptr;
  UIStore_Child* child_time = nullptr;
  std::unique_ptr<LayoutView<int, UIStore_Child>> layout_time;

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Fill();
  // The lists the views show; the views refer to them.
  std::vector<int> moneyIds, timeIds;
};
