#pragma once
// The production rate, the yardstick of every idle reward.
namespace K537_Game {

class IProduceTimeInterface {
 public:
  virtual ~IProduceTimeInterface() = default;
  virtual double ProduceSpeedSec() = 0;  // gold per second
};

}  // namespace K537_Game
