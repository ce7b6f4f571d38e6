#pragma once
// A scene component that shows a model object it does not own (T is usually a pointer to it).
// Callers call LoadData first and InitData when they want the view built.
#include <any>
#include <utility>
#include <vector>

#include "core/component/BaseMonBehaviour.h"
#include "core/component/IDataModuleInterface.h"

template <class T>
class DataMonBehaviour : public BaseMonBehaviour, public IDataModuleInterface<T> {
  TIDY_TYPE_NAME("DataMonBehaviour")

 public:
  const T& Data() const { return data_; }

  // Stores the object and does nothing else.
  void LoadData(T data) override { data_ = std::move(data); }
  void InitData(const std::vector<std::any>& args) override = 0;

 private:
  T data_{};
};
