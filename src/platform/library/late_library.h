#pragma once
// A shared library opened the first time the game needs it instead of with the program. The sound
// library (with its decoders) and the network library bring in some forty further libraries, which
// the first frame would otherwise wait for; they are opened when the sound card opens, after that
// frame, and at the first request. The library stays loaded for the rest of the process.
#include <string>

namespace engine {

class LateLibrary {
 public:
  // Opens `soname`; one error line names it and why when it cannot be opened.
  explicit LateLibrary(std::string soname);
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  bool ok() const { return handle_ != nullptr; }
  // Points `fn` at the library's function `name`; false (with an error line) when it has none.
  template <class Fn>
  bool Bind(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(Find(name));
    return fn != nullptr;
  }

 private:
  void* Find(const char* name);
  std::string soname_;
  void* handle_ = nullptr;
};

}  // namespace engine
