#pragma once
// The town as the bot sees it: where the hero stands and what it carries, the rubbish lying about,
// the trash cans, the unlock pads on offer with what they still cost, the house mats, and the guide
// line. Where things stand comes from the scene; every figure (gold, the bag, prices, the borrowed
// tool's countdown) is read from the texts on screen through the UI probe, as a player reads them.
// Nothing here reads the model or changes the game.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "drive/UiProbe.h"

namespace engine {
class Node;
class Scene;
}

namespace drive {

enum class MatKind { Employ, Item, TrashCan };

struct PadView {
  glm::vec3 position{0.0f};
  double remaining = 0;
  const void* id = nullptr;  // stable while the pad exists
};

struct MatView {
  glm::vec3 position{0.0f};
  MatKind kind = MatKind::Employ;
  int world = 0;
};

struct TownView {
  bool ready = false;
  glm::vec3 hero{0.0f};
  int bag = 0;
  int capacity = 0;
  double gold = 0;
  std::vector<glm::vec3> rubbish;  // lying on the ground, free to collect
  std::vector<glm::vec3> cans;
  std::vector<PadView> pads;
  std::vector<MatView> mats;
  std::optional<glm::vec3> guideTarget;  // the end of the guide line while it shows
  std::vector<glm::vec3> pickups;        // tool pickups on offer (shown to the player)
  bool heroTool = false;                 // the hero holds a tool now (its countdown shows)
};

// Reads TownView from a scene. Finding the components means a walk over the whole scene, pooled
// pieces and all, so each kind is found again only every few seconds, one kind a frame (cans come
// from pools and stay in the scene; houses and pads are placed once), and in between the components
// found are read where they are. The rubbish lying about is read from the levels' own lists.
class TownWatcher {
 public:
  static constexpr double kFindEvery = 3.0;
  // `ui`: what UiProbe::Collect gave this frame.
  TownView Read(const engine::Scene& scene, double now, const std::vector<UiElement>& ui);

 private:
  struct Found;
  enum Kind { kHero, kLevels, kCans, kPads, kMats, kPickups, kGuide, kKinds };
  void Find(const engine::Scene& scene, int kind);

  std::shared_ptr<Found> found_;
  double nextFind_ = -1;
  int nextKind_ = 0;
};

}  // namespace drive
