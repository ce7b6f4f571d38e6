#pragma once
// The settings' "Export save" and "Import save". An export is a copy of the save as the game sees it
// this frame; an import is a file the player gives (dropped on the window, named on the command line,
// or chosen in a browser), checked as a damaged save is checked: a bad file is refused with a toast
// saying why and the save stays as it is; a good one replaces the save, and the game starts again on it.
//
//   SaveTransferManager::Instance().Listen();       // the boot: files the player gives are imported
//   SaveTransferManager::Instance().ExportSave();   // a toast names the file
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"

class SaveTransferManager : public Singleton<SaveTransferManager> {
  TIDY_TYPE_NAME("SaveTransferManager")

 public:
  ~SaveTransferManager() override;

  // From now on every file the player gives the game is taken as a save to import.
  void Listen();
  // Hands the player a copy of the save; true when it was handed over.
  bool ExportSave();
  // Asks the player for a save file, or, where there is no picker, tells them to drop one on the window.
  void ChooseImport();
  // True when the file replaced the save (the game is then starting again on it).
  bool Import(const std::vector<std::uint8_t>& bytes, const std::string& name);

  // "tidytown-save-YYYYMMDD-HHMMSS.sqlite3" at the local clock's now.
  static std::string ExportFileName();

 private:
  friend class Singleton<SaveTransferManager>;
  SaveTransferManager() = default;
  bool listening = false;
};
