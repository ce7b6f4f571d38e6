#pragma once
// The work of the boot's manager, asset and battle steps, as ordered lists of named actions.
//
// The state machine owns the order; the wiring (BootWiring.cpp) puts each manager's call into its
// list at the place the boot names for it. A module that is not part of this build has no action,
// and the boot walks on without it.
#include <functional>
#include <string>
#include <vector>

namespace K537_Game {

struct BootAction {
  std::string name;  // what the action calls, for the debug log
  std::function<void()> run;
};

struct BootSteps {
  std::function<void()> loadConfig;    // loading routine, after the 0.1 s wait
  std::vector<BootAction> initManager;  // model singletons, in their fixed order
  std::vector<BootAction> loadAsset;    // pools, the scene hand-off, the navigation mesh
  std::vector<BootAction> battle;       // offline earnings check and its clock
  std::vector<BootAction> battleFrame;  // per frame while in Battle: touch idle flag, flying reward, guide
  std::vector<BootAction> everyFrame;   // per frame always: timers, then the value flush
};

// The boot's wiring of this build (BootWiring.cpp).
BootSteps MakeBootSteps();

}  // namespace K537_Game
