#pragma once
#include "platform/enum_names.h"

namespace K537_Game {

// Boot and game state, in memory only.
enum class GameState { None = 0, Loading = 1, InitManger = 2, LoadAsset = 3, Login = 4, Main = 5, Battle = 6, Pause = 7 };
TIDY_ENUM_NAMES(GameState, None, Loading, InitManger, LoadAsset, Login, Main, Battle, Pause)

// Which set of forms is open. Only Loading and Battle open forms.
enum class SceneType { None = 0, Loading = 1, Login = 2, Main = 3, Battle = 4 };
TIDY_ENUM_NAMES(SceneType, None, Loading, Login, Main, Battle)

}  // namespace K537_Game
