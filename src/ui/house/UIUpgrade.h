#pragma once
// The confirmation when the hero gains a level: the new level and the bag's capacity before and
// after. From the third level on, closing it is a moment for an interstitial advertisement.
#include <string>
#include <vector>

#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UIUpgrade : public BaseUI {
  TIDY_COMPONENT("UIUpgrade")
  TIDY_TYPE_NAME("UIUpgrade")

 public:
  static std::string getPath() { return "UI/UIUpgrade"; }
  // Closing at a hero level above this shows an interstitial.
  static constexpr int kInterstitialAboveLevel = 2;

  engine::Text* title = nullptr;
  engine::Text* lb_before = nullptr;
  engine::Text* lb_after = nullptr;

  void OnShow(const std::vector<std::any>& args) override;
  void OnClose() override;
  void Fields(engine::FieldVisitor& v) override;
};
