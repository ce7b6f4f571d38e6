#pragma once
// The spin wheel's segments, by ID.
#include <string>
#include <vector>

#include "core/config/BaseConfigurationTable.h"
#include "extras/spin/SpinInfo.h"

// Registered under its bare name, like the other framework tables, so its asset says "SpinConfig".
class SpinConfig : public BaseConfigurationTable<K537_Game::SpinInfo> {
  TIDY_TYPE_NAME("SpinConfig")

 public:
  // The wheel has six segments and the ad spin lands on 1 to 5.
  static constexpr int SEGMENTCOUNT = 6;

  void OnEnable() override;
  // One line per problem: a segment of 1..6 without a row, a negative reward.
  std::vector<std::string> Validate() const;
};
