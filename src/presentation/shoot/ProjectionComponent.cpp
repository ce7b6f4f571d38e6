/*
 * Start builds the shadow rig from the values listed in Fields: one square texture, a projector
 * that shows it and a camera that fills it. Both sit on one node and use the same orthographic
 * size, so the picture lands where it was taken. The settings are copied once, so changing the
 * size or layer masks after Start does not reach the rig.
 */
#include "presentation/shoot/ProjectionComponent.h"

#include <algorithm>

#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(ProjectionComponent)

void ProjectionComponent::Start() {
  // A broken size in the scene must not ask the driver for a gigantic or empty texture.
  const int size = std::clamp(mRenderTexSize, 16, 4096);
  // A size of 8192 becomes 4096 and 0 becomes 16; the field itself keeps its value.
  if (size != mRenderTexSize) WarnLog("mRenderTexSize " + std::to_string(mRenderTexSize) + " out of range; using " + std::to_string(size));
  mShadowRT = engine::RenderTexture::Create(size, size, 0);
  mShadowRT->name = "ShadowRT";
  mShadowRT->antiAliasing = 1;
  mShadowRT->filterMode = engine::FilterMode::Bilinear;
  mShadowRT->wrapMode = engine::WrapMode::Clamp;

  mProjector = node()->GetComponent<engine::Projector>();
  if (!mProjector) {
    WarnLog("no projector on the object; adding one");
    mProjector = node()->AddComponent<engine::Projector>();
  }
  mProjector->orthographic = true;
  mProjector->orthographicSize = mProjectorSize;
  mProjector->ignoreLayers = mLayerIgnoreReceiver;
  mProjector->texture = mShadowRT;  // the material's "_ShadowTex"

  mShadowCam = node()->AddComponent<engine::Camera>();
  mShadowCam->clearFlags = engine::CameraClearFlags::SolidColor;
  mShadowCam->backgroundColor = {0, 0, 0, 1};
  mShadowCam->orthographic = true;
  mShadowCam->orthographicSize = mProjectorSize;
  mShadowCam->depth = -100;
  // The projector must exist by now: its clip planes bound the depth in which casters are drawn.
  mShadowCam->nearClipPlane = mProjector->nearClipPlane;
  mShadowCam->farClipPlane = mProjector->farClipPlane;
  mShadowCam->targetTexture = mShadowRT;
  mShadowCam->cullingMask = mLayerCaster;
  mShadowCam->replacementShader = replaceshader;
  mShadowCam->replacementTag = "RenderType";
}

void ProjectionComponent::Fields(engine::FieldVisitor& v) {
  BaseMonBehaviour::Fields(v);
  v.Field("mProjectorSize", mProjectorSize);
  v.Field("mRenderTexSize", mRenderTexSize);
  v.Field("replaceshader", replaceshader);
  v.Field("mLayerCaster", mLayerCaster);
  v.Field("mLayerIgnoreReceiver", mLayerIgnoreReceiver);
}
