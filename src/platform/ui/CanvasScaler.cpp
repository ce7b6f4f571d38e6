#include <algorithm>
#include <cmath>

#include "platform/resources.h"
#include "platform/ui.h"

namespace engine {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  glm::vec2 ref = referenceResolution;
  if (ref.x <= 0 || ref.y <= 0) ref = {750.0f, 1334.0f};
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  // In log space, so a screen twice as wide and half as high as the reference comes out at 1 when
  // matching halfway, as the eye expects.
  const float logWidth = std::log2(screenWidth / ref.x);
  const float logHeight = std::log2(screenHeight / ref.y);
  if (screenMatchMode == ScreenMatchMode::Expand) return std::pow(2.0f, std::min(logWidth, logHeight));
  if (screenMatchMode == ScreenMatchMode::Shrink) return std::pow(2.0f, std::max(logWidth, logHeight));
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::Fields(FieldVisitor& v) {
  v.Field("uiScaleMode", uiScaleMode);
  v.Field("screenMatchMode", screenMatchMode);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("scaleFactor", scaleFactor);
  v.Field("dynamicPixelsPerUnit", dynamicPixelsPerUnit);
}


}  // namespace engine
