#pragma once
// Fits the main camera's view to an expected half-width or half-height, once, when it starts: the
// same framing on a narrow phone and a wide tablet.
#include "core/component/BaseMonBehaviour.h"
#include "platform/enum_names.h"

enum class AdaptiveCameraType { None = 0, Width = 1, Height = 2 };
TIDY_ENUM_NAMES(AdaptiveCameraType, None, Width, Height)

class AdaptiveCamera : public BaseMonBehaviour {
  TIDY_COMPONENT("AdaptiveCamera")
  TIDY_TYPE_NAME("AdaptiveCamera")

 public:
  float distance = 10.0f;
  float width = 0.0f;   // measured half-extents of the view at `distance`
  float height = 0.0f;
  AdaptiveCameraType type = AdaptiveCameraType::None;
  float expectWidth = 0.0f;
  float expectHeight = 0.0f;
  bool isAllowGreaterThanExpect = false;

  // Measures the main camera into width and height; false when there is no main camera.
  bool GetCameraHeightAndWidth();

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
};
