#pragma once
// Moving a copy of the save between the game and the player's own files, and what the device says
// about keeping the save.
//
//   engine::SaveTransfer::SetFileHandler([](std::vector<std::uint8_t> bytes, std::string name) { ... });
//   const auto done = engine::SaveTransfer::Export(bytes, "tidytown-save-20270104-093000.sqlite3");
//   if (!engine::SaveTransfer::ChooseFile()) { /* no picker here: tell the player to drop a file */ }
//
// Desktop: Export writes a file into the export folder (the player's downloads folder, or the one the
// command line's save lives in); there is no file picker, a file dropped on the window (or named on the
// command line) is read and handed to the handler; storage is always persistent.
// A browser build puts a download, a file input and the storage's persistence behind the same calls
// (the implementation beside this one under save_transfer/, chosen by __EMSCRIPTEN__).
// Frame thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SaveTransfer {
 public:
  struct ExportResult {
    bool ok = false;
    std::string where;  // what to tell the player: the file written, or the download's name
    std::string error;  // why not
  };
  // Hands the bytes to the player as a file of this name (letters, digits, '-', '_' and '.' only;
  // anything else is replaced).
  static ExportResult Export(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

  // Asks the player for a file; what is chosen later reaches the file handler. False where the
  // platform has no picker (desktop): the player gives a file by dropping it on the window.
  static bool ChooseFile();

  // Receives every file the player gives the game: its bytes and its name (no folder).
  using FileHandler = std::function<void(std::vector<std::uint8_t> bytes, std::string name)>;
  static void SetFileHandler(FileHandler handler);
  // A file the player gave by its path (a drop, the command line): read and handed on. A file that
  // cannot be read, or is larger than a save can be, reaches the handler empty, with its name.
  static void OfferFile(const std::string& path);
  // A file whose bytes the platform already holds (a browser's file input; tests).
  static void OfferBytes(std::vector<std::uint8_t> bytes, std::string name);

  // Where the desktop writes exports; empty: the downloads folder when there is one, else the data folder.
  static void SetExportFolder(std::string folder);
  static std::string ExportFolder();

  // Whether the device promises to keep the save (a browser may drop a site's storage when space runs
  // short unless it was granted persistence). Desktop: always.
  static bool StorageIsPersistent();

  static void ResetForTests();
};

}  // namespace engine
