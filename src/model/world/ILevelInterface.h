#pragma once
// Something with a level that grows.
namespace K537_Game {

class ILevelInterface {
 public:
  virtual ~ILevelInterface() = default;
  virtual int Level() const = 0;
  virtual int MaxLevel() const = 0;
  virtual double GetLevelUpCost() const = 0;
  virtual void LevelUp() = 0;
};

}  // namespace K537_Game
