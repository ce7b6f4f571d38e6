#pragma once
// The plain welcome back: the capped production of the time away, paid after a rewarded
// advertisement; there is no other way to take it. Shown with the seconds away (any number).
#include <string>

#include "ui/offline/BaseOfflineUI.h"

class UIOffline2 : public BaseOfflineUI {
  TIDY_COMPONENT("UIOffline2")
  TIDY_TYPE_NAME("UIOffline2")

 public:
  static std::string getPath() { return "UI/UIOffline2"; }

  void OnShow(const std::vector<std::any>& args) override;
  void OnClick(std::string name) override;
};
