#include "core/save/SaveTransferManager.h"

#include <cstdio>

#include "core/config/ConfigManager.h"
#include "core/language/LanguageConfig.h"
#include "core/message/MessageSeam.h"
#include "core/save/LocalSave.h"
#include "platform/app_restart.h"
#include "platform/clock.h"
#include "platform/prefs.h"
#include "platform/save_transfer.h"

namespace {

std::string Text(std::string_view key, std::initializer_list<std::string> args = {}) {
  const LanguageConfig* texts = ConfigManager::GetConfig<LanguageConfig>();
  return texts ? texts->GetStringContent(key, args) : std::string(key);
}

}  // namespace

SaveTransferManager::~SaveTransferManager() {
  if (listening) engine::SaveTransfer::SetFileHandler(nullptr);
}

void SaveTransferManager::Listen() {
  listening = true;
  // A browser is asked to keep the save from the first minute of play, not when the settings open.
  engine::SaveTransfer::StorageIsPersistent();
  engine::SaveTransfer::SetFileHandler([](std::vector<std::uint8_t> bytes, std::string name) {
    if (HasInstance()) Instance().Import(bytes, name);
  });
}

std::string SaveTransferManager::ExportFileName() {
  const engine::LocalDateTime t = engine::Clock::ToLocalDateTime(engine::Clock::NowTicks());
  char name[64];
  std::snprintf(name, sizeof name, "tidytown-save-%04d%02d%02d-%02d%02d%02d.sqlite3", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return name;
}

bool SaveTransferManager::ExportSave() {
  // What changed this frame is in the copy too.
  LocalSave::Instance().OnUpdate();
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!engine::PrefsStore::Instance().Snapshot(bytes, &error)) {
    ErrLog("ExportSave: no copy of the save could be made (" + error + ")");
    MessageSeam::Show(Text("Save_ExportFailed", {error}));
    return false;
  }
  const engine::SaveTransfer::ExportResult done = engine::SaveTransfer::Export(bytes, ExportFileName());
  if (!done.ok) {
    ErrLog("ExportSave: " + done.error);
    MessageSeam::Show(Text("Save_ExportFailed", {done.error}));
    return false;
  }
  WarnLog("ExportSave: the save went to " + done.where);
  MessageSeam::Show(Text("Save_Exported", {done.where}));
  return true;
}

void SaveTransferManager::ChooseImport() {
  if (!engine::SaveTransfer::ChooseFile()) MessageSeam::Show(Text("Save_DropToImport"));
}

bool SaveTransferManager::Import(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  engine::PrefsStore& store = engine::PrefsStore::Instance();
  // The save as it stands goes to the file first: the copy kept of it beside the save is then complete.
  LocalSave::Instance().OnUpdate();
  store.Commit();
  std::string why;
  if (!store.Import(bytes, &why)) {
    ErrLog("Import: '" + name + "' was refused: " + why);
    MessageSeam::Show(Text("Save_ImportRefused", {why}));
    return false;
  }
  // Every value the running game holds belongs to the save that was replaced.
  store.StopWriting();
  WarnLog("Import: '" + name + "' is the save now; the game starts again on it");
  MessageSeam::Show(Text("Save_Imported"));
  engine::AppRestart::Request();
  return true;
}
