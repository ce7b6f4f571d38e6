#pragma once
// The HUD's tasks button: opens the tasks screen, and its badge shows how many tasks are ready to
// collect (the badge tree's "Main.Task").
#include "goals/redpoint/RedPointConst.h"
#include "ui/hud/BadgeEntry.h"

class UITaskEntry : public BadgeEntry {
  TIDY_COMPONENT("UITaskEntry")
  TIDY_TYPE_NAME("UITaskEntry")

 protected:
  std::string_view BadgeNode() const override { return RedPoint::RedPointConst::task; }
  std::string_view EntryButton() const override { return "btnTask"; }
  void Open() override;
};
