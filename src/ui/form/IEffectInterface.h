#pragma once
// Where flying rewards land on the screen: the player header offers its gold and diamond counters.
namespace engine {
class Node;
}

class IEffectInterface {
 public:
  virtual ~IEffectInterface() = default;
  virtual engine::Node* EffectGoldEndPos() const = 0;
  virtual engine::Node* EffectDiamondEndPos() const = 0;
};
