#pragma once
// Singletons are global state that lives for the whole process. Tests need each case to start from a
// clean process state without spawning processes, so every singleton kind records how to forget its
// instance the moment one is created, and tests undo them all at once.
#include <functional>

namespace SingletonRegistry {

// Called by the singleton bases once per created instance; the resetter drops (and for plain
// singletons destroys) that instance.
void AddResetter(std::function<void()> resetter);

}  // namespace SingletonRegistry

// Forgets every singleton instance, newest first, so that a later one that was built on an earlier
// one (a manager that registered listeners on the event bus) goes before it. For tests only: the game
// never replaces a singleton.
void ResetAllSingletonsForTests();
