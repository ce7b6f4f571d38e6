#pragma once
// One piece of rubbish: lies on a walk-ground patch until a carrier touches it, flies onto the
// carrier's back (or into its bag when the stack is full), and jumps into a trash can when released.
// Pooled by kind (RubbishConfig); every stage of that journey is a state of its own machine.
#include <glm/glm.hpp>
#include <memory>

#include "core/pool/BasePool.h"
#include "gameplay/rubbish/RubbishState.h"

namespace engine {
class BoxCollider;
}

namespace K537_Game {

class IBagUIInter;
class RubbishFsmSystem;

class RubbishComponent : public BasePool {
  TIDY_COMPONENT("RubbishComponent")
  TIDY_TYPE_NAME("K537_Game.RubbishComponent")

 public:
  RubbishComponent();
  ~RubbishComponent() override;

  // --- designer fields ---
  float bagScale = 0.2f;  // uniform scale the piece shrinks to when collected

  int RubbishID() const { return _rubbishID; }
  // The machine's state as of this piece's last update: a piece collected this frame still reads
  // BeCollect until then, which is what carriers' contact checks see.
  K537_Game::RubbishState RubbishState() const { return _rubbishState; }
  RubbishFsmSystem* Fsm() const { return fsm.get(); }

  // Counted into the carrier's bag: fly there.
  void BeCollect(IBagUIInter* bagInter);
  // Released by a carrier: jump from startPos into the can at endPos, then back to the pool.
  void GoTrashCan(const glm::vec3& startPos, const glm::vec3& endPos);
  void Init(int id) { _rubbishID = id; }

  // The visible model (the first child) and the collider carriers touch.
  engine::Node* Model() const;
  engine::BoxCollider* Collider() const { return collider; }

  void ReuseNode() override;
  void RecycleNode() override;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SyncState();
  int _rubbishID = 0;
  K537_Game::RubbishState _rubbishState = K537_Game::RubbishState::None;
  std::unique_ptr<RubbishFsmSystem> fsm;
  glm::vec3 initLocalPos{0.0f};
  glm::vec3 localEulerAngles{0.0f};
  engine::BoxCollider* collider = nullptr;
};

}  // namespace K537_Game
