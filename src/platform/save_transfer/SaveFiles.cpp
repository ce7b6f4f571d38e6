// The desktop's side of moving saves: files in a folder, drops on the window, a disk that keeps them.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/save_transfer.h"

namespace engine {
namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

std::string SafeFileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    out += plain ? c : '_';
  }
  // Never a hidden file, nor "." or "..".
  while (!out.empty() && out.front() == '.') out.erase(out.begin());
  return out.empty() ? "tidytown-save.sqlite3" : out;
}

}  // namespace

void SaveTransfer::SetExportFolder(std::string folder) { Folder() = std::move(folder); }

std::string SaveTransfer::ExportFolder() {
  if (!Folder().empty()) return Folder();
  namespace fs = std::filesystem;
  std::error_code ec;
  if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg && xdg[0] == '/' && fs::is_directory(xdg, ec)) return xdg;
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    const fs::path downloads = fs::path(home) / "Downloads";
    if (fs::is_directory(downloads, ec)) return downloads.string();
  }
  return PrefsStore::DataFolder();
}

SaveTransfer::ExportResult SaveTransfer::Export(const std::vector<std::uint8_t>& bytes, const std::string& fileName) {
  namespace fs = std::filesystem;
  ExportResult result;
  const fs::path folder = ExportFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string name = SafeFileName(fileName);
  fs::path target = folder / name;
  // An earlier export of the same second is never overwritten.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
    if (n > 999) {
      result.error = "no free file name in '" + folder.string() + "'";
      return result;
    }
    target = folder / (fs::path(name).stem().string() + "-" + std::to_string(n) + fs::path(name).extension().string());
  }
  // Written under a temporary name and then renamed, so a full disk never leaves half a save to import.
  const fs::path partial = target.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) {
      out.close();
      fs::remove(partial, ec);
      result.error = "cannot write into '" + folder.string() + "'";
      return result;
    }
  }
  fs::rename(partial, target, ec);
  if (ec) {
    fs::remove(partial, ec);
    result.error = "cannot write '" + target.string() + "'";
    return result;
  }
  result.ok = true;
  result.where = target.string();
  return result;
}

bool SaveTransfer::ChooseFile() { return false; }

bool SaveTransfer::StorageIsPersistent() { return true; }

}  // namespace engine
