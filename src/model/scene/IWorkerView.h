#pragma once
// The scene component of a hired worker's object, bound to its model.
#include "core/component/IDataModuleInterface.h"

namespace K537_Game {

class HireCharacterInfo;

class IWorkerView : public IDataModuleInterface<HireCharacterInfo*> {};

}  // namespace K537_Game
