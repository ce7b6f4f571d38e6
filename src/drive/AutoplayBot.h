#pragma once
// A player that plays by itself: it steers the hero with the joystick (a held drag on the town, as a
// finger would) and presses buttons through the pointer (hit testing included), and never calls the
// model or a manager. It reads the town (TownView) and the screen (UiProbe) to decide:
//   - a full bag goes to the trash can; rubbish near the hero is collected, nearest first
//   - the guide line is followed while it shows
//   - a pad whose price is in the purse is paid, cheapest first, so unlocks keep coming
//   - house mats are walked onto to hire and level workers, rent tools and upgrade the can
//   - the wheel is spun when a spin is there, flying rewards and offline offers are taken
//   - a tool pickup on offer is walked into while the hero has no tool
//   - ready tasks are claimed on the tasks screen; the settings' switches are tried now and then
//   - every panel it opens (or finds open) it deals with and closes
// Paths are planned on the navigation mesh. Everything it draws on comes from the seeded game, so
// the same seed plays the same run.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drive/InputDriver.h"
#include "drive/TownView.h"
#include "drive/UiProbe.h"

namespace engine {
class Scene;
}

namespace drive {

class AutoplayBot {
 public:
  static constexpr double kThinkEvery = 0.1;  // game seconds between decisions

  AutoplayBot(engine::Scene& scene, InputDriver& input);

  // Once per frame with the game time.
  void Step(double now);

  // What it is doing, for logs and tests ("collect", "sell", "pad", "mat", "panel UIHireWork", ...).
  const std::string& activity() const { return activity_; }
  // The steering finger is down: the bot wants the hero to walk.
  bool steering() const { return steering_; }

 private:
  enum class Goal { None, Collect, Sell, Guide, Pad, Mat, Pickup };
  struct Target {
    Goal goal = Goal::None;
    glm::vec3 where{0.0f};
    double give_up = 0;
    const void* pad = nullptr;
    std::optional<MatKind> mat;
    int world = 0;
  };

  void Think(double now);
  bool HandlePanels(double now, const std::vector<UiElement>& ui, const TownView& town);
  bool HandlePanel(double now, const std::string& form, std::vector<UiElement>& buttons, const TownView& town);
  bool TapButton(double now, const UiElement& e, double pause = 0.35);
  bool TapNamed(double now, std::vector<UiElement>& buttons, const std::string& suffix, double pause = 0.35);
  void ChooseTarget(double now, const TownView& town);
  bool MatWanted(double now, const TownView& town, MatKind kind, int world) const;
  void Steer(double now, const TownView& town);
  void StopSteering();
  glm::vec2 SteeringAnchor() const;

  engine::Scene& scene_;
  InputDriver& input_;
  TownWatcher watcher_;
  double nextThink_ = 0;
  double busyUntil_ = 0;  // a tap's answer (a panel opening, an advertisement) is awaited
  Target target_;
  std::string activity_ = "idle";

  // Panels
  std::string panel_;
  double panelSince_ = 0;
  int panelTaps_ = 0;
  int panelStage_ = 0;
  double lastSpin_ = -1e9;
  double lastSettings_ = 60.0 - 300.0;  // the first look at the settings a minute into the run
  double lastGoals_ = -1e9;              // when the goals list was last opened for its claims
  double lastPickup_ = -1e9;
  std::map<std::pair<int, int>, double> matVisited_;  // (kind, world) -> when its panel last closed
  bool leaveMat_ = false;                              // walk off the mat before choosing a mat again

  // Stuck detection
  glm::vec3 lastPos_{0.0f};
  double lastMoved_ = 0;
  double lastProgress_ = 0;  // last time the hero moved at all (sidesteps do not count as progress)
  double wanderUntil_ = 0;
  glm::vec2 anchor_{0.0f};  // where the steering finger came down
  bool steering_ = false;    // that finger is down (a drag on a list is not steering)
  glm::vec2 wanderDir_{0.0f};
  std::vector<std::pair<glm::vec3, double>> avoid_;  // rubbish it could not reach, until when
};

}  // namespace drive
