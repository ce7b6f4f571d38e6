/*
 * Moves nodes along one axis, finds descendants by path, computes turning rotations and swaps an
 * image's picture through the sprite table. The axis setters read the whole vector, replace one
 * component and write it back, which keeps the other two. The rotation overloads only return a
 * result from ComTool; applying it to the node is left to the caller.
 */
#include "core/math/ExtendMethod.h"

#include <string>

#include "core/config/ConfigManager.h"
#include "core/config/SpriteConfig.h"
#include "platform/log.h"

void ExtendMethod::SetLocalPositionX(engine::Node& node, float x) {
  glm::vec3 p = node.localPosition();
  p.x = x;
  node.SetLocalPosition(p);
}
void ExtendMethod::SetLocalPositionY(engine::Node& node, float y) {
  glm::vec3 p = node.localPosition();
  p.y = y;
  node.SetLocalPosition(p);
}
void ExtendMethod::SetLocalPositionZ(engine::Node& node, float z) {
  glm::vec3 p = node.localPosition();
  p.z = z;
  node.SetLocalPosition(p);
}
void ExtendMethod::SetPositionX(engine::Node& node, float x) {
  glm::vec3 p = node.position();
  p.x = x;
  node.SetPosition(p);
}
void ExtendMethod::SetPositionY(engine::Node& node, float y) {
  glm::vec3 p = node.position();
  p.y = y;
  node.SetPosition(p);
}
void ExtendMethod::SetPositionZ(engine::Node& node, float z) {
  glm::vec3 p = node.position();
  p.z = z;
  node.SetPosition(p);
}

// Callers must test the result before using it, as GetWndComponent does.
engine::Node* ExtendMethod::GetWndTransform(const engine::Node& node, std::string_view path) {
  engine::Node* found = node.Find(path);
  if (!found)
    engine::log::Error("GetWndTransform node find path:" + std::string(path) + " transformName:" + node.name());
  return found;
}

// The model's front is taken to be +Z, and upwards stays at ComTool's default of +Y.
glm::quat ExtendMethod::GetLookTarget(const engine::Node& self, const engine::Node& lookTarget) {
  return ComTool::GetLookTarget(self.position(), lookTarget.position(), {0, 0, 1});
}
glm::quat ExtendMethod::GetLookTarget(const engine::Node& self, const glm::vec3& lookTarget) {
  return ComTool::GetLookTarget(self.position(), lookTarget, {0, 0, 1});
}
glm::quat ExtendMethod::GetLookTarget(const engine::Node& self, const glm::vec3& lookTarget,
                                      const glm::vec3& selfDirection, const glm::vec3& upwards) {
  return ComTool::GetLookTarget(self.position(), lookTarget, selfDirection, upwards);
}

bool ExtendMethod::SetImage(engine::Image* image, std::string_view imageName, bool isNativeSize) {
  const SpriteConfig* sprites = ConfigManager::GetConfig<SpriteConfig>();
  const SpriteInfo* row = sprites ? sprites->GetConfigInfoByKey(imageName) : nullptr;
  // Every check comes before the first write, so a false return leaves the image untouched.
  if (!row || !row->ImageSprite || !image) return false;
  image->sprite = row->ImageSprite.path;
  // This must follow the sprite assignment, since the native size is that of the picture now set.
  if (isNativeSize) image->SetNativeSize();
  return true;
}
