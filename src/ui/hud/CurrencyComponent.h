#pragma once
// Currency counters: the wallet's gold, written as money is written everywhere, and its diamonds as a
// plain count. Rewritten every frame rather than on the wallet's change events, so a counter that was
// hidden, or placed after a change, can never show a stale amount.
//
// Each kind has two alternative text widgets, plain and rich; a template sets the ones it draws and
// leaves the others empty.
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "platform/ui.h"

class CurrencyComponent : public BaseMonBehaviour {
  TIDY_COMPONENT("CurrencyComponent")
  TIDY_TYPE_NAME("CurrencyComponent")

 public:
  engine::Text* lb_gold = nullptr;
  engine::Text* lb_goldRich = nullptr;
  engine::Text* lb_diamond = nullptr;
  engine::Text* lb_diamondRich = nullptr;

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  double shownGold_ = 0;
  int shownDiamond_ = 0;
  std::string goldText_, diamondText_;
};
