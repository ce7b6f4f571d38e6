#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

namespace {

using ui::AddQuad;
using ui::AddTriangle;
using ui::AtlasRegion;

// The point where a ray from the centre at `angle` (degrees clockwise from up) leaves the rectangle.
glm::vec2 EdgePoint(const Rect& r, float angle) {
  const float a = glm::radians(angle);
  const glm::vec2 d{std::sin(a), std::cos(a)};
  const glm::vec2 half = r.size() * 0.5f;
  float t = 1e30f;
  if (std::abs(d.x) > 1e-7f) t = std::min(t, half.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-7f) t = std::min(t, half.y / std::abs(d.y));
  return r.center() + d * t;
}

UiVertex At(const Rect& r, glm::vec2 p, const AtlasRegion& region, glm::vec2 whiteUv, const glm::vec4& color) {
  const glm::vec2 t = (p - r.min()) / glm::max(r.size(), glm::vec2(1e-6f));
  return {{p.x, p.y, 0}, region.ok ? region.Uv(t) : whiteUv, color};
}

// A pie slice of the rectangle from `start`, sweeping `sweep` degrees (negative: anticlockwise),
// as a fan from the centre through every corner it passes.
void Radial(std::vector<UiVertex>& out, const Rect& r, float start, float sweep, const AtlasRegion& region,
            glm::vec2 whiteUv, const glm::vec4& color) {
  if (std::abs(sweep) < 1e-4f) return;
  const glm::vec2 half = r.size() * 0.5f;
  const float c = glm::degrees(std::atan2(half.x, half.y));  // the upper right corner's angle
  const float corners[4] = {c, 180.0f - c, 180.0f + c, 360.0f - c};
  const float end = start + sweep;
  // The start, the corners strictly inside the sweep in the order the sweep meets them (two turns
  // cover any start), the end: at most the twelve corners of three turns between the two.
  std::array<float, 14> angles;
  std::size_t count = 0;
  angles[count++] = start;
  for (int turn = -1; turn <= 1; ++turn)
    for (float k : corners) {
      const float a = k + 360.0f * turn;
      if (sweep > 0 ? (a > start && a < end) : (a < start && a > end)) angles[count++] = a;
    }
  std::sort(angles.begin() + 1, angles.begin() + count);
  if (sweep < 0) std::reverse(angles.begin() + 1, angles.begin() + count);
  angles[count++] = end;
  const UiVertex centre = At(r, r.center(), region, whiteUv, color);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const UiVertex a = At(r, EdgePoint(r, angles[i]), region, whiteUv, color);
    const UiVertex b = At(r, EdgePoint(r, angles[i + 1]), region, whiteUv, color);
    AddTriangle(out, centre, a, b);
  }
}

}  // namespace

void Image::Populate(std::vector<UiVertex>& out, float /*pixelsPerUnit*/) {
  ui::UiAtlas& atlas = ui::UiAtlas::Instance();
  static const AtlasRegion kNone;
  const AtlasRegion& region = sprite.empty() ? kNone : atlas.Sprite(sprite);
  const glm::vec2 white = atlas.WhiteUv();
  const glm::vec4 c = color_ * tint_;
  Rect r = rectTransform()->rect();
  if (preserveAspect && region.ok && region.height > 0 && r.height > 0) {
    const float aspect = static_cast<float>(region.width) / region.height;
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f, r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f, r.height = h;
    }
  }
  const glm::vec2 uv0 = region.ok ? region.uvMin : white, uv1 = region.ok ? region.uvMax : white;

  if (type == ImageType::Filled) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
      static constexpr float kOrigin[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
      const float start = kOrigin[std::clamp(fillOrigin, 0, 3)];
      Radial(out, r, start, (fillClockwise ? 360.0f : -360.0f) * amount, region, white, c);
      return;
    }
    glm::vec2 t0(0.0f), t1(1.0f);
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    if (fillOrigin == 0) t1[axis] = amount; else t0[axis] = 1.0f - amount;
    const glm::vec2 p0 = r.min() + r.size() * t0, p1 = r.min() + r.size() * t1;
    AddQuad(out, p0, p1, region.ok ? region.Uv(t0) : white, region.ok ? region.Uv(t1) : white, c);
    return;
  }

  if (type == ImageType::Sliced && region.ok && border != glm::vec4(0.0f)) {
    // Borders keep their size (sprite pixels are canvas units) and shrink only when the rectangle
    // is smaller than both together.
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    if (left + right > r.width && left + right > 0) {
      const float k = r.width / (left + right);
      left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
      const float k = r.height / (bottom + top);
      bottom *= k, top *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float w = static_cast<float>(region.width), h = static_cast<float>(region.height);
    const float us[4] = {0, border.x / w, 1 - border.z / w, 1};
    const float vs[4] = {0, border.y / h, 1 - border.w / h, 1};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
        AddQuad(out, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, region.Uv({us[x], vs[y]}),
                region.Uv({us[x + 1], vs[y + 1]}), c);
      }
    return;
  }
  AddQuad(out, r.min(), r.max(), uv0, uv1, c);
}

bool Image::SetNativeSize() {
  if (sprite.empty()) return false;
  const AtlasRegion& region = ui::UiAtlas::Instance().Sprite(sprite);
  if (!region.ok) return false;
  RectTransform* rt = rectTransform();
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(region.width));
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, static_cast<float>(region.height));
  return true;
}

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("sprite", sprite);
  v.Field("imageType", type);  // "type" names the component in templates
  v.Field("fillMethod", fillMethod);
  v.Field("fillAmount", fillAmount);
  v.Field("fillOrigin", fillOrigin);
  v.Field("fillClockwise", fillClockwise);
  v.Field("border", border);
  v.Field("preserveAspect", preserveAspect);
}

}  // namespace engine
