/*
 * Enabled settings components queue up in a list and the one enabled earliest is current. When it
 * is disabled the next in line takes over, and with none enabled a default-constructed instance
 * answers.
 */
#include <algorithm>

#include "platform/render.h"
#include "platform/resources.h"

namespace engine {

namespace {

std::vector<RenderSettings*>& Settings() {
  static std::vector<RenderSettings*> list;
  return list;
}

}  // namespace

TIDY_REGISTER_COMPONENT(RenderSettings)

const RenderSettings& RenderSettings::Current() {
  static const RenderSettings defaults;
  // The reference may point at a live component, so fetch it again rather than keeping it.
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

}  // namespace engine
