#pragma once
// The spin wheel: six segments on a wheel that turns three times and stops inside the segment drawn,
// then pays it with a burst of coins or diamonds to the header. Each spin costs a rewarded
// advertisement (ten a day); while the tutorial stands at its spin step one free spin is offered
// instead, always landing on the second segment.
//
// While the wheel turns its buttons are ignored, except close, which hurries the wheel to its last
// tenth of a second so the prize is paid before the panel may be closed. A panel closed while the
// wheel turns pays at once.
#include <string>
#include <vector>

#include "platform/tween.h"
#include "platform/ui.h"
#include "ui/form/BaseUI.h"

class UISpin : public BaseUI {
  TIDY_COMPONENT("UISpin")
  TIDY_TYPE_NAME("UISpin")

 public:
  static std::string getPath() { return "UI/UISpin"; }
  static constexpr float kTurnSeconds = 3.0f;
  // Where close hurries a turning wheel to.
  static constexpr float kHurrySeconds = 2.9f;
  static constexpr float kSegmentAngle = 60.0f;

  // The wheel; its children are the segments 1, 2, ... in order, each with a label and an "Image".
  engine::Node* actionTarget = nullptr;
  engine::Button* btnHire = nullptr;
  engine::Button* btnFree = nullptr;
  engine::Text* lb_adCount = nullptr;
  float initAngle = 0;
  float endAngle = 0;
  int rollID = 0;

  bool IsTurning() const { return rotation.IsActive(); }
  const engine::Tween& Rotation() const { return rotation; }

  void OnShow(const std::vector<std::any>& args) override;
  void OnLanguageChange() override { RefreshCount(); }
  void OnClose() override;
  void OnClick(std::string name) override;
  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
  // The segments' figures stay upright on the screen however the wheel stands or turns (after the
  // frame's tweens have turned it).
  void LateUpdate() override;

  void RefreshButton();
  void RefreshCount();
  // The completion of an ad spin's advertisement.
  void StartTurnWheel();
  void StartFreeTurnWheel();

 private:
  void TurnTo(int segment);
  void GetReward();
  void SetButtonsInteractable();

  engine::Tween rotation;
};
