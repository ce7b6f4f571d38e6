#pragma once
// A linked GLSL program and its uniform look-ups. GL context must be current.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure logs "ShaderProgram(<name>): ..." with the driver's message and
  // returns false (the program then draws nothing).
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return program_ != 0; }
  void Use() const;
  int Uniform(const char* name);  // -1 when the program has no such uniform

 private:
  unsigned program_ = 0;
  // Looked up by the caller's text without making a string of it (a long name would take the heap).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace engine::render
