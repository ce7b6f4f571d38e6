/*
 * Opens a shared library through SDL and looks up its functions by name, logging what is missing.
 */
#include "platform/library/late_library.h"

#include <SDL.h>

#include "platform/log.h"

namespace engine {

LateLibrary::LateLibrary(std::string soname) : soname_(std::move(soname)), handle_(SDL_LoadObject(soname_.c_str())) {
  if (!handle_) log::Error("LateLibrary: cannot open " + soname_ + " (" + SDL_GetError() + ")");
}

void* LateLibrary::Find(const char* name) {
  // The constructor has already logged the failed open.
  if (!handle_) return nullptr;
  void* fn = SDL_LoadFunction(handle_, name);
  if (!fn) log::Error("LateLibrary: " + soname_ + " has no " + name);
  return fn;
}

}  // namespace engine
