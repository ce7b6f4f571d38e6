/*
 * Holds the callbacks run per camera and per overlay in one list, in the order they were added.
 * Adding returns an id, which is the handle for removal.
 */
#include <algorithm>

#include "platform/render.h"
#include "platform/resources.h"

namespace engine {

namespace {

// Exactly one callback is filled by the Add methods; the other stays empty and its Run loop skips
// it.
struct HookEntry {
  int id;
  RenderHooks::CameraHook camera;
  RenderHooks::OverlayHook overlay;
};
std::vector<HookEntry>& Hooks() {
  static std::vector<HookEntry> list;
  return list;
}
int nextHookId = 1;

}  // namespace

RenderStats& RenderStats::Last() {
  static RenderStats stats;
  return stats;
}

int RenderHooks::AddCameraHook(CameraHook hook) {
  Hooks().push_back({nextHookId, std::move(hook), nullptr});
  return nextHookId++;
}
int RenderHooks::AddOverlayHook(OverlayHook hook) {
  Hooks().push_back({nextHookId, nullptr, std::move(hook)});
  return nextHookId++;
}
void RenderHooks::Remove(int id) {
  std::erase_if(Hooks(), [id](const HookEntry& e) { return e.id == id; });
}
void RenderHooks::RunCameraHooks(const Camera& camera, const glm::mat4& view, const glm::mat4& projection) {
  // A hook must not add or remove hooks here: that would invalidate the loop's iterators.
  for (auto& h : Hooks())
    if (h.camera) h.camera(camera, view, projection);
}
void RenderHooks::RunOverlayHooks(int width, int height) {
  for (auto& h : Hooks())
    if (h.overlay) h.overlay(width, height);
}

}  // namespace engine
