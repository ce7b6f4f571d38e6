#pragma once
// What the hero and every worker share as carriers of rubbish (T: HeroInfo or HireCharacterInfo):
// the visible stack on the back, the floating capacity label, the ground probe that tells on which
// patch and in which level the carrier stands, the routing of trigger contacts to the task machine,
// and the two bag operations, collecting one piece and releasing one into a trash can.
//
// Two counts live side by side: the model's list of collected kinds is the truth (capacity, full
// bag, gold); bagRubbishList is only what shows, bounded by BagPosConfig's slots.
//
// The pool hooks and the bag interface are virtual bases: the hero is also made from a template row
// (another pooled object) and its task machine sees it through an interface that extends the bag's.
#include <memory>
#include <string>
#include <vector>

#include "core/component/DataMonBehaviour.h"
#include "core/config/ConfigManager.h"
#include "core/pool/IPool.h"
#include "core/sound/GameSound.h"
#include "core/text/TextFormat.h"
#include "gameplay/character/BagPosConfig.h"
#include "gameplay/character/IBagUIInter.h"
#include "gameplay/character/ITaskFsmInter.h"
#include "gameplay/character/Tags.h"
#include "gameplay/config/GameGeneral.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/level/WalkGroundComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/rubbish/RubbishConfig.h"
#include "gameplay/rubbish/RubbishFsmSystem.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "model/buff/BuffType.h"
#include "platform/camera.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace K537_Game {

template <class T>
class BaseCharacterComponent : public DataMonBehaviour<T*>, public virtual IPool, public virtual IBagUIInter {
  using Base = DataMonBehaviour<T*>;

 public:
  static constexpr float kLabelLift = 0.5f;      // the label floats this far above the box
  static constexpr float kStackPieceHeight = 0.2f;  // a stacked piece's height above its slot, in the bag's units
  static constexpr float kProbeLift = 1.0f;      // the ground probe starts this far above the feet
  static constexpr float kProbeLength = 10.0f;

  // Where the capacity label's parts sit in the GameGeneral.bagCapacity template.
  static constexpr const char* kLevelBarPath = "jindutiao";
  static constexpr const char* kLevelPath = "jindutiao/level/lb_level";
  static constexpr const char* kExpProgressPath = "jindutiao/expProgress";
  static constexpr const char* kExpPath = "jindutiao/expProgress/lb_exp";
  static constexpr const char* kTimePath = "daojishi";

  // --- designer fields ---
  engine::Node* bag = nullptr;     // the top node: collected pieces arrive just above it
  engine::Node* beibao = nullptr;  // the bag on the back, parent of the stacked pieces; may be absent

  // The floating label (a copy of GameGeneral.bagCapacity) and its parts. The label's texts and fill
  // belong to the UI toolkit's components on these nodes; the strings below are what they show.
  // Weak: the label is a node of its own at the scene's top level, and when the whole scene goes it
  // may go before its carrier does.
  engine::Weak<engine::Node> bagCapacity;
  engine::Weak<engine::Node> jindutiao;
  engine::Weak<engine::Node> lb_level;
  engine::Weak<engine::Node> lb_exp;
  engine::Weak<engine::Node> lb_time;
  engine::Weak<engine::Node> expProgress;
  glm::vec4 initColor{1.0f};  // the capacity text's colour at creation; the full-bag flash returns to it

  std::unique_ptr<ITaskFsmInter> humTaskFsmSystem;  // may be absent
  engine::BoxCollider* box = nullptr;
  std::vector<engine::Weak<RubbishComponent>> bagRubbishList;  // the visible stack, oldest first

  // True for the hero, false for workers.
  virtual bool isControl() const = 0;

  engine::Node* TopNode() const override { return bag; }
  engine::Node* BagNode() const override { return beibao; }
  float BagMoveSpeed() const override {
    T* model = this->Data();
    return model ? 2.0f * model->MoveSpeed() : 0.0f;
  }
  bool BagCapacityIsMax() const override {
    T* model = this->Data();
    return !model || model->BagCapacityIsMax();
  }
  const std::string& CapacityText() const { return capacityText; }
  std::size_t StackCount() const { return bagRubbishList.size(); }

