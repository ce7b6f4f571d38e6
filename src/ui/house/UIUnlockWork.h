#pragma once
// The confirmation after a hire: the new worker's picture and name. The worker steps into the town
// at its employ house when this panel has closed.
#include <string>
#include <vector>

#include "model/character/HireCharacterInfo.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UIUnlockWork : public BaseUI {
  TIDY_COMPONENT("UIUnlockWork")
  TIDY_TYPE_NAME("UIUnlockWork")

 public:
  static std::string getPath() { return "UI/UIUnlockWork"; }

  engine::Image* worker = nullptr;
  engine::Text* lb_name = nullptr;

  K537_Game::HireCharacterInfo* HireCharacterInfo() const { return hireCharacterInfo; }

  void OnShow(const std::vector<std::any>& args) override;
  void OnClose() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  K537_Game::HireCharacterInfo* hireCharacterInfo = nullptr;
  // Every worker hired since the panel last closed: a second hire while it still shows must not
  // keep the first one out of the town.
  std::vector<K537_Game::HireCharacterInfo*> waitingWorkers;
};
