#pragma once
// The toast: every short message for the player ("Not much cash") comes through here, whoever sends
// it. It pops in, stays two seconds, fades and closes itself. A new message while one shows takes its
// place and starts the whole cycle again; messages are never queued, so a burst of refused purchases
// leaves one toast with the latest text rather than a backlog.
//
//   UI::Instance()->ShowForm<UIMessage>(std::vector<std::string>{"Not much cash"});
//
// It is one of the two forms a scene switch leaves open, so a message outlives the screen it was
// raised on.
#include <string>

#include "platform/tween.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UIMessage : public BaseUI {
  TIDY_COMPONENT("UIMessage")
  TIDY_TYPE_NAME("UIMessage")

 public:
  static std::string getPath() { return "UI/UIMessage"; }

  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kHoldSeconds = 2.0f;
  static constexpr float kFadeSeconds = 0.2f;

  engine::Text* lb_message = nullptr;
  // The panel behind the text; it grows from nothing as the toast appears.
  engine::Node* bg = nullptr;
  // The running show-and-hide cycle (inactive once it ended or was cut short).
  engine::Sequence playAnimation;

  void Awake() override;
  // args: the text, as a std::string (a const char* or std::string_view is taken too).
  void OnShow(const std::vector<std::any>& args) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void PlayAnimation();
};
