/*
 * Does nothing: here a commit needs no further copy step.
 */
#include "platform/prefs/SaveWritten.h"

namespace engine {

void SaveWritten(const std::string&) {}

}  // namespace engine
