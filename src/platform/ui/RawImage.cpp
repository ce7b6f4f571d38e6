#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

void RawImage::Populate(std::vector<UiVertex>& out, float /*pixelsPerUnit*/) {
  const Rect r = rectTransform()->rect();
  const glm::vec4 c = color_ * tint_;
  const glm::vec2 t0{uvRect.x, uvRect.y}, t1{uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  if (renderTexture) {
    // Nothing has drawn into it yet: nothing to show.
    if (!renderTexture->nativeTexture()) return;
    ui::AddQuad(out, r.min(), r.max(), t0, t1, c);  // a render texture's rows run bottom-up, like uvs
    return;
  }
  ui::UiAtlas& atlas = ui::UiAtlas::Instance();
  const ui::AtlasRegion& region = texturePath.empty() ? ui::AtlasRegion{} : atlas.Sprite(texturePath);
  if (!region.ok) {
    ui::AddQuad(out, r.min(), r.max(), atlas.WhiteUv(), atlas.WhiteUv(), c);
    return;
  }
  ui::AddQuad(out, r.min(), r.max(), region.Uv(t0), region.Uv(t1), c);
}

void RawImage::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("texturePath", texturePath);
  v.Field("uvRect", uvRect);
}

}  // namespace engine
