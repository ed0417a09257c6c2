/*
 * Gives a test a folder of its own and helpers that write, read and list files by names relative
 * to it. The constructor creates the folder and the destructor removes it with all it holds.
 * Reading and writing are both binary, so line ends stay exactly as written.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/text_file.h"

namespace zvk::testing {

TempFolder::TempFolder(Place place) {
  // With an error code, is_directory returns false instead of throwing, and the system's temporary
  // folder is used.
  std::error_code error;
  std::filesystem::path base = place == Place::InMemory && std::filesystem::is_directory("/dev/shm", error)
                                   ? std::filesystem::path("/dev/shm")
                                   : std::filesystem::temp_directory_path();
  std::string pattern = (base / "zvktest-XXXXXX").string();
  // mkdtemp replaces the six X's in the string itself, so path_ is taken from pattern only after
  // the call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have made the folder read-only, and its entries could then not be removed. The
  // error codes keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempFolder::WriteLines(std::string_view name, const std::vector<std::string>& lines) const {
  std::string bytes;
  // The last line gets its CR LF too; no lines give an empty file.
  for (const auto& line : lines) bytes += line + "\r\n";
  Write(name, bytes);
}

bool TempFolder::Exists(std::string_view name) const { return std::filesystem::exists(path_ / name); }

std::string TempFolder::Read(std::string_view name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> TempFolder::ReadLines(std::string_view name) const {
  return SplitTextLines(Read(name), 100000);
}

std::vector<std::string> TempFolder::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no set order, so sorting lets a test compare the list directly.
  // Subfolders are listed by name but not entered.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zvk::testing
