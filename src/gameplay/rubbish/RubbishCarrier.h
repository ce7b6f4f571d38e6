#pragma once
// A state's hold on the carrier a piece flies to. Carriers are scene components: when one leaves the
// scene while a piece is on its way, the handle turns null instead of dangling.
#include <memory>

#include "gameplay/character/IBagUIInter.h"
#include "platform/scene.h"

namespace K537_Game {

class RubbishCarrier {
 public:
  RubbishCarrier() = default;
  explicit RubbishCarrier(IBagUIInter* inter) : inter_(inter) {
    if (auto* component = dynamic_cast<engine::Component*>(inter)) life_ = component->LifeToken();
    else inter_ = nullptr;
  }
  IBagUIInter* Get() const { return life_.expired() ? nullptr : inter_; }

 private:
  IBagUIInter* inter_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace K537_Game