  virtual void RefreshCapacityInfo() override {
    T* model = this->Data();
    capacityText = model ? TextFormat::Format("{0}/{1}", model->BagRubbishCount(), model->BagCapacity()) : "/";
  }

  // Refuses a full bag, and a piece that is no longer on the ground by its machine's own state: the
  // RubbishState property lags a frame, so two carriers touching one piece in the same frame would
  // both see it lying there and count it twice.
  void GetRubbish(RubbishComponent* rubbish) override {
    T* model = this->Data();
    if (!rubbish || !model || model->BagCapacityIsMax()) return;
    if (!rubbish->Fsm() || rubbish->Fsm()->Id() != RubbishState::BeCollect) return;
    model->GetRubbish(rubbish->RubbishID());
    GameSound::PlayAt("Pop", this->node()->position(), isControl() ? 0.8f : 0.4f);
    RefreshCapacityInfo();
    // The piece leaves the ground of the world it lies in, wherever the carrier stands (on a border,
    // a mat, the next world's patch): a piece left on its world's list keeps the world from
    // spawning one in its place, and enough of them leave the world bare for good.
    LevelComponent* home = rubbish->node()->template GetComponentInParent<LevelComponent>();
    if (!home) home = GetLevelComponent();
    rubbish->BeCollect(this);
    if (home) home->CollectRubbish(rubbish);
  }

  bool SetRubbishInBag(RubbishComponent* rubbish, glm::vec3& localPos) override {
    const BagPosConfig* slots = ConfigManager::GetConfig<BagPosConfig>();
    const std::size_t slotCount = slots ? slots->localPosList.size() : 0;
    if (rubbish && beibao && bagRubbishList.size() < slotCount) {
      localPos = slots->localPosList[bagRubbishList.size()];
      bagRubbishList.emplace_back(rubbish);
      return true;
    }
    localPos = glm::vec3(0.0f);
    return false;
  }

  void ConvertRubbish(TrashCanComponent* trashCan) override {
    T* model = this->Data();
    if (!model) return;
    if (!trashCan) {
      // Taking a kind out of the bag with no can to pay for it would lose the piece's gold.
      this->ErrLog("ConvertRubbish: no trash can to release into");
      return;
    }
    int id = 0;
    if (!model->ConvertRubbish(id)) return;
    trashCan->ConvertRubbish();
    trashCan->ShowConvertAction(isControl());
    RubbishComponent* piece = PopOldestStacked();
    if (!piece)
      if (RubbishConfig* table = ConfigManager::GetConfig<RubbishConfig>()) piece = table->GetNode(id, this->node());
    if (piece) {
      const glm::vec3 start = bag ? bag->position() : this->node()->position();
      piece->GoTrashCan(start, trashCan->node()->position());
      piece->node()->SetPosition(start);
    }
    RefreshCapacityInfo();
  }

  // The patch under the carrier: the first hit tagged "Ground" of a ray cast straight down, which
  // passes over the pieces lying on it unlooked-at. Asked several times a frame (the task machine,
  // the label, the framing): probed once a frame and place.
  WalkGroundComponent* GetWalkGroundComponent() const {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Current();
    if (!physics) return nullptr;
    engine::Node* self = this->node();
    GroundProbe& last = groundProbe_;
    WalkGroundComponent* known = last.patch.Get();
    if (last.frame == engine::Time::frameCount() && last.transformVersion == self->transformVersion() &&
        last.physics == physics && (known || !last.found))
      return known;
    const glm::vec3 up = self->up();
    const auto hit = physics->RaycastTagged(self->position() + kProbeLift * up, -up, TagName(Tags::Ground), kProbeLength);
    WalkGroundComponent* patch = hit && hit->node ? hit->node->GetComponent<WalkGroundComponent>() : nullptr;
    last = {engine::Time::frameCount(), self->transformVersion(), physics, engine::Weak<WalkGroundComponent>(patch),
            patch != nullptr};
    return patch;
  }

  virtual LevelComponent* GetLevelComponent() override {
    WalkGroundComponent* patch = GetWalkGroundComponent();
    return patch ? patch->node()->template GetComponentInParent<LevelComponent>() : nullptr;
  }

