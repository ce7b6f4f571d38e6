#pragma once
// One no-ads product on the no-ads panel: its price and buy button, and for the timed product how
// long the running ad-free period still lasts ("1d02h03m04s").
#include <cstdint>
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "platform/ui.h"

class UINoAd_Child : public BaseMonBehaviour {
  TIDY_COMPONENT("UINoAd_Child")
  TIDY_TYPE_NAME("UINoAd_Child")

 public:
  std::string productId;
  engine::Text* lb_cost = nullptr;
  engine::Button* btn_buy = nullptr;
  engine::Text* lb_LeftTime = nullptr;

  void Awake() override;
  void Update() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  void Refresh();
  // "{0}d{1}h{2}m{3}s" with two-digit hours, minutes and seconds; empty when nothing is left.
  static std::string LeftTimeText(std::int64_t remainingTicks);
};
