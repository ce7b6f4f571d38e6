#pragma once
// The town as the bot sees it: where the hero stands and what it carries, the rubbish lying about,
// the trash cans, the unlock pads on offer with what they still cost, the house mats, and the guide
// line. Read from the scene and the model; nothing here changes the game.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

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
  bool heroTool = false;                 // the hero holds a tool now

  // What the houses of each world would sell now (the panels' own prices).
  struct WorldOffer {
    int world = 0;
    bool employOpen = false, itemOpen = false, canOpen = false;
    double nextHireCost = -1;       // -1: every worker hired
    double cheapestLevelCost = -1;  // -1: no hired worker can level
    bool toolRunning = false;
    double cheapestToolCost = -1;
    bool canAtTop = false;
    double canUpgradeCost = -1;
  };
  std::vector<WorldOffer> offers;

};

// Reads TownView from a scene. Finding the components means a walk over the whole scene, pooled
// pieces and all, so each kind is found again only every few seconds, one kind a frame (cans come
// from pools and stay in the scene; houses and pads are placed once), and in between the components
// found are read where they are. The rubbish lying about is read from the levels' own lists.
class TownWatcher {
 public:
  static constexpr double kFindEvery = 3.0;
  TownView Read(const engine::Scene& scene, double now);

 private:
  struct Found;
  enum Kind { kHero, kLevels, kCans, kPads, kMats, kPickups, kGuide, kKinds };
  void Find(const engine::Scene& scene, int kind);

  std::shared_ptr<Found> found_;
  double nextFind_ = -1;
  int nextKind_ = 0;
};

}  // namespace drive
