#pragma once
// The bursts of rewards: a handful of coins (or diamonds) scattering from where a reward was granted
// and converging on the header's counter. Shown for the whole play scene; panels reach it with
//   if (auto* effect = UI::Instance()->GetForm<UIEffect>(true))
//     effect->ShowGoldEffect(startNode->position(), UI::Instance()->EffectInterface()->EffectGoldEndPos());
#include <glm/glm.hpp>
#include <string>

#include "core/config/TemplateRef.h"
#include "core/pool/PoolType.h"
#include "ui/form/BaseUI.h"

class CoinEffectComponent;

class UIEffect : public BaseUI {
  TIDY_COMPONENT("UIEffect")
  TIDY_TYPE_NAME("UIEffect")

 public:
  static std::string getPath() { return "UI/UIEffect"; }

  // --- designer fields: the burst templates ---
  TemplateRef goldChild;
  TemplateRef diamondChild;

  // `startPos` is a world position on a screen canvas (a panel's node); `endTarget` the header's
  // counter. Answers the burst, or nullptr when none could be shown (logged).
  CoinEffectComponent* ShowGoldEffect(const glm::vec3& startPos, engine::Node* endTarget);
  CoinEffectComponent* ShowDiamondEffect(const glm::vec3& startPos, engine::Node* endTarget);

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  CoinEffectComponent* ShowEffect(PoolType kind, const glm::vec3& startPos, engine::Node* endTarget);
  void AddPool(PoolType kind, const TemplateRef& burst);
};
