#pragma once
// Welcome back: the gold the town earned while the player was away (twice the capped production),
// taken as it is, doubled after a rewarded advertisement, or tripled for 50 diamonds.
// Shown with one argument, the seconds away as a 64-bit integer.
#include <string>

#include "ui/offline/BaseOfflineUI.h"

class UIOffline : public BaseOfflineUI {
  TIDY_COMPONENT("UIOffline")
  TIDY_TYPE_NAME("UIOffline")

 public:
  static std::string getPath() { return "UI/UIOffline1"; }
  // The base offer is this many times the production of the time away.
  static constexpr double BASERATIO = 2.0;

  engine::Text* lb_adRatio = nullptr;
  engine::Text* lb_diamondRatio = nullptr;
  engine::Text* lb_diamondCost = nullptr;

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void OnClick(std::string name) override;
  // Back takes the plain amount, as the Collect button does: the panel has no other way out.
  void OnBack() override { OnClick("btnClose"); }
  void Fields(engine::FieldVisitor& v) override;
};
