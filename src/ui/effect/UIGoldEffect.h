#pragma once
// Single coins between the world and the header's gold counter, and the floating texts over the
// trash cans: the screens' side of the scene's gold feedback. A coin flies from a screen point to the
// counter when a can pays; coins fly out of the counter to an unlock pad while it is being paid. The
// form registers itself as the gold feedback from the moment it exists.
#include <glm/glm.hpp>
#include <string>

#include "core/config/TemplateRef.h"
#include "gameplay/feedback/IGoldEffectInter.h"
#include "ui/form/BaseUI.h"

class CoinComponent;

class UIGoldEffect : public BaseUI, public K537_Game::IGoldEffectInter {
  TIDY_COMPONENT("UIGoldEffect")
  TIDY_TYPE_NAME("UIGoldEffect")

 public:
  static std::string getPath() { return "UI/UIGoldEffect"; }
  // Seconds a coin takes, in and out.
  static constexpr float kFlyTime = 0.7f;

  // --- designer field: the single coin, pooled as GoldCoin ---
  TemplateRef Coin;

  // IGoldEffectInter
  void ShowGoldEffect(const glm::vec3& screenPos) override;
  void ShowOutGoldEffect(engine::Node* endNode) override;
  // The floating text stands at `to`, above the can at `from`, and rises from there.
  void ShowText(const std::string& text, const glm::vec3& from, const glm::vec3& to) override;
  void RecycleAllText() override;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  bool ToLocal(const glm::vec3& screenPos, glm::vec2& local) const;
  CoinComponent* TakeCoin();
  // The header's gold counter, or (once warned) this form's centre.
  engine::Node* GoldEndNode();
  engine::Node* TextParent();

  bool hasCoin_ = false;
  bool warnedNoHeader_ = false;
  bool warnedNoWorldCanvas_ = false;
  bool noTextPool_ = false;
};
