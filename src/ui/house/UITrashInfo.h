#pragma once
// The trash-can house panel: the gold one piece is worth now and at the next level, and the level-up
// for gold or after a rewarded advertisement. A level-up closes the panel behind its confirmation.
#include <string>
#include <vector>

#include "model/house/TrashCanHouse.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UITrashInfo : public BaseUI {
  TIDY_COMPONENT("UITrashInfo")
  TIDY_TYPE_NAME("UITrashInfo")

 public:
  static std::string getPath() { return "UI/UITrashInfo"; }
  static constexpr const char* kAdReason = "LevelUpTrash";
  // Where lb_gold stands with the next level beside it, and alone at the top level.
  static constexpr glm::vec2 kGoldPosWithNext{-104.0f, -22.0f};
  static constexpr glm::vec2 kGoldPosAtMax{-35.0f, -22.0f};

  engine::Text* lb_levelCost = nullptr;
  engine::Text* lb_gold = nullptr;
  engine::Text* lb_nextGold = nullptr;
  engine::Button* btn_level = nullptr;
  // The advertisement's level-up: dimmed at the top level, where it can buy nothing.
  engine::Button* btn_add = nullptr;
  engine::Node* nextInfo = nullptr;

  K537_Game::TrashCanHouse* TrashCanHouse() const { return trashCanHouse; }

  void OnShow(const std::vector<std::any>& args) override;
  void OnUpdate() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  void Refresh();

 private:
  bool AtMaxLevel() const;
  // After the price is paid or waived: the confirmation in front, this panel away.
  void LevelUp(K537_Game::TrashCanHouse* house, bool passMoney);

  K537_Game::TrashCanHouse* trashCanHouse = nullptr;
};
