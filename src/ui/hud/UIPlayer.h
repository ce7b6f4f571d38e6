#pragma once
// The header of the play screen: the gold and diamond counters (a CurrencyComponent in the template
// keeps them current). Flying coins and diamonds land on these counters, so the form offers them to
// the form manager as the reward effects' end points from the moment it exists.
#include "platform/scene.h"
#include "ui/form/BaseUI.h"
#include "ui/form/IEffectInterface.h"

class UIPlayer : public BaseUI, public IEffectInterface {
  TIDY_COMPONENT("UIPlayer")
  TIDY_TYPE_NAME("UIPlayer")

 public:
  static std::string getPath() { return "UI/UIPlayer"; }

  engine::Node* goldNode = nullptr;
  engine::Node* diamondNode = nullptr;

  engine::Node* EffectGoldEndPos() const override { return goldNode; }
  engine::Node* EffectDiamondEndPos() const override { return diamondNode; }

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
};
