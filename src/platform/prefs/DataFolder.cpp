#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/prefs.h"

namespace engine {

std::string PrefsStore::DataFolder() {
  // The XDG rules: XDG_DATA_HOME counts only when it is an absolute path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/tidytown";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && h[0]) home = h;
  else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  else home = ".";
  return home + "/.local/share/tidytown";
}

std::string PrefsStore::DefaultPath() { return DataFolder() + "/prefs.sqlite3"; }

}  // namespace engine
