#pragma once
// What a pooled object's component hears from its pool. Reused objects must be reset fully in
// ReuseNode: the pool hands out whatever state the object was taken back in.

class IPool {
 public:
  virtual ~IPool() = default;
  virtual void RecycleNode() = 0;  // taken back (still active; deactivated right after)
  virtual void ReuseNode() = 0;    // handed out (already active)
};
