#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>

#include "platform/app_restart.h"
#include "platform/log.h"
#include "platform/loop.h"

namespace engine {
namespace {
bool requested = false;
}  // namespace

void AppRestart::Request() {
  if (!requested) log::Warning("AppRestart: the game starts again on the save it holds now");
  requested = true;
  if (FrameLoop* loop = FrameLoop::Current()) loop->RequestQuit();
#ifdef __EMSCRIPTEN__
  // The page starts again once the save's files have reached the browser's storage: the page's own
  // way when it has one (Module.tidyRestart), else the file system's sync, then a reload.
  // clang-format off
  EM_ASM({
    const reload = function() { location.reload(); };
    if (typeof Module["tidyRestart"] === "function") Module["tidyRestart"]();
    else if (typeof FS !== "undefined" && FS.syncfs) FS.syncfs(false, reload);
    else setTimeout(reload, 0);
  });
  // clang-format on
#endif
}

bool AppRestart::Requested() { return requested; }

void AppRestart::ResetForTests() { requested = false; }

std::vector<std::string> AppRestart::ArgumentsAgain(int argc, char** argv, const std::vector<std::string>& once) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    bool skip = false;
    for (const std::string& name : once) {
      if (a == name) {
        ++i;  // and its value
        skip = true;
      } else if (a.rfind(name + "=", 0) == 0) {
        skip = true;
      }
    }
    if (!skip) args.push_back(a);
  }
  return args;
}

void AppRestart::RunAgain(const std::vector<std::string>& args) {
#ifdef __EMSCRIPTEN__
  (void)args;
  return;  // the page reloads itself (Request)
#endif
  if (args.empty()) return;
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The running program itself, wherever it was started from.
  ::execv("/proc/self/exe", argv.data());
  const int fromSelf = errno;
  ::execvp(argv[0], argv.data());
  log::Error(std::string("AppRestart: cannot start the game again (") + std::strerror(fromSelf) +
             "); start it again by hand: the imported save is in place");
}

}  // namespace engine
