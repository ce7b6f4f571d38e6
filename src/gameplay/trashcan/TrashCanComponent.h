#pragma once
// The world's trash can: pays the gold of every piece released into it, and answers with a floating
// text, a coin to the HUD when the hero unloads, and a short pulse. Pooled by world and level
// (TrashConfig); its collider carries the tag "TrashCan", which the hero's forward probe looks for.
#include <string>
#include <vector>

#include "core/component/DataMonBehaviour.h"
#include "core/pool/IPool.h"
#include "model/house/TrashCanHouse.h"
#include "model/scene/ITrashCanView.h"
#include "platform/loop.h"

namespace K537_Game {

class IBagUIInter;

class TrashCanComponent : public DataMonBehaviour<TrashCanHouse*>, public ITrashCanView, public IPool {
  TIDY_COMPONENT("TrashCanComponent")
  TIDY_TYPE_NAME("K537_Game.TrashCanComponent")

 public:
  static constexpr float kShowDelay = 0.35f;  // seconds from the payment to its text and pulse
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseRate = 2.0f;   // scale units per second
  // Floating texts rise at least this far apart in time; what the can paid in between rises as one
  // sum, so texts never pile into an unreadable "+1+11".
  static constexpr float kTextGap = 0.3f;
  // While texts rise (and this long after the last), the price over the can thins to this alpha.
  static constexpr float kPriceQuietSeconds = 1.0f;
  static constexpr float kPriceThinAlpha = 0.15f;
  static constexpr float kPriceFadeRate = 4.0f;  // alpha a second

  // --- designer fields ---
  engine::Node* cost = nullptr;    // label showing the gold paid per piece
  engine::Node* appear = nullptr;  // highlight while the tutorial points at the can

  bool isGet = false;     // the pulse runs
  bool isExpand = true;   // the pulse is growing
  std::vector<IBagUIInter*> bagInterList;

  int WorldID() const { return worldID; }
  int Level() const { return level; }
  // Where the can was taken from; set by TrashConfig so it always goes back to that pool.
  void SetOrigin(int world, int lvl) {
    worldID = world;
    level = lvl;
  }

  void LoadData(TrashCanHouse* house) override { DataMonBehaviour::LoadData(house); }
  // args[0]: the node the can stands at (the level's TrashCanBirth).
  void InitData(const std::vector<std::any>& args) override;

  // The hero stands at the can this frame: his own label hangs where the price is, so it steps back.
  void Crowd() { lastCrowdedAt = engine::Time::time(); }
  // Pays one piece into the wallet, at once.
  void ConvertRubbish();
  // The text and the pulse, 0.35 s later, if the can is still in the scene then.
  void ShowConvertAction(bool isShowGold);
  void ShowText(bool isShowGold);
  // The text shows `paid`, the whole gold the piece brought (a fractional pay is carried by the wallet).
  void ShowText(bool isShowGold, double paid);
  void ShowConvertEffect();
  void HideConvertEffect();

  void RecycleNode() override;
  void ReuseNode() override;

  // What the cost label shows (the label's text component belongs to the UI toolkit).
  const std::string& CostText() const { return costText; }

  // The cans standing in the town now (active), for carriers that look for the one they touch.
  static const std::vector<TrashCanComponent*>& Standing() { return standing; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  std::string costText;

 private:
  engine::Routine ShowConvertRoutine(bool isShowGold, double paid);
  void ResetPulse();
  void RefreshCost(double perPiece);
  // The cost label reads towards the screen, as the carriers' labels do.
  void FaceCamera();
  void FadePriceWhilePaying();
  double lastCrowdedAt = -1e9;

  // The payments waiting for the next floating text, and when the last one rose.
  void QueueText(bool isShowGold, double paid);
  void FlushText();

  static inline std::vector<TrashCanComponent*> standing;
  double shownCost = -1;
  double lastPaid = 0;
  double pendingPaid = 0;
  bool pendingGold = false;
  double lastTextAt = -1e9;

  int worldID = 0;
  int level = 0;
};

}  // namespace K537_Game
