#pragma once
// A player's thumb on the joystick, walking the hero round the first world: to the nearest piece of
// rubbish until the bag is full, then into the trash can until the bag is empty, along the
// navigation mesh's path. The finger comes down on the town, is held off its landing point the way
// to go, and lifts between errands; a panel over the town (the level-up's) is closed with the back
// action. All of it goes through the input queue a device feeds. Pieces lying by an unlock pad or a
// house's mat are left alone, so the walk neither pays into a pad nor opens a house's panel.
//
// Where things are is read from the scene and the bag from the model. Everything it needs is found
// or made in the constructor, so its own part of a frame calls no heap. Call Step() before each
// frame, then pump the backend's events.
#include <algorithm>
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "core/IFormService.h"
#include "drive/InputDriver.h"
#include "gameplay/hero/HumanComponent.h"
#include "gameplay/house/OpenUIComponent.h"
#include "gameplay/level/LevelComponent.h"
#include "gameplay/rubbish/RubbishComponent.h"
#include "gameplay/trashcan/TrashCanComponent.h"
#include "gameplay/unlock/UnlockComponent.h"
#include "model/character/HeroInfo.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/navigation.h"
#include "platform/scene.h"
#include "platform/ui.h"

class JoystickWalk {
 public:
  static constexpr float kThumbReach = 60.0f;  // screen pixels the finger is held from where it came down
  static constexpr float kKeepOff = 4.0f;      // metres from a pad's or a mat's middle (a pad is 5 m wide)
  static constexpr int kStuckFrames = 90;      // frames getting nowhere before a piece is given up

  explicit JoystickWalk(engine::Scene& scene) : scene_(scene) {
    hero_ = scene.FindComponent<K537_Game::HumanComponent>();
    for (K537_Game::LevelComponent* l : scene.FindComponents<K537_Game::LevelComponent>())
      if (l->WorldID == 1) level_ = l;
    for (auto* pad : scene.FindComponents<K537_Game::UnlockComponent>(true)) places_.push_back(pad->node());
    for (auto* mat : scene.FindComponents<K537_Game::OpenUIComponent>(true)) places_.push_back(mat->node());
    // Low in the middle of the town view, where a thumb rests, clear of the HUD.
    anchor_ = {0.5f * float(engine::Screen::width()), 0.3f * float(engine::Screen::height())};
    skipped_.fill(nullptr);
  }

  // The hero, the ground and the can are there, and the thumb's spot is on the town itself.
  bool ready() {
    if (!hero_ || !hero_->Data() || !level_ || !level_->GetTrashCan()) return false;
    engine::EventSystem::RaycastAll(anchor_, hits_);
    return hits_.empty();
  }
  int sales() const { return sales_; }            // bags emptied into the can
  int pickups() const { return pickups_; }        // pieces that went into the bag
  int panelsClosed() const { return panelsClosed_; }

  void Step() {
    if (backHeld_) {
      engine::Input::InjectKey(engine::KeyCode::Escape, false);
      backHeld_ = false;
    }
    if (const IFormService* forms = IFormService::Current(); forms && forms->BlocksTown()) {
      if (finger_.holding()) {
        Lift();
      } else {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        backHeld_ = true;
        ++panelsClosed_;
      }
      return;
    }
    const K537_Game::HeroInfo& bag = *hero_->Data();
    const int count = bag.BagRubbishCount();
    if (count > lastCount_) pickups_ += count - lastCount_;
    lastCount_ = count;
    if (selling_ && count == 0) {
      ++sales_;
      selling_ = false;
      Lift();  // the errand is done: the thumb comes up before the next one
      return;
    }
    const K537_Game::RubbishComponent* piece = selling_ ? nullptr : NearestPiece();
    if (!selling_ && (bag.BagCapacityIsMax() || (count > 0 && !piece))) selling_ = true, piece = nullptr;
    if (!selling_ && !piece) {
      Lift();
      return;
    }
    const glm::vec3 target = selling_ ? level_->GetTrashCan()->node()->position() : piece->node()->position();
    if (!Progressing(count)) {
      // Caught on something (a corner the path does not see, ground off the mesh): leave that piece
      // for now; the can is tried again from a fresh press.
      if (piece) skipped_[nextSkip_++ % skipped_.size()] = piece;
      Lift();
      return;
    }
    Steer(target);
  }

