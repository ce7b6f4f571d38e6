#pragma once
// Something that starts locked and is opened once.
namespace K537_Game {

class IUnlockInterface {
 public:
  virtual ~IUnlockInterface() = default;
  virtual bool IsUnlock() const = 0;
  virtual void StartUnlock() = 0;  // unlock without payment
  virtual double GetUnlockCost() const = 0;
};

}  // namespace K537_Game
