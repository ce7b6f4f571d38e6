#pragma once
// A view bound to a model object of type T: LoadData stores the object, InitData builds the view.
#include <any>
#include <vector>

template <class T>
class IDataModuleInterface {
 public:
  virtual ~IDataModuleInterface() = default;
  virtual void LoadData(T data) = 0;
  virtual void InitData(const std::vector<std::any>& args) = 0;
};
