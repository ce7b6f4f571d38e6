#pragma once
// The scene component of the world's trash can, bound to its house. A kind of its own, so that a
// search under a level tells the can from the trash-can house component that shares its model.
#include "core/component/IDataModuleInterface.h"

namespace K537_Game {

class TrashCanHouse;

class ITrashCanView : public IDataModuleInterface<TrashCanHouse*> {};

}  // namespace K537_Game
