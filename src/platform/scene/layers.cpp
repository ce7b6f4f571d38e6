/*
 * Keeps one table of layer names, indexed by layer number and shared by the static functions here,
 * and translates between names, numbers and bit masks.
 */
#include <array>
#include <string>

#include "platform/log.h"
#include "platform/scene.h"

namespace engine {

namespace {

using LayerNames = std::array<std::string, LayerMask::kLayerCount>;

LayerNames BuiltInNames() {
  LayerNames names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// Built on first use, so it also works when called from another static initializer.
LayerNames& Names() {
  static LayerNames names = BuiltInNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const LayerNames& names = Names();
  // If two layers share a name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      log::Warning("LayerMask.GetMask: no layer is named \"" + std::string(name) +
                   "\"; name it with LayerMask::SetLayerName first");
      continue;
    }
    // The shift is unsigned so a high bit cannot overflow an int. "Water" and "UI" give 16 | 32 =
    // 48.
    mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    log::Warning("LayerMask.SetLayerName: layer " + std::to_string(layer) + " is outside 0.." +
                 std::to_string(kLayerCount - 1));
    return;
  }
  Names()[layer] = std::move(name);
}

void LayerMask::ResetForTests() { Names() = BuiltInNames(); }

}  // namespace engine
