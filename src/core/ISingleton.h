#pragma once
// The common base of plain singletons. The boot calls Init() of the managers that need a set-up step;
// the others set themselves up in their constructors.
class ISingleton {
 public:
  virtual ~ISingleton() = default;
  virtual void Init() {}
};
