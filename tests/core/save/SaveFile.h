#pragma once
// A preference store on a fresh file for one test, and a second look at that file through the sqlite3
// command-line tool, so tests see what really reached the disk.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "core/SingletonRegistry.h"
#include "platform/prefs.h"

class SaveFile {
 public:
  SaveFile() {
    static int counter = 0;
    folder_ = std::filesystem::temp_directory_path() /
              ("tidy_save_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(folder_);
    ResetAllSingletonsForTests();
    engine::PrefsStore::Instance().Open(path());
  }
  ~SaveFile() {
    engine::PrefsStore::Instance().Close();
    ResetAllSingletonsForTests();
    std::filesystem::remove_all(folder_);
  }

  std::string path() const { return (folder_ / "prefs.sqlite3").string(); }

  // The end of a frame as far as the store is concerned.
  void Commit() { engine::PrefsStore::Instance().Commit(); }

  struct Row {
    int kind;
    std::string value;
    bool operator==(const Row&) const = default;
  };
  // key -> (kind, value as sqlite3 prints it)
  std::map<std::string, Row> Rows() const { return Parse(Sql("SELECT key, kind, value FROM prefs;")); }

  // Runs SQL on the file from a second connection; returns what the tool printed.
  std::string Sql(const std::string& sql) const {
    std::string command = "sqlite3 -separator '|' '" + path() + "' \"" + sql + "\" 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
      ::pclose(pipe);
    }
    return out;
  }

 private:
  static std::map<std::string, Row> Parse(const std::string& text) {
    std::map<std::string, Row> rows;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      std::size_t a = line.find('|'), b = line.find('|', a + 1);
      if (a != std::string::npos && b != std::string::npos)
        rows[line.substr(0, a)] = Row{std::stoi(line.substr(a + 1, b - a - 1)), line.substr(b + 1)};
      start = end + 1;
    }
    return rows;
  }

  std::filesystem::path folder_;
};
