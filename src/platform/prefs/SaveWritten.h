#pragma once
// Told after every commit that reached the save's file. The desktop's disk keeps the file by itself;
// the page's file lives in memory and is copied to the browser's storage from here
// (SaveWritten_web.cpp: at most about once a second, and at once when the page is hidden).
#include <string>

namespace engine {

void SaveWritten(const std::string& path);

}  // namespace engine
