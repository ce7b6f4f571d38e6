#pragma once
// The achievement table. Rows without a positive target can never be reached (and would divide the
// progress bar by zero): they are refused when the table loads.
#include <string>
#include <vector>

#include "core/config/BaseConfigurationTable.h"
#include "goals/achievement/AchievementConfigInfo.h"

namespace Achievement {

class AchievementConfig : public BaseConfigurationTable<AchievementConfigInfo> {
  TIDY_TYPE_NAME("Achievement.AchievementConfig")

 public:
  void OnEnable() override;
  // One line per refused or doubtful row.
  std::vector<std::string> Validate() const;
};

}  // namespace Achievement
