#pragma once
// Cheap projected shadows: an orthographic camera draws the casters as silhouettes into a texture, and
// the projector on the same object lays that picture onto the ground. The object's rotation is the
// light's direction.
#include <memory>
#include <string>

#include "core/component/BaseMonBehaviour.h"
#include "platform/camera.h"
#include "platform/effects.h"
#include "platform/render.h"

class ProjectionComponent : public BaseMonBehaviour {
  TIDY_COMPONENT("ProjectionComponent")
  TIDY_TYPE_NAME("ProjectionComponent")

 public:
  float mProjectorSize = 23.0f;
  int mRenderTexSize = 2048;
  std::string replaceshader = "ShadowCaster";
  int mLayerCaster = 0;           // layer mask
  int mLayerIgnoreReceiver = 0;   // layer mask

  engine::Projector* mProjector = nullptr;
  engine::Camera* mShadowCam = nullptr;
  std::shared_ptr<engine::RenderTexture> mShadowRT;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
};
