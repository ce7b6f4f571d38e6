#pragma once
// SQLite's own heap calls, served from free lists of fixed-size blocks that keep what SQLite gives
// back: a commit in a steady frame reuses the blocks of the one before and calls the heap not at all.
// The lists only grow (to SQLite's peak use, a few hundred kilobytes for a save) and never shrink.

namespace engine::sqlite_memory {

// Hands SQLite this allocator. It must come before the library initialises, which the first
// connection does; this runs when the program loads and again (doing nothing) before every open.
// True when SQLite uses it; false when the library was started first (it then uses the heap).
bool Install();

}  // namespace engine::sqlite_memory
