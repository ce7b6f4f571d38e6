#pragma once
// Starting the game again from the top on what the save holds now (after a save was imported: every
// manager read its values when it was made, so the simplest true reload is a new start).
//
//   engine::AppRestart::Request();   // the frame loop ends after this frame
//
// Desktop: the executable shuts down as on a clean quit and then runs itself again with the same
// command line (RunAgain). A browser build reloads the page once the save has reached its storage.
// Frame thread only. Implemented in platform/app_restart/.
#include <string>
#include <vector>

namespace engine {

class AppRestart {
 public:
  static void Request();
  static bool Requested();
  static void ResetForTests();

  // The command line to run again: the same arguments, without those that would do their one-time
  // work a second time (named in `once`, each taking one value: "--import FILE" or "--import=FILE").
  static std::vector<std::string> ArgumentsAgain(int argc, char** argv, const std::vector<std::string>& once);
  // Replaces this process with the program run with `args` (args[0] is the program). Returns only
  // when that fails, with an error line.
  static void RunAgain(const std::vector<std::string>& args);
};

}  // namespace engine
