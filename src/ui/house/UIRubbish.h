/*
 * OnShow takes the house from the first argument, keeps a pointer to it and writes both labels;
 * Fields binds those labels by name.
 */
#pragma once
// The confirmation after a trash-can level-up: gold per piece before and after.
#include <string>
#include <vector>

#include "model/house/TrashCanHouse.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UIRubbish : public BaseUI {
  TIDY_COMPONENT("UIRubbish")
  TIDY_TYPE_NAME("UIRubbish")

 public:
  static std::string getPath() { return "UI/UIRubbish"; }

  engine::Text* lb_before = nullptr;
  engine::Text* lb_after = nullptr;

  K537_Game::TrashCanHouse* TrashCanHouse() const { return trashCanHouse; }

  void OnShow(const std::vector<std::any>& args) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  // Borrowed, replaced on each show, and null when no house was passed.
  K537_Game::TrashCanHouse* trashCanHouse = nullptr;
};
