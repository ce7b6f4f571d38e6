#pragma once
// Runs stepwise routines for code that is not itself a scene component (the boot's timed wait).
// The routines belong to the CoDelegator's object: they end if it is destroyed or deactivated.
#include <string>
#include <string_view>

#include "core/SingletonMonoBehavior.h"
#include "platform/loop.h"

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
  TIDY_COMPONENT("CoDelegator")
  TIDY_TYPE_NAME("CoDelegator")

 public:
  // Starts the routine (its first step runs now) and returns its handle; 0 when no scene is loaded.
  static engine::RoutineId StartRoutine(engine::Routine routine, std::string_view name = "");
  static bool StopRoutine(engine::RoutineId handle);
  static int StopRoutine(const std::string& name);
};
