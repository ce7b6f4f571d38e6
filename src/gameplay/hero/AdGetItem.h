#pragma once
// A tool pickup in the town: walking into it offers its tool for a rewarded advertisement. Its model
// and the advertisement sign show only while the hero has no tool and the world's item house is open.
// Its collider carries the tag "GameController".
#include "core/component/BaseMonBehaviour.h"

namespace K537_Game {

class AdGetItem : public BaseMonBehaviour {
  TIDY_COMPONENT("AdGetItem")
  TIDY_TYPE_NAME("K537_Game.AdGetItem")

 public:
  // --- designer fields ---
  int WorldID = 0;                     // whose item house must be open for the pickup to show
  engine::Node* qingjieche = nullptr;  // the tool's model
  engine::Node* shipin = nullptr;      // the advertisement sign
  int itemID = 0;                      // the tool offered

  // Shown to the player (the tool's model stands): only then does walking into it offer the tool.
  bool IsOffered() const { return qingjieche && qingjieche->activeInHierarchy(); }

  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace K537_Game
