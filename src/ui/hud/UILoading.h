#pragma once
// The screen shown while the game loads its tables and builds the town. Everything it shows is in
// its template; it fades away over the town when the play screen replaces it.
#include <string>

#include "ui/form/BaseUI.h"

class UILoading : public BaseUI {
  TIDY_COMPONENT("UILoading")
  TIDY_TYPE_NAME("UILoading")

 public:
  static std::string getPath() { return "UI/UILoading"; }
};
