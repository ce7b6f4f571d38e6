// The scene side of rendering: components that register themselves where the renderer looks, so a
// frame never searches the scene tree.
#include <algorithm>

#include "platform/render.h"
#include "platform/resources.h"

namespace engine {
namespace {

// The list is built on first use, so it exists whatever order the program's static objects are set
// up in. A renderer's index_ is its position here, which lets OnDisable find it without a search.
std::vector<MeshRenderer*>& Meshes() {
  static std::vector<MeshRenderer*> list;
  return list;
}
std::vector<Light*>& Lights() {
  static std::vector<Light*> list;
  return list;
}
std::vector<RenderSettings*>& Settings() {
  static std::vector<RenderSettings*> list;
  return list;
}

// One list serves both kinds of hook: an entry fills either camera or overlay and leaves the other
// null, and each Run method skips the null ones.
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

TIDY_REGISTER_COMPONENT(MeshRenderer)
TIDY_REGISTER_COMPONENT(Light)
TIDY_REGISTER_COMPONENT(RenderSettings)

RenderTexture::RenderTexture(int w, int h, int depth)
    : width(std::max(1, w)), height(std::max(1, h)), depthBits(std::max(0, depth)) {}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Meshes(); }

void MeshRenderer::OnEnable() {
  index_ = static_cast<int>(Meshes().size());
  Meshes().push_back(this);
}

// Works without a search: the last renderer moves into the freed slot and takes over its index.
// From A, B, C, D, removing B gives A, D, C, with D's index_ now 1.
void MeshRenderer::OnDisable() {
  // Swap-remove: the order means nothing, and thousands of renderers come and go with the pools.
  auto& list = Meshes();
  // The check that the slot still holds this renderer makes a second OnDisable harmless, since
  // index_ is then -1.
  if (index_ >= 0 && index_ < static_cast<int>(list.size()) && list[index_] == this) {
    list[index_] = list.back();
    list[index_]->index_ = index_;
    list.pop_back();
  }
  // Must come last: when the renderer is itself the last in the list, the swap has just written
  // its old index back.
  index_ = -1;
}

// geometry is not among the fields, so a mesh built at run time is not visited here.
void MeshRenderer::Fields(FieldVisitor& v) {
  v.Field("mesh", mesh);
  v.Field("color", color);
  v.Field("shading", shading);
  v.Field("castShadows", castShadows);
  v.Field("receiveShadows", receiveShadows);
}

// The list is in order of enabling, so when the front light is disabled the next oldest takes
// over.
Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }
void Light::OnEnable() { Lights().push_back(this); }
void Light::OnDisable() { std::erase(Lights(), this); }
void Light::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("shadows", shadows);
  v.Field("shadowStrength", shadowStrength);
  v.Field("shadowDistance", shadowDistance);
}

// The reference may point into a live component, so it should be fetched anew rather than kept
// across frames.
const RenderSettings& RenderSettings::Current() {
  static const RenderSettings defaults;
  return Settings().empty() ? defaults : *Settings().front();
}
void RenderSettings::OnEnable() { Settings().push_back(this); }
void RenderSettings::OnDisable() { std::erase(Settings(), this); }
void RenderSettings::Fields(FieldVisitor& v) {
  v.Field("skyTopColor", skyTopColor);
  v.Field("skyHorizonColor", skyHorizonColor);
  v.Field("ambientSkyColor", ambientSkyColor);
  v.Field("ambientGroundColor", ambientGroundColor);
  v.Field("fogStart", fogStart);
  v.Field("fogEnd", fogEnd);
}

RenderStats& RenderStats::Last() {
  static RenderStats stats;
  return stats;
}

// The id stored in the entry and the one returned are the same, because the counter moves on only
// in the return. Camera and overlay hooks share the counter, so Remove needs no kind.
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
  for (auto& h : Hooks())
    if (h.camera) h.camera(camera, view, projection);
}
void RenderHooks::RunOverlayHooks(int width, int height) {
  for (auto& h : Hooks())
    if (h.overlay) h.overlay(width, height);
}

}  // namespace engine
