#pragma once
// A script of input actions, one JSON object per line, each run at a game time:
//   {"at":1.5,"tap":"UIMain/btnShop"}                 press and release a button by its UI path
//   {"at":2,"drag":[x1,y1,x2,y2],"seconds":0.5}        window pixels, top-left origin
//   {"at":3,"key":"w","seconds":2}                     hold a key
//   {"at":4,"wheel":-3,"x":200,"y":400}                turn the wheel over a window point
//   {"at":5,"dump":"ui.json"}                          write the UI dump
//   {"at":6,"screenshot":"a.png"}                      drawn runs only
//   {"at":7,"app":"hide"}                              the app goes to the background ("show": back)
//   {"at":8,"clock":600}                               the wall clock jumps by this many seconds
//   {"at":9,"drop":"save.sqlite3"}                     the player drops this file on the window
//   {"at":10,"quit":true}
// Blank lines and lines starting with "#" are skipped.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/input.h"

namespace drive {

struct TapAction { std::string path; };
struct DragAction { float x1, y1, x2, y2; double seconds; };
struct KeyAction { engine::KeyCode key; std::string name; double seconds; };
struct WheelAction { float steps, x, y; };
struct DumpAction { std::string path; };
struct ScreenshotAction { std::string path; };
struct AppAction { bool hidden; };
struct ClockAction { double seconds; };
struct DropAction { std::string path; };
struct QuitAction {};

struct ScriptAction {
  double at = 0;
  int line = 0;
  std::variant<TapAction, DragAction, KeyAction, WheelAction, DumpAction, ScreenshotAction, AppAction, ClockAction,
               DropAction, QuitAction>
      what;
};

struct ParsedScript {
  std::vector<ScriptAction> actions;  // in order of time, lines of one time in file order
  std::vector<std::string> errors;    // one per line that could not be read, naming the line
};

// "w", "7", "left", "escape", ... as input.h's key codes; none for a name it does not know.
std::optional<engine::KeyCode> KeyByName(const std::string& name);

ParsedScript ParseInputScript(const std::string& text);

}  // namespace drive
