#pragma once
// The employ house panel: one row per worker of the house, in the house's order, where workers are
// hired and levelled with gold. Hiring one closes the panel behind the hired worker's confirmation.
#include <memory>
#include <string>
#include <vector>

#include "model/house/EmployHouse.h"
#include "ui/form/BaseUI.h"
#include "ui/house/UIHireWork_Child.h"
#include "ui/list/LayoutView.h"

class UIHireWork : public BaseUI {
  TIDY_COMPONENT("UIHireWork")
  TIDY_TYPE_NAME("UIHireWork")

 public:
  static std::string getPath() { return "UI/UIHireWork"; }
  static constexpr int kReadyRows = 3;

  // The node whose layout stacks the rows, and the row template.
  engine::RectTransform* Content = nullptr;
  UIHireWork_Child* child = nullptr;

  std::unique_ptr<LayoutView<K537_Game::HireCharacterInfo*, UIHireWork_Child>> layoutView;

  K537_Game::EmployHouse* House() const { return house; }

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  K537_Game::EmployHouse* house = nullptr;
  // The list the rows show; the view refers to it.
  std::vector<K537_Game::HireCharacterInfo*> workers;
};
