// Writes the game's icons into assets/Sprites/ as 128 x 128 PNG files with transparency, and the
// page's app icons (the home screen's, 192 and 512 px) into web/page/.
//
//   cmake --build <build> --target make_sprites && <build>/make_sprites assets/Sprites web/page
//
// Every icon is drawn here from flat shapes (circles, rings, polygons, capsules) with 4 x 4 samples
// per pixel for smooth edges, so the pictures can be regenerated at will and nothing is fetched.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Serves both as the default picture width in pixels and as the side of the square that shapes are
// drawn in, so changing it would rescale the coordinate system under all the hard-coded shape
// coordinates.
constexpr int kSize = 128;
constexpr int kSamples = 4;

// Holds straight color when passed to Fill, but color already multiplied by alpha once it sits in
// a canvas's pixels.
struct Color {
  float r, g, b, a = 1;
};

// Takes 0xRRGGBB: 0xD99A1E gives red 0xD9 = 217, stored as 217 / 255, about 0.85. Alpha is
// separate and isn't multiplied in here.
Color Hex(std::uint32_t rgb, float a = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

struct P {
  float x, y;
};

using Shape = std::function<bool(float, float)>;

Shape Circle(P c, float r) {
  return [=](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; };
}

// Both edges count as inside. Comparing squared distances avoids a square root per sample.
Shape Ring(P c, float outer, float inner) {
  return [=](float x, float y) {
    float d = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
    return d <= outer * outer && d >= inner * inner;
  };
}

// Even-odd test: a ray to the right of the point flips the answer at each edge it crosses, so
// concave outlines work and the winding direction doesn't matter. The lambda keeps its own copy of
// the points.
Shape Polygon(std::vector<P> pts) {
  return [pts](float x, float y) {
    bool inside = false;
    // j trails i by one and starts at the last point, which closes the outline without repeating
    // the first point.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      // The strict test on both ends counts a vertex shared by two edges consistently, and it
      // skips horizontal edges, whose zero height would otherwise be the divisor below.
      if ((pts[i].y > y) != (pts[j].y > y) &&
          x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        inside = !inside;
    }
    return inside;
  };
}

// A thick line with round ends.
Shape Capsule(P a, P b, float r) {
  return [=](float x, float y) {
    float dx = b.x - a.x, dy = b.y - a.y;
    // Projects the point onto the segment and clamps to its ends, which makes the round caps. For
    // a = (36, 36), b = (92, 36), the point (34, 36) gives t below 0, clamped to 0, so it is
    // measured from a: distance 2, inside when r is 3. The ends must differ, since the squared
    // length divides.
    float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    float px = a.x + t * dx - x, py = a.y + t * dy - y;
    return px * px + py * py <= r * r;
  };
}

Shape RoundRect(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    // Finds the nearest point of the rectangle shrunk by r on each side, then tests the distance
    // to it. With (24, 54, 84, 104, 18), the corner (24, 54) maps to (42, 72), squared distance
    // 648 against 324, so it is cut off. Each side must be at least 2r long, or clamp gets crossed
    // bounds.
    float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
  };
}

// Shapes are given in a 128-unit square whatever the picture's size in pixels.
class Canvas {
 public:
  explicit Canvas(int size = kSize) : size_(size), px_(size * size, Color{0, 0, 0, 0}) {}

  // Paints over what is already there, so call order is stacking order. y grows downward, as the
  // rows are written to the file top first.
  void Fill(const Shape& shape, Color c) {
    // Shape units per pixel: 1 at 128 pixels, 0.25 at 512. Edges are sampled at the final
    // resolution, not scaled up from a smaller picture.
    const float unit = float(kSize) / float(size_);
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        int hits = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx)
            hits += shape((x + (sx + 0.5f) / kSamples) * unit, (y + (sy + 0.5f) / kSamples) * unit);
        // Coverage scales the alpha: 8 of 16 samples inside a shape of alpha 0.18 blend at 0.09.
        if (hits) Over(px_[y * size_ + x], c, c.a * hits / float(kSamples * kSamples));
      }
  }

  bool Save(const std::string& path) const {
    std::vector<std::uint8_t> bytes(size_ * size_ * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
      const Color& c = px_[i];
      // Stored straight (not premultiplied), as image files expect.
      float a = c.a;
      auto u8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      // Undoes the premultiplication; fully transparent pixels become black instead of dividing by
      // zero. White at half alpha on an empty canvas is stored as 0.5 and comes out here as 1.
      bytes[i * 4 + 0] = u8(a > 0 ? c.r / a : 0);
      bytes[i * 4 + 1] = u8(a > 0 ? c.g / a : 0);
      bytes[i * 4 + 2] = u8(a > 0 ? c.b / a : 0);
      bytes[i * 4 + 3] = u8(a);
    }
    return stbi_write_png(path.c_str(), size_, size_, 4, bytes.data(), size_ * 4) != 0;
  }

 private:
  // Premultiplied "over".
  static void Over(Color& dst, Color src, float a) {
    dst.r = src.r * a + dst.r * (1 - a);
    dst.g = src.g * a + dst.g * (1 - a);
    dst.b = src.b * a + dst.b * (1 - a);
    dst.a = a + dst.a * (1 - a);
  }
  int size_;
  std::vector<Color> px_;
};

