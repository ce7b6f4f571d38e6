#include "gameplay/rubbish/RubbishComponent.h"

#include "gameplay/character/Tags.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/tween.h"

namespace K537_Game {

TIDY_REGISTER_COMPONENT(RubbishComponent)

RubbishComponent::RubbishComponent() = default;
RubbishComponent::~RubbishComponent() = default;

void RubbishComponent::Fields(engine::FieldVisitor& v) {
  BasePool::Fields(v);
  v.Field("bagScale", bagScale);
}

engine::Node* RubbishComponent::Model() const {
  engine::Node* n = node();
  return n && n->childCount() > 0 ? n->child(0) : nullptr;
}

void RubbishComponent::Awake() {
  BasePool::Awake();
  const std::string tag(TagName(Tags::Rubbish));
  node()->SetTag(tag);
  collider = node()->GetComponentInChildren<engine::BoxCollider>(true);
  if (collider) {
    collider->node()->SetTag(tag);
    collider->isTrigger = true;
    // Pieces lie by the hundred, side by side on their patch: only carriers need to hear them.
    collider->passive = true;
  } else {
    WarnLog("no box collider on the piece or below it: no carrier can ever pick it up");
  }
  fsm = RubbishFsmSystem::CreateRubbishFsm(node());
  if (engine::Node* model = Model()) {
    initLocalPos = model->localPosition();
    localEulerAngles = model->localEulerAngles();
  }
}

void RubbishComponent::Update() {
  if (!fsm) return;
  fsm->Update();
  SyncState();
  // Lying on the ground, flying into a can (a tween moves it) or pooled, a piece has nothing to do
  // each frame: it sleeps until its machine changes state.
  const auto s = _rubbishState;
  SetUpdating(s != K537_Game::RubbishState::BeCollect && s != K537_Game::RubbishState::GoTrashCan &&
              s != K537_Game::RubbishState::None);
}

void RubbishComponent::SyncState() {
  if (fsm) _rubbishState = fsm->Id();
}

void RubbishComponent::BeCollect(IBagUIInter* bagInter) {
  if (fsm) fsm->TransferMoveCollectTopState(bagInter);
}

void RubbishComponent::GoTrashCan(const glm::vec3& startPos, const glm::vec3& endPos) {
  if (fsm) fsm->TransferGoTrashCanState(startPos, endPos);
}

void RubbishComponent::ReuseNode() {
  if (engine::Node* model = Model()) {
    model->SetLocalPosition(initLocalPos);
    model->SetLocalEulerAngles(localEulerAngles);
  }
  node()->SetLocalScale(glm::vec3(1.0f));
  if (fsm) fsm->TransferState(K537_Game::RubbishState::BeCollect);
  // Carriers read the copy before this piece's next update; one left from the last life would make a
  // carrier standing on the spot pass the piece by for good (its contact is reported only once).
  SyncState();
}

void RubbishComponent::RecycleNode() {
  if (fsm) fsm->TransferState(K537_Game::RubbishState::None);
  SyncState();
  // A piece taken back mid-flight must not go on shrinking once it lies on the ground again.
  engine::Tweens::Kill(node());
}

}  // namespace K537_Game
