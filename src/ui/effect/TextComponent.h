#pragma once
// A floating text in the 3D world ("+12" over the trash can), lent by the TextAnimation pool. It
// faces the way the main camera looks, pops up in 0.2 s, rises half a unit and fades out over a
// second, then goes back to its pool by itself. It may follow a moving position while it plays.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "core/pool/AbstractPool.h"
#include "platform/ui.h"

class TextComponent : public AbstractPool {
  TIDY_COMPONENT("TextComponent")
  TIDY_TYPE_NAME("TextComponent")

 public:
  static constexpr float kGrowRate = 5.0f;  // scale per second while popping up

  // --- designer field: the child that scales and rises (the node itself when unset) ---
  engine::Node* MoveNode = nullptr;

  engine::Text* lb = nullptr;  // the first text under the node
  glm::vec4 color{1.0f};       // the text's colour as made
  glm::vec4 currentColor{1.0f};
  glm::vec3 endPosition{0.0f, 0.5f, 0.0f};
  float speed = 3.0f;
  std::function<glm::vec3()> GetFollowPos;
  bool isStart = false;

  void SetText(std::string text);
  // Plays at a world position.
  void ShowMove(const glm::vec3& endPos);
  // Plays at a position asked again every frame.
  void ShowMove(std::function<glm::vec3()> getFollowPos);

  void Awake() override;
  void Update() override;
  void RecycleNode() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void StartMove();
};
