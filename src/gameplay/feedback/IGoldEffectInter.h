#pragma once
// What the scene's gold feedback asks of the screens: floating texts and coins flying between the
// world and the HUD gold counter. The effect forms implement it and register themselves; until one
// is registered (headless runs, tests), the feedback is simply not shown and the gold still moves.
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Node;
}

namespace K537_Game {

class IGoldEffectInter {
 public:
  virtual ~IGoldEffectInter() = default;

  // A floating text (the TextAnimation pool's) reading `text`, rising from `from` to `to` (world).
  virtual void ShowText(const std::string& text, const glm::vec3& from, const glm::vec3& to) = 0;
  // Every floating text back to its pool.
  virtual void RecycleAllText() = 0;
  // One coin from this screen point to the HUD gold counter.
  virtual void ShowGoldEffect(const glm::vec3& screenPoint) = 0;
  // One coin from the HUD gold counter to this scene object.
  virtual void ShowOutGoldEffect(engine::Node* target) = 0;

  static void Register(IGoldEffectInter* effects) { current = effects; }
  static IGoldEffectInter* Current() { return current; }

 private:
  static inline IGoldEffectInter* current = nullptr;
};

}  // namespace K537_Game
