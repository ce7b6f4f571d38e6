#pragma once
// A "coming soon" panel with a slowly turning light behind its lock. Closing it is a natural pause,
// so an interstitial advertisement may follow (skipped while the player has no-ads).
#include <string>

#include "platform/tween.h"
#include "ui/form/BaseUI.h"

class UILock : public BaseUI {
  TIDY_COMPONENT("UILock")
  TIDY_TYPE_NAME("UILock")

 public:
  static std::string getPath() { return "UI/UILock"; }
  // One turn of the light, in seconds.
  static constexpr float LIGHTTURNTIME = 3;

  engine::Node* imgLight = nullptr;

  void Awake() override;
  void OnClose() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Tween spin;
};
