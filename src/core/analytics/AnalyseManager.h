#pragma once
// The game's one door to analytics: design events such as "FactoryUnlock:0002".
#include <string_view>

#include "core/Singleton.h"

class AnalyseManager : public Singleton<AnalyseManager> {
  TIDY_TYPE_NAME("AnalyseManager")

 public:
  void NewDesignEvent(std::string_view eventName);

 private:
  friend class Singleton<AnalyseManager>;
  AnalyseManager() = default;
};
