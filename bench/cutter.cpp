// Cost of one swipe's cut: a round object of a few thousand triangles sliced through its middle, at a
// slant, and missed (the cheapest answer, which every swipe over an uncut part of it pays).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "platform/mesh_cut.h"

namespace {

// A latitude-longitude ball of diameter 1, `segments` around and `rings` from pole to pole.
engine::MeshGeometry Ball(int segments, int rings) {
  engine::MeshGeometry m;
  const float pi = std::numbers::pi_v<float>;
  for (int j = 0; j <= rings; ++j) {
    const float phi = pi * j / rings;
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * pi * i / segments;
      const glm::vec3 n{std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
      m.vertices.push_back(n * 0.5f);
      m.normals.push_back(n);
    }
  }
  const auto cols = static_cast<std::uint32_t>(segments + 1);
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t a = j * cols + i, b = a + 1, c = a + cols, d = c + 1;
      if (j > 0) m.triangles.insert(m.triangles.end(), {a, b, c});
      if (j + 1 < rings) m.triangles.insert(m.triangles.end(), {b, d, c});
    }
  return m;
}

void Cut(benchmark::State& state, engine::CutPlane plane) {
  const engine::MeshGeometry ball = Ball(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) / 2);
  for (auto _ : state) {
    engine::MeshCutResult r = engine::CutMesh(ball, plane);
    benchmark::DoNotOptimize(r.left.triangles.data());
  }
  state.counters["triangles"] = static_cast<double>(ball.triangleCount());
}

void BM_CutBallThroughItsMiddle(benchmark::State& state) { Cut(state, {{0, 0.01f, 0}, {0, 1, 0}}); }
void BM_CutBallAtASlant(benchmark::State& state) { Cut(state, {{0.1f, 0, 0}, {1, 0.7f, 0.3f}}); }
void BM_CutBallMissed(benchmark::State& state) { Cut(state, {{0, 2, 0}, {0, 1, 0}}); }

// 64 around: about 4000 triangles; 128 around: about 16000.
BENCHMARK(BM_CutBallThroughItsMiddle)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutBallAtASlant)->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutBallMissed)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
