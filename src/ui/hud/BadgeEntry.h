#pragma once
// A HUD button that opens a screen and wears a badge: the count of one node of the badge tree, shown
// while it is above zero. The tasks and the goals buttons are two of these.
#include <string>
#include <string_view>

#include "core/component/BaseMonBehaviour.h"
#include "platform/ui.h"

class BadgeEntry : public BaseMonBehaviour {
 public:
  engine::Node* badge = nullptr;
  engine::Text* lb_badge = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnClick(std::string name) override;
  void Fields(engine::FieldVisitor& v) override;

  void ShowCount(int count);

 protected:
  // The badge tree's node ("Main.Task"), the button's object name and what a press opens.
  virtual std::string_view BadgeNode() const = 0;
  virtual std::string_view EntryButton() const = 0;
  virtual void Open() = 0;
};
