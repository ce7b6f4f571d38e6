#include "platform/prefs/WalCheckpointer.h"

namespace engine {

// The page has no threads, and its save lives in memory (copied to the browser's storage by the page):
// the writer keeps SQLite's own copying back, which costs a memory copy inside the commit, not a wait
// for a disk. (Its SQLite also keeps the log's index in the connection's memory, not in a shared file:
// one connection, no second one to share it with.)
bool WalCheckpointer::Start(sqlite3*, const std::string&) { return false; }
void WalCheckpointer::Stop() {}
void WalCheckpointer::WaitIdle() {}
int WalCheckpointer::OnCommit(void*, sqlite3*, const char*, int) { return SQLITE_OK; }
void WalCheckpointer::Run() {}

}  // namespace engine
