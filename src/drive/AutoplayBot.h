#pragma once
// A player that plays by itself: it steers the hero with the joystick (a held drag on the town, as a
// finger would) and presses buttons through the pointer (hit testing included), and never calls the
// model or a manager, nor reads one: every price, cost and state comes from the screen (pad labels,
// panel texts, buttons' enabled state) through the UI probe, and what a house sells is known only
// from its panel when the bot last stood on its mat, as a player remembers it. It decides:
//   - a full bag goes to the trash can; rubbish near the hero is collected, nearest first
//   - the guide line is followed while it shows
//   - the cheapest thing the purse covers comes first: a pad, a worker to hire, a house not yet seen
//   - in the employ house every affordable hire, then the cheapest level up across the houses it
//     knows (out of spare gold while pads wait), so levels spread over workers, houses and worlds
//   - house mats are walked onto to rent tools (when none runs) and upgrade the can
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
  bool HandlePanel(double now, const std::string& form, std::vector<UiElement>& buttons,
                   const std::vector<UiElement>& ui, const TownView& town);
  bool TapButton(double now, const UiElement& e, double pause = 0.35);
  bool TapNamed(double now, std::vector<UiElement>& buttons, const std::string& suffix, double pause = 0.35);
  void ChooseTarget(double now, const TownView& town);
  // What a house's panel showed when the bot last stood on its mat.
  struct HouseSeen {
    bool seen = false;
    double hire = -1;       // cheapest worker to hire; -1: none left
    double level = -1;      // cheapest level up; -1: none
    double toolUntil = 0;   // game time a rental seen running ends
    double canCost = -1;    // the can's upgrade; -1: at the top
  };
  // The price of the best reason to walk onto a mat now; none when there is none.
  std::optional<double> MatPrice(double now, const TownView& town, MatKind kind, int world) const;
  double CheapestLevelKnown() const;
  // The world of the house whose panel is open: the nearest mat of its kind.
  int PanelWorld(const TownView& town, MatKind kind) const;
  void ReadHousePanel(double now, const std::string& form, const std::vector<UiElement>& ui, const TownView& town);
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
  std::map<std::pair<int, int>, HouseSeen> houses_;   // (kind, world) -> what its panel showed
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
