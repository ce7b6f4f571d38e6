#pragma once
// The developer buttons of the debug overlay: quick ways to the states worth looking at (money,
// a flying reward, a running buff, the panels nothing in play opens).
class UIFPS;

void AddDeveloperEntries(UIFPS& overlay);
