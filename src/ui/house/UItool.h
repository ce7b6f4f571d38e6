#pragma once
// The confirmation after a tool rental: the picture of the tool that was rented (1, 2 or 3).
#include <string>
#include <vector>

#include "platform/scene.h"
#include "ui/form/BaseUI.h"

class UItool : public BaseUI {
  TIDY_COMPONENT("UItool")
  TIDY_TYPE_NAME("UItool")

 public:
  static std::string getPath() { return "UI/UItool"; }

  engine::Node* tool1 = nullptr;
  engine::Node* tool2 = nullptr;
  engine::Node* tool3 = nullptr;

  void OnShow(const std::vector<std::any>& args) override;
  void Fields(engine::FieldVisitor& v) override;
};
