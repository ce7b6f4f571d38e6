/*
 * Compiles and links a pair of shader sources and caches uniform locations by name. Build stores
 * the program only once linking succeeds, so program_ is still 0 after a failed first build. Look
 * uniforms up only after Build: a -1 cached earlier would stay.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/gl.h"

#include "platform/log.h"

namespace engine::render {
namespace {

unsigned Compile(const std::string& name, GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  // GL joins the strings in order, which puts the prologue ahead of the source.
  const char* parts[] = {kShaderPrologue, source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetShaderInfoLog(s, sizeof text, nullptr, text);
    log::Error("ShaderProgram(" + name + "): " + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               " shader does not compile: " + text);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const std::string& name, const char* vs, const char* fs) {
  const unsigned v = Compile(name, GL_VERTEX_SHADER, vs);
  const unsigned f = Compile(name, GL_FRAGMENT_SHADER, fs);
  // Checked after both compiles, so one run logs the errors of both stages.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them along with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    log::Error("ShaderProgram(" + name + "): does not link: " + text);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(std::string_view(name));
  if (it != uniforms_.end()) return it->second;
  const int loc = program_ ? glGetUniformLocation(program_, name) : -1;
  // A miss is cached too, so an absent name asks the driver once.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace engine::render
