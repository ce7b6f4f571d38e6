#pragma once
// The no-ads panel: the timed and the permanent no-ads product, and a toast with the outcome of a
// purchase. Shown without arguments.
#include <string>
#include <vector>

#include "ui/form/BaseUI.h"
#include "ui/noad/UINoAd_Child.h"

class UINoAd : public BaseUI {
  TIDY_COMPONENT("UINoAd")
  TIDY_TYPE_NAME("UINoAd")

 public:
  static std::string getPath() { return "UI/UINoAd"; }

  engine::Text* lb_LeftTime = nullptr;
  // The timed product first, then the permanent one.
  std::vector<UINoAd_Child*> itemList;

  void Awake() override;
  void OnShow(const std::vector<std::any>& args) override;
  void Fields(engine::FieldVisitor& v) override;
};