// Must be drawn before the body, which then hides all but the offset edge. Callers pass a shape
// shifted slightly right and down.
void Shadow(Canvas& c, const Shape& s) { c.Fill(s, Hex(0x000000, 0.18f)); }

Canvas Gold() {
  Canvas c;
  Shadow(c, Circle({66, 68}, 52));
  c.Fill(Circle({64, 64}, 52), Hex(0xD99A1E));
  c.Fill(Circle({64, 64}, 44), Hex(0xF5C542));
  c.Fill(Ring({64, 64}, 36, 31), Hex(0xE0A92A));
  c.Fill(Polygon({{57, 40}, {71, 40}, {71, 88}, {57, 88}}), Hex(0xE0A92A));
  c.Fill(Capsule({44, 42}, {54, 34}, 5), Hex(0xFFF1B8, 0.9f));
  return c;
}

Canvas Diamond() {
  Canvas c;
  Shadow(c, Polygon({{30, 46}, {48, 28}, {84, 28}, {102, 46}, {66, 108}}));
  c.Fill(Polygon({{28, 44}, {46, 26}, {82, 26}, {100, 44}, {64, 106}}), Hex(0x2BB6E0));
  c.Fill(Polygon({{28, 44}, {100, 44}, {64, 106}}), Hex(0x1F8FC4));
  c.Fill(Polygon({{46, 26}, {64, 44}, {82, 26}}), Hex(0x7FDDF5));
  c.Fill(Polygon({{46, 44}, {64, 106}, {82, 44}}), Hex(0x36C2EA));
  c.Fill(Capsule({40, 40}, {50, 31}, 3), Hex(0xFFFFFF, 0.8f));
  return c;
}

Canvas Broom() {
  Canvas c;
  Shadow(c, Capsule({90, 18}, {56, 72}, 7));
  c.Fill(Capsule({88, 16}, {54, 70}, 6), Hex(0x9C6B3C));
  c.Fill(Polygon({{44, 62}, {66, 76}, {52, 112}, {20, 92}}), Hex(0xE8C04A));
  c.Fill(Polygon({{44, 62}, {66, 76}, {62, 84}, {38, 70}}), Hex(0xC9462C));
  // Bristle lines fan out: tops step by 4 units (48 to 60) and bottoms by 6 (30 to 48).
  for (int i = 0; i < 4; ++i) c.Fill(Capsule({48.0f + i * 4, 80}, {30.0f + i * 6, 100}, 1.2f), Hex(0xC79A2E));
  return c;
}

Canvas Vacuum() {
  Canvas c;
  Shadow(c, RoundRect(26, 56, 86, 106, 18));
  c.Fill(Capsule({78, 40}, {104, 18}, 5), Hex(0x6B7280));
  // Shares the point (78, 40) with the capsule above, so the round ends form the elbow. Its lower
  // end is hidden by the body painted next.
  c.Fill(Capsule({70, 66}, {78, 40}, 5), Hex(0x6B7280));
  c.Fill(RoundRect(24, 54, 84, 104, 18), Hex(0xE2463F));
  c.Fill(RoundRect(32, 62, 60, 80, 6), Hex(0xFF8A80));
  c.Fill(Circle({40, 104}, 10), Hex(0x374151));
  c.Fill(Circle({72, 104}, 10), Hex(0x374151));
  return c;
}

Canvas Cart() {
  Canvas c;
  Shadow(c, Polygon({{18, 44}, {112, 44}, {100, 96}, {30, 96}}));
  c.Fill(Capsule({10, 30}, {22, 42}, 4), Hex(0x4B5563));
  c.Fill(Polygon({{16, 42}, {110, 42}, {98, 92}, {28, 92}}), Hex(0x3B82F6));
  c.Fill(Polygon({{24, 50}, {102, 50}, {98, 62}, {27, 62}}), Hex(0x93C5FD));
  c.Fill(Circle({40, 104}, 11), Hex(0x1F2937));
  c.Fill(Circle({88, 104}, 11), Hex(0x1F2937));
  c.Fill(Circle({40, 104}, 4), Hex(0x9CA3AF));
  c.Fill(Circle({88, 104}, 4), Hex(0x9CA3AF));
  return c;
}

Canvas Boost() {
  Canvas c;
  Shadow(c, RoundRect(14, 14, 118, 118, 24));
  c.Fill(RoundRect(12, 12, 116, 116, 24), Hex(0x7C3AED));
  c.Fill(Polygon({{72, 20}, {36, 70}, {60, 70}, {52, 108}, {92, 52}, {66, 52}}), Hex(0xFACC15));
  return c;
}

Canvas Worker() {
  Canvas c;
  Shadow(c, Circle({66, 40}, 22));
  c.Fill(RoundRect(28, 64, 100, 116, 22), Hex(0x22A06B));
  c.Fill(Polygon({{54, 64}, {74, 64}, {64, 84}}), Hex(0xFFFFFF));
  c.Fill(Circle({64, 40}, 22), Hex(0xF2C9A0));
  // The hat and its brim come after the head because they cover its top.
  c.Fill(Polygon({{40, 36}, {88, 36}, {82, 18}, {46, 18}}), Hex(0xF59E0B));
  c.Fill(Capsule({36, 36}, {92, 36}, 3), Hex(0xD97706));
  return c;
}

