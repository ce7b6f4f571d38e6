#pragma once
// The pooled and template objects the model hands its objects to at load time. The gameplay layer
// owns the pools and configuration tables behind them and registers itself here; without it the
// model keeps working and shows nothing.
#include <optional>

namespace engine {
class Node;
}

namespace K537_Game {

class IHeroView;
class ISceneRootView;

class IModelScene {
 public:
  virtual ~IModelScene() = default;

  // The scene root view of the scene in play; nullptr when the scene has none (or there is no scene).
  // The model asks here rather than looking through a scene of its own: it knows no scene.
  virtual ISceneRootView* FindSceneRoot() { return nullptr; }
  // The hero in the scene in play, if one is there already (it is swapped for a new body).
  virtual IHeroView* FindHero() { return nullptr; }
  // A scene root made from the scene template, for a scene that has none; nullptr when impossible.
  virtual engine::Node* CreateSceneRoot() = 0;
  // A hero object wearing this tool, from the hero template pool; nullptr when there is none.
  virtual engine::Node* TakeHero(int itemID) = 0;
  virtual void ReturnHero(engine::Node* hero) = 0;
  // Seconds a rental of this tool gives the hero (the hero template row's time); empty without a row.
  virtual std::optional<float> HeroToolTime(int itemID) = 0;
  // A worker object of this number wearing this tool, from the worker pools.
  virtual engine::Node* TakeWorker(int itemID, int workerID) = 0;
  // A trash can for this world and level, under `parent`.
  virtual engine::Node* TakeTrashCan(int worldID, int level, engine::Node* parent) = 0;
  virtual void ReturnTrashCan(engine::Node* trashCan) = 0;

  static void Register(IModelScene* scene) { current = scene; }
  static IModelScene* Current() { return current; }

 private:
  static inline IModelScene* current = nullptr;
};

}  // namespace K537_Game
