#pragma once
// What a chain of milestone tasks reads from the town.
namespace Task {

class INormalTaskInterface {
 public:
  virtual ~INormalTaskInterface() = default;
  virtual int UnlockWorldCount() = 0;
  virtual int UnlockWorkShopCount() = 0;
};

}  // namespace Task
