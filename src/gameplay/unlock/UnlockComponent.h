#pragma once
// The display of an unlock pad: how much gold a world or a house still needs. When the hero pays,
// the shown amount runs down towards the model's at one full price per second, with a coin flying
// from the HUD purse into the pad every 0.1 s while it moves.
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "model/world/IUnlockInter.h"

namespace K537_Game {

class UnlockComponent : public BaseMonBehaviour {
  TIDY_COMPONENT("UnlockComponent")
  TIDY_TYPE_NAME("K537_Game.UnlockComponent")

 public:
  static constexpr float kCoinInterval = 0.1f;
  static constexpr const char* kProgressPath = "lock_bg/progress";
  static constexpr const char* kCostPath = "lock_bg/cost";
  static constexpr const char* kPricePaths[] = {"lock_bg/Coin", "lock_bg/CoinMark", "lock_bg/cost"};

  // --- designer fields ---
  engine::Node* jinbi = nullptr;  // where the flying coins head for

  engine::Node* progress = nullptr;  // fill image: the share already paid
  engine::Node* cost = nullptr;      // label: the gold still needed (written when it carries a Text)
  IUnlockInter* info = nullptr;
  int speed = 0;                     // gold per second the shown amount moves by
  double currentShowGold = 0;
  float currentTime = 0;

  void Init(IUnlockInter* unlock);

  // What the label shows and how full the bar is.
  const std::string& CostText() const { return costText; }
  float ProgressFill() const { return progressFill; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  double Remaining() const;
  void Show(double shownCost, double remaining);

  std::string costText;
  std::size_t fittedLength = 0;  // the figure's length the label's box was last fitted to
  static constexpr float kCostSlack = 8.0f;  // canvas units after the figure, for the outline
  float progressFill = 0;
};

}  // namespace K537_Game