// The joystick's base: a pale, see-through pad with a bright rim and four arrow marks, so it reads
// as a control over any part of the town.
Canvas JoystickBase() {
  Canvas c;
  c.Fill(Circle({64, 64}, 62), Hex(0x1F2937, 0.22f));
  // Blends with the pad beneath: alpha becomes 0.85 + 0.22 * 0.15, about 0.88.
  c.Fill(Ring({64, 64}, 62, 56), Hex(0xFFFFFF, 0.85f));
  c.Fill(Ring({64, 64}, 40, 38), Hex(0xFFFFFF, 0.35f));
  const Color arrow = Hex(0xFFFFFF, 0.8f);
  // The tips stop 54 units from the center, leaving a gap of 2 before the rim's inner edge at 56.
  c.Fill(Polygon({{64, 10}, {56, 20}, {72, 20}}), arrow);
  c.Fill(Polygon({{64, 118}, {56, 108}, {72, 108}}), arrow);
  c.Fill(Polygon({{10, 64}, {20, 56}, {20, 72}}), arrow);
  c.Fill(Polygon({{118, 64}, {108, 56}, {108, 72}}), arrow);
  return c;
}

// The knob: a round button in the HUD's amber, lit from the top left.
Canvas JoystickKnob() {
  Canvas c;
  Shadow(c, Circle({66, 69}, 56));
  c.Fill(Circle({64, 64}, 56), Hex(0xB7791F));
  // Each smaller disc is centered higher, so the darker bands are thicker below than above: 8
  // units against 4 for this one.
  c.Fill(Circle({64, 62}, 50), Hex(0xF6AD3B));
  c.Fill(Circle({64, 58}, 42), Hex(0xFBC55B));
  c.Fill(Circle({50, 44}, 13), Hex(0xFFFFFF, 0.45f));
  return c;
}

// The game on a phone's home screen: a green trash can with a gold coin dropping in, on the sky's blue.
// Opaque and drawn inside the middle 80 % (the part every launcher's mask keeps).
Canvas AppIcon(int size) {
  Canvas c(size);
  // Covers every sample at alpha 1, and blending over an opaque pixel keeps it opaque, so the
  // translucent shadow below can't make the icon see-through.
  c.Fill(Polygon({{0, 0}, {128, 0}, {128, 128}, {0, 128}}), Hex(0x3AA7E8));
  // Only the top of this circle shows, from y = 80 down, as a hill along the bottom edge.
  c.Fill(Circle({64, 150}, 70), Hex(0x7ED957));
  c.Fill(Polygon({{38, 58}, {90, 58}, {84, 106}, {44, 106}}), Hex(0x000000, 0.18f));
  c.Fill(Polygon({{36, 54}, {92, 54}, {86, 104}, {42, 104}}), Hex(0x1E9E55));
  c.Fill(Polygon({{46, 62}, {52, 62}, {54, 98}, {49, 98}}), Hex(0x2FC46E));
  c.Fill(Polygon({{62, 62}, {67, 62}, {67, 98}, {62, 98}}), Hex(0x2FC46E));
  c.Fill(RoundRect(30, 44, 98, 56, 5), Hex(0x15803D));
  c.Fill(Circle({64, 29}, 15), Hex(0xD99A1E));
  c.Fill(Circle({64, 29}, 12), Hex(0xF5C542));
  c.Fill(Polygon({{61, 21}, {67, 21}, {67, 37}, {61, 37}}), Hex(0xE0A92A));
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "assets/Sprites";
  const std::string pageFolder = argc > 2 ? argv[2] : "web/page";
  // Each name becomes the file name. The table holds functions without parameters, so AppIcon,
  // which needs a size, has its own loop below.
  const std::array<std::pair<const char*, Canvas (*)()>, 9> icons = {{
      {"Gold", Gold}, {"Diamond", Diamond}, {"Broom", Broom}, {"Vacuum", Vacuum},
      {"Cart", Cart}, {"Boost", Boost}, {"Worker", Worker}, {"JoystickBase", JoystickBase},
      {"JoystickKnob", JoystickKnob},
  }};
  // A failed write doesn't stop the run: the remaining icons are still attempted, and the exit
  // code is 1 if any failed. The output folders must already exist, as nothing here creates them.
  int failures = 0;
  for (const auto& [name, draw] : icons) {
    const std::string path = folder + "/" + name + ".png";
    if (draw().Save(path)) {
      std::printf("%s\n", path.c_str());
    } else {
      std::fprintf(stderr, "make_sprites: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  for (int size : {192, 512}) {
    const std::string path = pageFolder + "/icon-" + std::to_string(size) + ".png";
    if (AppIcon(size).Save(path)) {
      std::printf("%s\n", path.c_str());
    } else {
      std::fprintf(stderr, "make_sprites: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
