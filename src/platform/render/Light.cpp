/*
 * Keeps the enabled lights in the order they were enabled, the longest enabled serving as the main
 * light.
 */
#include <algorithm>

#include "platform/render.h"
#include "platform/resources.h"

namespace engine {

namespace {

std::vector<Light*>& Lights() {
  static std::vector<Light*> list;
  return list;
}

}  // namespace

TIDY_REGISTER_COMPONENT(Light)

Light* Light::main() { return Lights().empty() ? nullptr : Lights().front(); }
void Light::OnEnable() { Lights().push_back(this); }
// Disabling the front light hands main() to the next in line; re-enabled, it rejoins at the back.
void Light::OnDisable() { std::erase(Lights(), this); }
void Light::Fields(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("intensity", intensity);
  v.Field("shadows", shadows);
  v.Field("shadowStrength", shadowStrength);
  v.Field("shadowDistance", shadowDistance);
}

}  // namespace engine
