#pragma once
// The panel of a flying-reward offer: the kind's own card (coins worth five minutes of production,
// or five minutes of a buff), claimed after a rewarded advertisement. Closing it without watching
// forfeits the offer; either way the next countdown starts when it closes.
// Shown with one argument, the FlyRewardType (the panel shows the scheduler's current offer).
#include <cstdint>
#include <string>

#include "model/fly/FlyRewardType.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UIFlyReward : public BaseUI {
  TIDY_COMPONENT("UIFlyReward")
  TIDY_TYPE_NAME("UIFlyReward")

 public:
  static std::string getPath() { return "UI/UIFlyReward"; }

  FlyGold::FlyRewardType currentType = FlyGold::FlyRewardType::None;
  // One card per kind, each with a text "lb_money".
  engine::Node* Speed = nullptr;
  engine::Node* Coin = nullptr;
  engine::Node* Boost = nullptr;
  engine::Node* AutoCollect = nullptr;
  engine::Node* AddItem = nullptr;
  engine::Node* AddCapacity = nullptr;

  void OnShow(const std::vector<std::any>& args) override;
  void OnClick(std::string name) override;
  void OnClose() override;
  void Fields(engine::FieldVisitor& v) override;

  engine::Node* PanelOf(FlyGold::FlyRewardType type) const;
  engine::Text* MoneyLabel(FlyGold::FlyRewardType type) const;

 private:
  void OnRewarded();
  void PlayGoldFlight();

  // The offer this showing is about; a late advertisement answer for another one pays nothing.
  std::uint64_t offerSerial = 0;
  bool claimed = false;
};