 private:
  static float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

  bool OffLimits(const K537_Game::RubbishComponent* piece, const glm::vec3& at) const {
    for (const K537_Game::RubbishComponent* s : skipped_)
      if (s == piece) return true;
    for (const engine::Node* place : places_)
      if (place->activeInHierarchy() && Flat(place->position(), at) < kKeepOff) return true;
    return false;
  }

  const K537_Game::RubbishComponent* NearestPiece() const {
    const glm::vec3 from = hero_->node()->position();
    const K537_Game::RubbishComponent* best = nullptr;
    float bestDistance = 1e9f;
    for (const K537_Game::RubbishComponent* piece : level_->rubbishComponentList) {
      const glm::vec3 at = piece->node()->position();
      const float d = Flat(at, from);
      if (d < bestDistance && !OffLimits(piece, at)) best = piece, bestDistance = d;
    }
    return best;
  }

  // Whether the walk lately got anywhere: the hero moved on, or the bag changed (the can taking
  // piece after piece). Two pieces in turn nearest, or a push against a corner, get nowhere.
  bool Progressing(int count) {
    const glm::vec3 at = hero_->node()->position();
    if (Flat(at, standFrom_) > 0.5f || count != progressCount_) {
      standFrom_ = at;
      progressCount_ = count;
      framesStanding_ = 0;
      return true;
    }
    if (++framesStanding_ <= kStuckFrames) return true;
    framesStanding_ = 0;
    return false;
  }

  void Steer(const glm::vec3& target) {
    const glm::vec3 from = hero_->node()->position();
    glm::vec3 next = target;
    if (const engine::NavMeshSurface* surface = engine::NavMeshSurface::Active(&scene_);
        surface && surface->CalculatePath(from, target, path_) && path_.corners.size() >= 2) {
      std::size_t i = 1;
      while (i + 1 < path_.corners.size() && Flat(path_.corners[i], from) < 0.2f) ++i;
      // The last stretch runs to the target itself, which may stand just off the walkable surface.
      next = i + 1 == path_.corners.size() ? target : path_.corners[i];
    }
    glm::vec2 way(next.x - from.x, next.z - from.z);
    if (glm::length(way) < 1e-4f) return;
    way = glm::normalize(way);
    // Round a pad or a mat rather than over it, as a player keeping his gold would.
    for (const engine::Node* place : places_) {
      if (!place->activeInHierarchy()) continue;
      const glm::vec2 off(from.x - place->position().x, from.z - place->position().z);
      const float d = glm::length(off);
      if (d >= kKeepOff || d < 1e-3f) continue;
      const glm::vec2 out = off / d;
      way += out * (std::max(0.0f, -glm::dot(way, out)) + (kKeepOff - d));  // along its edge, and back out
    }
    if (glm::length(way) < 1e-4f) return;
    if (!finger_.holding()) {
      finger_.Press(anchor_);
      return;  // the press is this frame's; the drag starts with the next
    }
    finger_.MoveTo(anchor_ + glm::normalize(way) * kThumbReach);
  }

  void Lift() {
    if (finger_.holding()) finger_.Release();
  }

  engine::Scene& scene_;
  K537_Game::HumanComponent* hero_ = nullptr;
  K537_Game::LevelComponent* level_ = nullptr;
  std::vector<const engine::Node*> places_;  // pads and mats, shown or not
  std::array<const K537_Game::RubbishComponent*, 16> skipped_{};  // pieces given up, the latest kept
  std::size_t nextSkip_ = 0;
  drive::InputDriver finger_;
  glm::vec2 anchor_{0.0f};
  std::vector<engine::RaycastResult> hits_;
  engine::NavMeshPath path_;
  bool selling_ = false;
  bool backHeld_ = false;
  glm::vec3 standFrom_{0.0f};
  int progressCount_ = 0;
  int framesStanding_ = 0;
  int lastCount_ = 0;
  int sales_ = 0;
  int pickups_ = 0;
  int panelsClosed_ = 0;
};