  // Places the label above the head, facing the screen.
  void RefreshBagTextPosition() {
    if (!bagCapacity) return;
    engine::Node* self = this->node();
    float height = box ? box->size.get().y * self->lossyScale().y : 0.0f;
    // A tall stack on the back would cover the count: the label floats above the stack's top too.
    if (beibao && !bagRubbishList.empty())
      if (const BagPosConfig* slots = ConfigManager::GetConfig<BagPosConfig>();
          slots && bagRubbishList.size() <= slots->localPosList.size()) {
        const glm::vec3 top = beibao->TransformPoint(slots->localPosList[bagRubbishList.size() - 1] +
                                                     glm::vec3(0, kStackPieceHeight, 0));
        height = std::max(height, glm::dot(top - self->position(), self->up()));
      }
    bagCapacity->SetPosition(self->position() + (height + kLabelLift) * self->up());
    if (engine::Camera* camera = engine::Camera::main())
      bagCapacity->SetRotation(engine::LookRotation(camera->node()->forward()));
  }

  // Stacked pieces go back to their pools; the model's count is not touched.
  virtual void RecycleNode() override {
    RubbishConfig* table = ConfigManager::GetConfig<RubbishConfig>();
    std::vector<engine::Weak<RubbishComponent>> stacked;
    stacked.swap(bagRubbishList);
    for (const auto& weak : stacked)
      if (RubbishComponent* piece = weak.Get(); piece && table) table->RecycleNode(piece);
  }
  virtual void ReuseNode() override {}

  void Awake() override {
    Base::Awake();
    CreateLabel();
    box = this->node()->template GetComponent<engine::BoxCollider>();
    this->RegEvent(EventEnum::BuffInfoChange, [this](Buff::BuffType type) {
      if (type == Buff::BuffType::Capacity) RefreshCapacityInfo();
    });
  }
  void OnEnable() override {
    Base::OnEnable();
    if (bagCapacity) bagCapacity->SetActive(true);
  }
  // A pooled carrier takes its label with it.
  void OnDisable() override {
    Base::OnDisable();
    if (bagCapacity) bagCapacity->SetActive(false);
  }
  void OnDestroy() override {
    if (bagCapacity && bagCapacity->scene()) bagCapacity->scene()->Destroy(bagCapacity.Get());
    bagCapacity = {};
  }

  virtual void Update() override {
    if (!this->Data()) return;
    RefreshBagTextPosition();
    if (humTaskFsmSystem) humTaskFsmSystem->Update();
  }

  void OnTriggerEnter(engine::Collider& other) override {
    if (humTaskFsmSystem) humTaskFsmSystem->OnTriggerEnter(other);
  }

  void Fields(engine::FieldVisitor& v) override {
    Base::Fields(v);
    v.Field("bag", bag);
    v.Field("beibao", beibao);
  }

 protected:
  // Where the label is made. The world-space canvas of the screens adopts it once it exists; until
  // then it stands at the scene's top level.
  virtual engine::Node* LabelParent() const { return nullptr; }

  std::string capacityText;

 private:
  // The ground probe's last answer, with the frame and the place it was asked for.
  struct GroundProbe {
    std::uint64_t frame = ~std::uint64_t{0};
    std::uint64_t transformVersion = 0;
    const engine::PhysicsWorld* physics = nullptr;
    engine::Weak<WalkGroundComponent> patch;
    bool found = false;
  };
  mutable GroundProbe groundProbe_;

  void CreateLabel() {
    const GameGeneral* general = ConfigManager::GetConfig<GameGeneral>();
    const engine::Node* templ = general ? general->bagCapacity.Get() : nullptr;
    engine::Scene* scene = this->node()->scene();
    if (!templ || !scene) return;
    bagCapacity = scene->Instantiate(*templ, LabelParent());
    jindutiao = bagCapacity->Find(kLevelBarPath);
    lb_level = bagCapacity->Find(kLevelPath);
    lb_exp = bagCapacity->Find(kExpPath);
    lb_time = bagCapacity->Find(kTimePath);
    expProgress = bagCapacity->Find(kExpProgressPath);
  }

  RubbishComponent* PopOldestStacked() {
    while (!bagRubbishList.empty()) {
      RubbishComponent* piece = bagRubbishList.front().Get();
      bagRubbishList.erase(bagRubbishList.begin());
      if (piece) return piece;
    }
    return nullptr;
  }
};

}  // namespace K537_Game
