#pragma once
// The paths of the notification-badge tree. The first entry names the root; every other path starts
// with it. Achievements ready to collect light "Main.Achievement", tasks ready to collect "Main.Task".
#include <array>
#include <string_view>

namespace RedPoint {

struct RedPointConst {
  static constexpr std::string_view main = "Main";
  static constexpr std::string_view mail = "Main.Mail";
  static constexpr std::string_view mailSystem = "Main.Mail.System";
  static constexpr std::string_view mainTeam = "Main.Mail.Team";
  static constexpr std::string_view mainAlliance = "Main.Mail.Alliance";
  static constexpr std::string_view task = "Main.Task";
  static constexpr std::string_view achievement = "Main.Achievement";

  // The tree as the game builds it, in this order.
  static constexpr std::array<std::string_view, 7> all = {main, mail, mailSystem, mainTeam, mainAlliance, task,
                                                          achievement};
};

}  // namespace RedPoint
