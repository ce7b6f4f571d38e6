#pragma once
// The GL the renderer speaks: a GL 3.3 core context through epoxy on the desktop, WebGL2 (GLES 3.0)
// in the browser. The renderer uses only what both have; what differs is said here, once.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine::render {

#ifdef __EMSCRIPTEN__
// GLSL ES 3.00 needs a precision for floats and for shadow samplers in fragment shaders.
inline constexpr const char* kShaderPrologue =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
// WebGL maps no buffer: a mapping is copied through a scratch block of the heap on every call, and an
// unsynchronised one is refused outright.
inline constexpr bool kMapStreamWrites = false;
inline int GlVersion() { return 33; }  // a WebGL2 context is GLES 3.0, all the renderer asks for
// No multisampled textures: a multisampled screen is resolved by a blit before it is drawn onto the page.
inline constexpr bool kMultisampleTextures = false;
inline constexpr GLenum kTextureMultisample = GL_TEXTURE_2D;  // never bound
inline void MultisampleTextureStorage(int, int, int) {}
// The context a window asks for.
inline constexpr bool kContextIsEs = true;
inline constexpr int kContextMajor = 3, kContextMinor = 0;
#else
inline constexpr const char* kShaderPrologue = "#version 330 core\n";
inline constexpr bool kMapStreamWrites = true;
inline int GlVersion() { return epoxy_gl_version(); }
inline constexpr bool kMultisampleTextures = true;
inline constexpr GLenum kTextureMultisample = GL_TEXTURE_2D_MULTISAMPLE;
// RGBA8 storage of the bound multisampled texture.
inline void MultisampleTextureStorage(int samples, int width, int height) {
  glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, width, height, GL_TRUE);
}
inline constexpr bool kContextIsEs = false;
inline constexpr int kContextMajor = 3, kContextMinor = 3;
#endif

}  // namespace engine::render
