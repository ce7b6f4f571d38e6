#pragma once
// GLSL sources of the renderer's programs, in the subset GLSL 3.30 and GLSL ES 3.00 share; the
// version line comes first from ShaderProgram (render/gl.h).
//
// Colours are authored and blended as they look on screen (no linear-light conversion): designers
// pick bright flat colours and expect to see them.

namespace engine::render::shaders {

// Instanced meshes: per-vertex position and normal, per-instance model matrix, colour and flags
// (x: 1 = flat/unlit, y: 1 = receives shadows, z: 1 = the projector draws on it).
//
// Built in variants, each feature switched on by a define set to 1 or 0 (SHADOWS, PROJECTOR, FOG,
// REPLACEMENT): a software rasteriser runs both sides of a branch for every pixel, so a feature a
// camera does not use must be left out of its program, not skipped by a uniform.
inline constexpr const char* kMeshVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aFlags;
layout(location = 8) in vec3 aNormal0;  // normal matrix columns (inverse-transpose, made on the CPU)
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat4 uProjViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec4 vFlags;
#if SHADOWS
out vec3 vLightPos;
#endif
#if FOG
out vec3 vWorld;
#endif
#if PROJECTOR
out vec4 vProjPos;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vColor = aColor;
  vFlags = aFlags;
#if SHADOWS
  vec4 lp = uLightViewProj * world;
  vLightPos = lp.xyz / lp.w * 0.5 + 0.5;
#endif
#if FOG
  vWorld = world.xyz;
#endif
#if PROJECTOR
  vProjPos = uProjViewProj * world;
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(in vec3 vNormal;
in vec4 vColor;
in vec4 vFlags;
#if SHADOWS
in vec3 vLightPos;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
#endif
#if FOG
in vec3 vWorld;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;           // start, end
#endif
#if PROJECTOR
in vec4 vProjPos;
uniform sampler2D uProjTex;
uniform vec4 uProjColor;     // multiplies the projected picture; alpha is how strongly it shows
#endif
uniform vec3 uLightDir;      // the way the light travels
uniform vec3 uLightColor;    // colour x intensity; black without a light
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
#if REPLACEMENT
uniform vec4 uReplacement;      // the colour, and the picture's alpha
uniform float uReplacementMix;  // how much of the colour over the mesh's own
#endif
out vec4 fragColor;

float Shadow() {
#if SHADOWS
  if (vFlags.y < 0.5) return 1.0;
  if (any(lessThan(vLightPos, vec3(0.0))) || any(greaterThan(vLightPos, vec3(1.0)))) return 1.0;
  // Two bilinear comparisons half a texel and a texel apart: each is a 2 x 2 filter already, so
  // the pair softens edges almost as much as four would, at half the cost to a software rasteriser
  // (the ground's every pixel pays for each read).
  float z = vLightPos.z - 0.0015;
  float s = texture(uShadowMap, vec3(vLightPos.xy + vec2(-0.5, -1.0) * uShadowTexel, z));
  s += texture(uShadowMap, vec3(vLightPos.xy + vec2(0.5, 1.0) * uShadowTexel, z));
  return s * 0.5;
#else
  return 1.0;
#endif
}

void main() {
#if REPLACEMENT
  // One colour over the mesh's own by its alpha, as the whole picture: white silhouettes for a
  // shadow-caster camera; a pale tint for what shows through what stands in front of it.
  fragColor = vec4(mix(vColor.rgb, uReplacement.rgb, uReplacementMix), uReplacement.a);
#else
  vec3 base = vColor.rgb;
  vec3 color;
  if (vFlags.x > 0.5) {
    color = base;
  } else {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float lit = ndl * (1.0 - uShadowStrength * (1.0 - Shadow()));
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    color = base * (ambient + uLightColor * lit);
  }
#if PROJECTOR
  if (vFlags.z > 0.5) {
    vec3 pp = vProjPos.xyz / vProjPos.w;
    if (all(lessThanEqual(abs(pp), vec3(1.0)))) {
      float s = texture(uProjTex, pp.xy * 0.5 + 0.5).r * uProjColor.a;
      color = mix(color, color * uProjColor.rgb, s);
    }
  }
#endif
#if FOG
  // Per fragment: the ground is a few huge triangles, and distance does not interpolate linearly.
  float fog = smoothstep(uFog.x, uFog.y, distance(vWorld, uEye));
  color = mix(color, uFogColor, fog);
#endif
  fragColor = vec4(color, vColor.a);
#endif
}
)";

// Depth only, from the light.
inline constexpr const char* kShadowVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(void main() {}
)";

// A full-screen triangle with a vertical gradient.
// The gradient follows the view direction, so the horizon stays where the ground meets the sky.
inline constexpr const char* kSkyVertex = R"(uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vec4 nearPoint = uInverseViewProj * vec4(p, -1.0, 1.0);
  vec4 farPoint = uInverseViewProj * vec4(p, 1.0, 1.0);
  vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  float up = normalize(vDirection).y;
  fragColor = vec4(mix(uHorizon, uTop, smoothstep(-0.02, 0.45, up)), 1.0);
}
)";

// The screen target onto the window (or a resolved copy): one full-screen triangle. Drawn rather
// than blitted: a software driver builds the program behind a blit anew in every process (a few tens
// of milliseconds before the first frame), while ours come from its shader cache.
inline constexpr const char* kPresentVertex = R"(void main() {
  gl_Position = vec4(vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0, 0.0, 1.0);
}
)";

// SAMPLES 0: a plain texture, read at the pixel's own place (uToTexture: texture coordinates per
// pixel), filtered as its sampler says. SAMPLES n (GL 3.3 only): the n samples of a multisampled
// texture of the pixels' own size averaged, as a resolve does.
inline constexpr const char* kPresentFragment = R"(#if SAMPLES > 0
uniform sampler2DMS uScreen;
#else
uniform sampler2D uScreen;
uniform vec2 uToTexture;
#endif
out vec4 fragColor;
void main() {
#if SAMPLES > 0
  ivec2 p = ivec2(gl_FragCoord.xy);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < SAMPLES; ++i) sum += texelFetch(uScreen, p, i);
  fragColor = sum / float(SAMPLES);
#else
  fragColor = texture(uScreen, gl_FragCoord.xy * uToTexture);
#endif
}
)";

// Lines and particles: camera-facing geometry built on the CPU, coloured per vertex. Particles are
// soft round sprites (uv set), lines are solid (uv.x < 0).
inline constexpr const char* kSpriteVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
  float a = 1.0;
  if (vUv.x >= 0.0) {
    float r = length(vUv * 2.0 - 1.0);
    a = 1.0 - smoothstep(0.6, 1.0, r);
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
  if (fragColor.a <= 0.003) discard;
}
)";

}  // namespace engine::render::shaders
