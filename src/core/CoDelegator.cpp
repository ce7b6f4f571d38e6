/*
 * Passes routines to the main runner, with the CoDelegator's node as their owner.
 */
#include "core/CoDelegator.h"

#include "platform/resources.h"

TIDY_REGISTER_COMPONENT(CoDelegator)

engine::RoutineId CoDelegator::StartRoutine(engine::Routine routine, std::string_view name) {
  // Without an instance the routine is dropped, and 0 stands for no handle.
  CoDelegator* self = Instance();
  if (!self) return 0;
  return engine::RoutineRunner::Main().Start(std::move(routine), name, self->node());
}

bool CoDelegator::StopRoutine(engine::RoutineId handle) { return engine::RoutineRunner::Main().Stop(handle); }

int CoDelegator::StopRoutine(const std::string& name) { return engine::RoutineRunner::Main().StopByName(name); }
